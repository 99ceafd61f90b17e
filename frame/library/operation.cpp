// The whole operation: one commit for everything a user action writes, and a
// rollback of store and context on every other way out.
#include "frame/library/operation.h"

#include <stdexcept>

#include "frame/base/fault.h"
#include "frame/library/library.h"

namespace keda {

namespace {

const char* notStored(Operation::Kind what) {
  switch (what) {
    case Operation::Invoice: return "The Invoice was not stored";
    case Operation::CreditNote: return "The Credit Note was not stored";
    case Operation::Receipt: return "The Receipt was not stored";
    case Operation::Payment: return "The Payment was not stored";
    case Operation::Journal: return "The Journal was not stored";
    case Operation::Transfer: return "The Transfer was not stored";
    case Operation::Stocktake: return "The Stocktake was not stored";
    case Operation::Postings: return "The Postings were not stored";
    case Operation::Settings: return "The Settings were not stored";
    case Operation::PriceImport: return "The Price List was not imported";
    case Operation::Rebuild: return "The Rebuild was not stored";
    case Operation::NewPeriod: return "The New Period was not started";
    case Operation::PeriodEnd: return "The Period End was not stored";
    case Operation::Change: break;
  }
  // Reached by Change, and by a value that matches no case, so the text is never empty.
  return "The change was not stored";
}

}  // namespace

Operation::Operation(Library& lib, Kind what) : lib_(lib), what_(what) {
  // One operation at a time: an action is one operation, not several nested.
  if (lib_.operationOpen) throw std::logic_error("an operation is already open");
  // A rollback goes back to the last commit, so earlier writes are committed here; otherwise
  // giving up this operation would undo them too.
  if (lib_.store && lib_.store->commit() != StoreStatus::Okay)
    throw ProgramFault(kDeviceError, "the Books could not be written to the disk");
  // Copied only after both checks have passed. A throw above leaves operationOpen as it was, and
  // no destructor runs for a half-built object.
  saved_ = lib_.ctx;
  lib_.operationOpen = true;
  lib_.lastFailedAccess = StoreAccess::None;
}

Operation::~Operation() {
  // Does nothing after commit(), even a failed one, because that has already cleared open_.
  if (open_) rollback();
}

bool Operation::commit() {
  // A second call, or one after rollback(), answers false and leaves the store and libraryStatus
  // alone.
  if (!open_) return false;
  const bool ok = !lib_.store || lib_.store->commit() == StoreStatus::Okay;
  if (!ok) {
    restore();
    // Replaces a Read noted earlier in the operation, so failureMessage() names the write as the
    // reason.
    lib_.lastFailedAccess = StoreAccess::Write;
  }
  open_ = false;
  lib_.operationOpen = false;
  // Must follow restore(), which carries the current libraryStatus over and would not set the
  // outcome of this commit.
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

std::string Operation::failureMessage() const {
  std::string text = notStored(what_);
  // The reason lives in the library and is cleared when the next Operation begins, so ask for the
  // message before then.
  switch (lib_.lastFailedAccess) {
    case StoreAccess::Write: return text + ": the Books could not be written";
    case StoreAccess::Read: return text + ": the Books could not be read";
    case StoreAccess::None: break;
  }
  return text;
}

// The context as it was at the start, but for what describes the screen.
void Operation::restore() {
  ChainContext& ctx = lib_.ctx;
  // The members to keep are moved into the saved copy first, then the whole copy replaces the
  // context. That uses saved_ up, so this can run only once per operation; open_ sees to it.
  saved_.lastPrompt = std::move(ctx.lastPrompt);
  saved_.keyMask = ctx.keyMask;
  saved_.shiftKeyMask = ctx.shiftKeyMask;
  saved_.resultText = std::move(ctx.resultText);
  saved_.libraryStatus = std::move(ctx.libraryStatus);
  ctx = std::move(saved_);
}

}  // namespace keda
