// The price file PRICES.TXT: comma-separated items, eight to a product. Items
// are separated by commas or line ends, so that a product may run over
// several lines and a line may hold several products; an item may be put in
// double quotes, and may then hold commas; blanks before an item are passed
// over. The eight items are the part number, the description, prices 1 to 3,
// the cost, the tax code and the unit of measure.
//
// The file comes from outside the system, so every product is checked whole
// before anything of it is used: the part number must not be blank, the four
// amounts must be plain decimal numbers from 0 to 9,999,999.99 (rounded to the
// cent, and the line of such an amount noted, so the user is told), the tax code
// a whole number from 0 to 16, and no item may hold a control character (a
// character 26 would end every scan of the page-line file). A product that
// fails is given back as malformed, with the line where the fault was found;
// the rest of that line is passed over and the next product starts on the
// following line. A line that begins with character 26 (the end mark of DOS
// text files) ends the file.
#pragma once

#include <string>
#include <vector>

namespace keda::priceimport {

struct PriceRecord {
  std::string partNumber;  // as given, trimmed
  std::string description;
  double price1 = 0, price2 = 0, price3 = 0, cost = 0;
  int taxCode = 0;
  std::string unit;
};

struct PriceEntry {
  int line = 0;  // where the product starts; for a malformed one, where the fault is
  bool wellFormed = false;
  int roundedLine = 0;  // the line of an amount with figures beyond the cents (rounded); 0 none
  PriceRecord record;   // when well formed
};

// The products of the file's lines (without their line ends), in file order.
std::vector<PriceEntry> readPriceFile(const std::vector<std::string>& lines);

}  // namespace keda::priceimport
