// The lists of the Inventory Book: the inventory items with their stock and
// its value, the price list, the reordering report and the sales and value
// report.
//
// The product record keeps no reorder level of its own. The reordering report
// takes as a product's level what it sells during its lead time at the rate
// of its last three months' sales (rounded up to whole units), and lists every
// product whose stock on hand is at or below that level - those that will run
// out before a new order could arrive, and those already out of stock.
#include <algorithm>
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/records/account.h"
#include "frame/records/pricescales.h"
#include "programs/lists/lists.h"

namespace keda::lists {

namespace {

constexpr int kUnitColumn = 43;
constexpr double kDaysInThreeMonths = 90;

std::string rightAligned(std::string_view text, int width) {
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
         std::string(text);
}

// A column of a list: where it starts, how wide it is and its heading.
struct Column {
  int at;
  int width;
  std::string_view heading;
};

// Inventory items.
constexpr Column kItem[] = {
    {47, 12, "ON HAND"}, {59, 13, "AVERAGE COST"}, {72, 13, "LAST COST"}, {85, 14, "VALUE ON HAND"},
    {99, 5, "TAX"},      {104, 6, "CLASS"},        {110, 6, "LEAD"}};
// Reordering.
constexpr Column kReorder[] = {{47, 12, "ON HAND"},    {59, 12, "SOLD 3 MTHS"}, {71, 6, "LEAD"},
                               {77, 12, "REORDER AT"}, {89, 12, "LAST ORDER"},  {102, 9, "ON"},
                               {111, 13, "LAST COST"}};
// Sales and value.
constexpr Column kSales[] = {{41, 9, "SOLD"},           {50, 14, "SALES PERIOD"},
                             {64, 14, "PROFIT PERIOD"}, {78, 14, "SALES YEAR"},
                             {92, 14, "PROFIT YEAR"},   {106, 12, "ON HAND"},
                             {118, 14, "STOCK VALUE"}};
// Price list: the three prices.
constexpr int kPriceColumn = 47, kPriceWidth = 11;

template <size_t N>
Lines headings(const Column (&columns)[N], int width) {
  std::string line = "PART NO.    DESCRIPTION                   UNIT";
  for (const Column& c : columns) place(line, c.at, rightAligned(c.heading, c.width));
  return {line, std::string(static_cast<size_t>(width - 1), '-')};
}

void put(std::string& line, const Column& c, std::string_view text) {
  place(line, c.at, rightAligned(text, c.width));
}

std::string itemStart(const std::string& product) {
  return numberAndTitle(product) + "  " + textAt(product, product::unit);
}

std::string quantity(double q, int width) {
  return formatNumber(q, width, std::fabs(q - std::round(q)) < 0.005 ? 0 : 2);
}

std::string ruleUnder(const Column& c, char ch) {
  std::string line;
  place(line, c.at, rightAligned(std::string(static_cast<size_t>(c.width - 2), ch), c.width));
  return line;
}

std::string productsText(int n) { return std::to_string(n) + (n == 1 ? " PRODUCT" : " PRODUCTS"); }

}  // namespace

Lines inventoryColumns(const List& l) {
  if (l.kind.body == reorderLine) return headings(kReorder, l.kind.width);
  if (l.kind.body == salesValueLine) return headings(kSales, l.kind.width);
  if (l.kind.body == inventoryItemLine) return headings(kItem, l.kind.width);
  // The price list: the three prices under the country's names for them.
  std::string line = "PART NO.    DESCRIPTION                   UNIT";
  for (int s = 1; s <= 3; ++s)
    place(line, kPriceColumn + kPriceWidth * (s - 1),
          rightAligned(upperCase(trimRight(priceScaleName(l.ctx.country, s))), kPriceWidth));
  return {line, std::string(static_cast<size_t>(kPriceColumn + 3 * kPriceWidth - 1), '-')};
}

// ---- Inventory items ---------------------------------------------------------------

Lines inventoryItemLine(List& l, const std::string& product, int) {
  const double onHand = amountAt(product, product::quantityOnHand);
  const double value = amountAt(product, product::valueOnHand);
  std::string line = itemStart(product);
  put(line, kItem[0], quantity(onHand, kItem[0].width));
  if (std::fabs(onHand) >= 0.005) put(line, kItem[1], formatNumber(value / onHand, 13, 2));
  put(line, kItem[2], formatNumber(amountAt(product, product::costPrice), 13, 2));
  put(line, kItem[3], money(centsOf(value), 14));
  put(line, kItem[4], std::to_string(smallAt(product, product::taxCode)));
  put(line, kItem[5], std::to_string(smallAt(product, product::discountClass)));
  put(line, kItem[6], std::to_string(smallAt(product, product::leadTime)));
  l.cents[0] += centsOf(value);
  ++l.listed;
  return {line};
}

Lines inventoryTotals(List& l) {
  std::string total = fitText("", 12) + "TOTAL OF " + productsText(l.listed);
  put(total, kItem[3], money(l.cents[0], 14));
  return {ruleUnder(kItem[3], '-'), total, ruleUnder(kItem[3], '=')};
}

// ---- The price list ----------------------------------------------------------------

Lines priceListLine(List& l, const std::string& product, int) {
  std::string line = itemStart(product);
  for (int s = 1; s <= 3; ++s)
    place(line, kPriceColumn + kPriceWidth * (s - 1),
          formatNumber(amountAt(product, product::price(s)), kPriceWidth, 2));
  ++l.listed;
  return {line};
}

// ---- Reordering ----------------------------------------------------------------------

long reorderLevel(const std::string& product) {
  const long sold = int2At(product, product::soldThisMonth) +
                    int2At(product, product::soldLastMonth) +
                    int2At(product, product::soldMonthBefore);
  const int lead = smallAt(product, product::leadTime);
  if (sold <= 0 || lead <= 0) return 0;
  // Whole units: a part of a unit still has to be ordered as one (the small
  // allowance keeps a level that comes out whole from being rounded up).
  return static_cast<long>(std::ceil(static_cast<double>(sold) * lead / kDaysInThreeMonths - 1e-9));
}

Lines reorderLine(List& l, const std::string& product, int) {
  const double onHand = amountAt(product, product::quantityOnHand);
  const long level = reorderLevel(product);
  if (onHand > static_cast<double>(level) + 0.005) return {};
  const long sold = int2At(product, product::soldThisMonth) +
                    int2At(product, product::soldLastMonth) +
                    int2At(product, product::soldMonthBefore);
  std::string line = itemStart(product);
  put(line, kReorder[0], quantity(onHand, kReorder[0].width));
  put(line, kReorder[1], std::to_string(sold));
  put(line, kReorder[2], std::to_string(smallAt(product, product::leadTime)));
  put(line, kReorder[3], std::to_string(level));
  const int lastOrder = int2At(product, product::lastPurchaseQuantity);
  if (lastOrder != 0) {
    put(line, kReorder[4], std::to_string(lastOrder));
    put(line, kReorder[5], formatDate(l.ctx, textAt(product, product::lastPurchaseDate)));
  }
  put(line, kReorder[6], formatNumber(amountAt(product, product::costPrice), 13, 2));
  ++l.listed;
  return {trimRight(line)};
}

Lines reorderTotals(List& l) {
  return {"", fitText("", 12) + productsText(l.listed) + " AT OR BELOW " +
                  (l.listed == 1 ? "ITS" : "THEIR") + " REORDER LEVEL"};
}

// ---- Sales and value ---------------------------------------------------------------------

Lines salesValueLine(List& l, const std::string& product, int) {
  const long long figures[] = {centsOf(amountAt(product, product::salesValuePeriod)),
                               centsOf(amountAt(product, product::grossProfitPeriod)),
                               centsOf(amountAt(product, product::salesValueYear)),
                               centsOf(amountAt(product, product::grossProfitYear))};
  const long long value = centsOf(amountAt(product, product::valueOnHand));
  std::string line = numberAndTitle(product);
  put(line, kSales[0], std::to_string(int2At(product, product::soldThisMonth)));
  for (size_t f = 0; f < 4; ++f) {
    put(line, kSales[f + 1], money(figures[f], kSales[f + 1].width));
    l.cents[f] += figures[f];
  }
  put(line, kSales[5], quantity(amountAt(product, product::quantityOnHand), kSales[5].width));
  put(line, kSales[6], money(value, kSales[6].width));
  l.cents[4] += value;
  ++l.listed;
  return {line};
}

Lines salesValueTotals(List& l) {
  std::string total = fitText("", 12) + "TOTAL OF " + productsText(l.listed);
  std::string single, twice;
  for (size_t f = 0; f < 5; ++f) {
    const Column& c = kSales[f < 4 ? f + 1 : 6];
    put(total, c, money(l.cents[f], c.width));
    place(single, c.at, ruleUnder(c, '-').substr(static_cast<size_t>(c.at - 1)));
    place(twice, c.at, ruleUnder(c, '=').substr(static_cast<size_t>(c.at - 1)));
  }
  return {single, total, twice};
}

}  // namespace keda::lists
