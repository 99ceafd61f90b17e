// KEDARBLD's action 4, from NEW PER / END PER on the utilities menu: opening a
// new period early, or ending the current one (and with its last period the
// financial year) - see periodend.h.
#pragma once

#include <string>

namespace keda {

class Library;

inline constexpr const char* kMovingForward = " Moving the Books forward ... Wait Please ";

// The screens and questions; answers the next program (KEDAMENU).
std::string newPeriod(Library& lib);

}  // namespace keda
