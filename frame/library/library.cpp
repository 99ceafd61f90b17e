// The library object: the one hook that runs before every blocking key wait.
#include "frame/library/library.h"

namespace keda {

void Library::beforeWait() {
  if (display) display->show(screen);
  if (store) store->commit();
}

}  // namespace keda
