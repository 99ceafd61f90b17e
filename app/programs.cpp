// Registers every program of this build with the dispatcher.
#include "app/programs.h"

#include "frame/library/library.h"

namespace keda {

void registerAllPrograms(ProgramRegistry& registry) {
  (void)registry;
}

}  // namespace keda
