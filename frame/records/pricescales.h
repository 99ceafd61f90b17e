// The names of the price scales 0..3 of a customer (and of the three selling
// prices of a product): in Australia wholesale, retail and trade, elsewhere
// simply numbered. Each name is nine characters, blank-padded.
#pragma once

#include <string>
#include <string_view>

namespace keda {

// The name of price scale 0..3 for the country ("None" for 0); nine blanks
// for a scale outside 0..3.
std::string priceScaleName(std::string_view country, int scale);

}  // namespace keda
