// The whole operation: one commit for everything a user action writes, and a
// rollback of store and context on every other way out.
#include "frame/library/operation.h"

#include <stdexcept>

#include "frame/fault.h"
#include "frame/library/library.h"

namespace keda {

namespace {}

Operation::Operation(Library& lib) : lib_(lib) {
  // One operation at a time: an action is one operation, not several nested.
  if (lib_.operationOpen) throw std::logic_error("an operation is already open");
  if (lib_.store && lib_.store->commit() != StoreStatus::Okay)
    throw ProgramFault(kDeviceError, "the Books could not be written to the disk");
  saved_ = lib_.ctx;
  lib_.operationOpen = true;
}

Operation::~Operation() {
  if (open_) rollback();
}

bool Operation::commit() {
  if (!open_) return false;
  const bool ok = !lib_.store || lib_.store->commit() == StoreStatus::Okay;
  if (!ok) restore();
  open_ = false;
  lib_.operationOpen = false;
  lib_.ctx.libraryStatus = ok ? "" : "ERROR";
  return ok;
}

void Operation::rollback() {
  if (!open_) return;
  if (lib_.store) lib_.store->rollback();
  restore();
  open_ = false;
  lib_.operationOpen = false;
}

// The context as it was at the start, but for what describes the screen.
void Operation::restore() {
  ChainContext& ctx = lib_.ctx;
  saved_.lastPrompt = std::move(ctx.lastPrompt);
  saved_.keyMask = ctx.keyMask;
  saved_.shiftKeyMask = ctx.shiftKeyMask;
  saved_.resultText = std::move(ctx.resultText);
  saved_.libraryStatus = std::move(ctx.libraryStatus);
  ctx = std::move(saved_);
}

}  // namespace keda
