// Centring a title in its 30 characters.
#include "frame/records/centredtitle.h"

#include "frame/text.h"

namespace keda {

std::string centredTitle(std::string_view title) {
  std::string t = trimBoth(title).substr(0, 30);
  const size_t lead = (31 - t.size()) / 2;
  return fitText(std::string(lead, ' ') + t, 30);
}

}  // namespace keda
