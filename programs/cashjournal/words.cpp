// The amount of a cheque in words, as the bank reads it beside the figures:
// the dollars in groups of millions, thousands and units, then the cents in
// figures ("... DOLLARS AND 56 CENTS", or "ONLY" for whole dollars). The words
// are laid into lines of 43 characters, a word moving whole onto the next line
// when it would not fit.
#include <array>
#include <string>
#include <string_view>

#include "frame/base/text.h"
#include "programs/cashjournal/cheque.h"

namespace keda::cheque {

namespace {

constexpr size_t kWordLineWidth = 43;

// Every word carries its trailing blank; digit 0 has no word of its own.
constexpr std::array<std::string_view, 10> kUnits = {"",      "ONE ", "TWO ",   "THREE ", "FOUR ",
                                                     "FIVE ", "SIX ", "SEVEN ", "EIGHT ", "NINE "};
constexpr std::array<std::string_view, 10> kTeens = {
    "TEN ",     "ELEVEN ",  "TWELVE ",    "THIRTEEN ", "FOURTEEN ",
    "FIFTEEN ", "SIXTEEN ", "SEVENTEEN ", "EIGHTEEN ", "NINETEEN "};
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "TWENTY ", "THIRTY ", "FORTY ", "FIFTY ", "SIXTY ", "SEVENTY ", "EIGHTY ", "NINETY "};
// Said after the millions group and the thousands group.
constexpr std::array<std::string_view, 3> kGroupNames = {"MILLION ", "THOUSAND ", ""};

// The three word lines being filled. A word that would make the current line
// longer than 43 characters starts the next one; past the third line there is
// no room left and the word is lost.
class WordLines {
 public:
  void append(std::string_view word) {
    if (current_ < lines_.size() && lines_[current_].size() + word.size() > kWordLineWidth)
      ++current_;
    if (current_ < lines_.size()) lines_[current_] += word;
  }
  const std::array<std::string, 3>& lines() const { return lines_; }

 private:
  std::array<std::string, 3> lines_;
  size_t current_ = 0;
};

int digitAt(std::string_view text, size_t at) {
  const char c = text[at];
  return c >= '0' && c <= '9' ? c - '0' : 0;  // a leading blank counts as 0
}

}  // namespace

std::array<std::string, 3> amountInWords(double amount) {
  // The figures as the cheque shows them, so that words and figures agree
  // after rounding: nine places of dollars, the point and two of cents.
  const std::string figures = formatNumber(amount, 12, 2);
  if (figures.size() != 12 || figures.find('-') != std::string::npos) return {};
  const std::string_view dollars = std::string_view(figures).substr(0, 9);
  const std::string_view cents = std::string_view(figures).substr(10, 2);
  long wholeDollars = 0;
  for (size_t i = 0; i < dollars.size(); ++i)
    wholeDollars = wholeDollars * 10 + digitAt(dollars, i);

  WordLines words;
  if (wholeDollars >= 1) {
    // "AND" joins a group to what came before: to its own hundreds, or to a
    // group above it that was not zero ("ONE THOUSAND AND FIVE"); an empty
    // thousands group in between breaks the join ("ONE MILLION FIVE").
    bool groupAbove = false;
    for (size_t g = 0; g < 3; ++g) {
      const int h = digitAt(dollars, 3 * g);
      const int t = digitAt(dollars, 3 * g + 1);
      const int u = digitAt(dollars, 3 * g + 2);
      words.append(kUnits[static_cast<size_t>(h)]);
      if (h > 0) words.append("HUNDRED ");
      if ((t > 0 || u > 0) && (h > 0 || groupAbove)) words.append("AND ");
      groupAbove = h + t + u > 0;
      if (t == 1) {
        words.append(kTeens[static_cast<size_t>(u)]);
      } else {
        words.append(kTens[static_cast<size_t>(t)]);
        words.append(kUnits[static_cast<size_t>(u)]);
      }
      if (h + t + u > 0) words.append(kGroupNames[g]);
    }
  }
  if (wholeDollars == 1) words.append("DOLLAR ");
  if (wholeDollars >= 2) words.append("DOLLARS ");

  const size_t firstDigit = cents.find_first_not_of('0');
  if (firstDigit == std::string_view::npos) {
    words.append("ONLY");
  } else {
    const std::string_view centDigits = cents.substr(firstDigit);
    if (wholeDollars >= 1) words.append("AND ");
    words.append(std::string(centDigits) + (centDigits == "1" ? " CENT" : " CENTS"));
  }
  return words.lines();
}

}  // namespace keda::cheque
