// Centring a title in its 30 characters.
#include "frame/records/centredtitle.h"

#include <cmath>

#include "frame/base/text.h"

namespace keda {

std::string centredTitle(std::string_view title) {
  std::string t = trimBoth(title).substr(0, 30);
  // (30 - length) / 2 to the nearest whole number, an exact half to the even
  // neighbour (the default rounding of nearbyint).
  const size_t lead =
      static_cast<size_t>(std::nearbyint((30.0 - static_cast<double>(t.size())) / 2));
  return fitText(std::string(lead, ' ') + t, 30);
}

}  // namespace keda
