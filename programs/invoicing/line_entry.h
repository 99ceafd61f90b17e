// One account line of the invoice form while it is being entered: its
// working values, shared by the line's questions (line_entry.cpp) and its
// amounts and tax (tax.cpp).
#pragma once

#include <string>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "programs/invoicing/kedainv1.h"

namespace keda::inv1 {

// The largest value and quantity of a line.
inline constexpr double kValueLimit = 9999999;
inline constexpr double kQuantityLimit = 999999;

// Where the line's questions go next: on, back to the start of the line, or
// the line given up.
enum class Step { Next, Back, Abandon };

// The working values of the line.
struct Line {
  Line(Entry& entry, double n) : e(entry), ctx(entry.ctx), lib(entry.lib), recno(n) {}
  Entry& e;
  ChainContext& ctx;
  Library& lib;
  double recno;
  std::string account;
  int book = 0;
  int target = 0;  // the form line
  int row = 0;     // its screen row
  std::string description;
  std::string unit = "    ";
  int taxCode = 0;
  int category = 0;
  double value = 0;
  double quantity = 0;
  double unitPrice = 0;
  double unitCost = 0;
  double costOfSales = 0;
  double onHandQuantity = 0;
  bool noPrice = false;
  double classDiscount = 0;
  std::string classDiscountText;  // what the percentage question proposes
  double discountPercent = 0;
  double discountAmount = 0;
  double taxRate = 0;
  double lineTax = 0;
  double computedTax = 0;
  double unitTax = 0;
  bool itemTaxable = false;
  double wholesaleForTax = 0;
  bool taxed = false;  // the rate exceeds 0.001: the line is the last taxed one
  std::string categoryLabel;

  bool inventory() const { return book == kInventory; }
  bool vatCountry() const { return ctx.country == "UK" || ctx.country == "NZ"; }
  // Australia, a product not sold at wholesale: its tax is on the wholesale price.
  bool wholesaleTaxed() const { return ctx.country == "AUST" && e.priceScaleName != "WHOLESALE"; }
};

// A typed number; an empty answer is 0.
inline double number(const std::string& answer) { return answer.empty() ? 0 : std::stod(answer); }
// A text on the line's row of the form.
inline void show(Line& w, const std::string& text, int column) {
  printAt(w.lib, text, w.row, column);
}
// An amount as a question proposes it: two decimals, no blanks around.
inline std::string amountText(double v, int width) { return trimBoth(formatNumber(v, width, 2)); }

// The value, cost, discount and tax of a line whose quantity and price (or
// value) are known, with the tax code and the tax amount asked where the
// country's rules want them.
Step amountsAndTax(Line& w);
// What the line adds to the document.
double lineTotal(const Line& w);

}  // namespace keda::inv1
