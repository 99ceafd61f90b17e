// The price-scale names: nine characters of a text of four ten-character names.
#include "frame/records/pricescales.h"

namespace keda {

std::string priceScaleName(std::string_view country, int scale) {
  static constexpr std::string_view kAust = "None      W/sale    Retail    Trade     ";
  static constexpr std::string_view kOther = "None      Price 1   Price 2   Price 3   ";
  if (scale < 0 || scale > 3) return std::string(9, ' ');
  return std::string(
      (country == "AUST" ? kAust : kOther).substr(static_cast<size_t>(10 * scale), 9));
}

}  // namespace keda
