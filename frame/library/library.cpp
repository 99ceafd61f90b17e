// The library object: the one hook that runs before every blocking key wait.
#include "frame/library/library.h"

#include <cassert>

#include "frame/base/fault.h"

namespace keda {

namespace {}

void Library::beforeWait() {
  // A key wait inside an operation would store half of it.
  assert(!operationOpen && "a key is waited for while an operation is open");
  if (display) display->show(screen);
  // What the finished operation wrote must be on disk before the user is asked
  // anything. When it cannot be, the writes are gone: that is a fault, never a
  // silent loss.
  if (store && store->commit() != StoreStatus::Okay)
    throw ProgramFault(kDeviceError, "the Books could not be written to the disk");
}

}  // namespace keda
