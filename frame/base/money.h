// Rounding of money: every amount the programs work out is rounded to the cent
// the same way, half a cent away from zero (2.125 -> 2.13, -2.125 -> -2.13).
#pragma once

#include <cmath>

namespace keda {

// Amounts closer than this are the same amount: the Books hold whole cents.
inline constexpr double kCent = 0.009;

// A decimal half cent such as 1.005 is held in binary as a hair below it
// (100.49999999999999 cents); the small allowance lets it round up as it reads,
// far below any amount the Books hold (a tenth of a millionth of a cent).
inline double roundCents(double x) {
  const double cents = std::floor(std::fabs(x) * 100.0 + 0.5 + 1e-7) / 100.0;
  return x < 0 ? -cents : cents;
}

}  // namespace keda
