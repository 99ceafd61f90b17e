// The amounts the user types in an entry.
#include <string>

#include "cashjournal/cashjournal.h"
#include "frame/text.h"

namespace keda::cashjournal {

double numberOf(const std::string& answer) {
  const std::string s = trimBoth(answer);
  return s.empty() ? 0 : std::stod(s);
}

}  // namespace keda::cashjournal
