// KEDARBLD: the rebuild of the Books, started from the utilities menu of the
// title screen. actionCode 0 rebuilds the Books (rebuild/rebuild.h) as one
// operation, shows what was mended, waits for a key and returns to KEDAMENU.
// actionCode 4 (moving into a new period, or ending the one left open) is not
// built: it says so, waits for a key and returns to KEDAMENU changing nothing.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

inline constexpr const char* kRebuilding = " Rebuilding ... Wait Please ";
inline constexpr const char* kNewPeriodNotBuilt = "Moving into a new period is not built yet";

std::string KEDARBLD(ChainContext& ctx, Library& lib);

}  // namespace keda
