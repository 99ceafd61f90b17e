// KEDARBLD: the rebuild of the Books, started from the utilities menu of the
// title screen. actionCode 0 rebuilds the Books (rebuild/rebuild.h) as one
// operation, shows what was mended, waits for a key and returns to KEDAMENU.
// actionCode 4 moves into a new period, or ends the one left open
// (rebuild/newperiod.h).
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

inline constexpr const char* kRebuilding = " Rebuilding ... Wait Please ";

std::string KEDARBLD(ChainContext& ctx, Library& lib);

}  // namespace keda
