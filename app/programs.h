// The programs of the system, registered by name for the dispatcher.
#pragma once

namespace keda {

class ProgramRegistry;

// Adds every program that exists in this build to the registry.
void registerAllPrograms(ProgramRegistry& registry);

}  // namespace keda
