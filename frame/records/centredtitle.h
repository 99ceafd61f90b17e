// The database title (SYSTEM 1-30) and the centred letterhead lines: a text
// trimmed and cut to 30 characters, centred in 30 with (30 - length) / 2
// blanks in front, rounded to the nearest whole number with an exact half to
// the even neighbour (a title of 5 characters gets 12, one of 7 also 12), and
// blank-padded to 30.
#pragma once

#include <string>
#include <string_view>

namespace keda {

std::string centredTitle(std::string_view title);

}  // namespace keda
