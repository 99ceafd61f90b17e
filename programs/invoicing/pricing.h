// The arithmetic of an invoice line: cost, discount, the tax of each country's
// regime and the figures the line is stored with. Every amount is rounded to
// the cent with roundCents (half a cent away from zero).
//
// UK and NZ charge a value-added tax on sales and purchases; on sales it is
// reckoned on the amount the customer pays when taking the settlement
// discount. Purchase lines may be typed inclusive of the tax, which is then
// split off. In Australia a sales tax on a retail or trade sale is reckoned on
// the product's wholesale price. In the US the customer's tax scale picks the
// rate, and an item that bears no tax has the exempt code.
#pragma once

namespace keda::inv1 {

// The tax codes the rules fall back on.
inline constexpr int kQuotedCode = 1;    // a sale quoted for resale or under a certificate
inline constexpr int kExemptCode = 2;    // no tax
inline constexpr int kStandardCode = 3;  // the standard rate, proposed when no code follows

// The discount of a line: percent of the value.
double lineDiscount(double percent, double value);

// The cost of one unit: the average of the stock on hand when there is stock
// with a value, otherwise the cost of the last purchase.
double unitCostOf(double onHandQuantity, double onHandValue, double lastCost);

// The unit price of a purchase line typed by its value and a quantity other
// than 0: the value over the quantity (0 for no value), less the standard
// rate's tax when the lines are typed inclusive of it.
double purchaseUnitPrice(double value, double quantity, bool inclusive, double standardRate);

// How much dearer a purchase is than the last: the percent rise of the unit
// price over the last cost; 0 when there is no last cost (under a cent) or no
// value.
double priceRise(double value, double unitPrice, double lastCost);
// The rise is worth telling the user (a whole percent, allowing for rounding).
bool worthTelling(double rise);

// UK and NZ, lines typed exclusive of tax: the tax on the value less the line
// discount and less the customer's settlement discount.
double exclusiveTax(double value, double discount, double ratePercent, double settlementPercent);

// UK and NZ, purchase lines typed inclusive of tax: the value less the
// discount split into its net amount and its tax.
struct InclusiveSplit {
  double net = 0;
  double tax = 0;
};
InclusiveSplit splitInclusive(double value, double discount, double ratePercent);

// Other countries: the sales tax on the value less the discount.
double salesTax(double value, double discount, double ratePercent);

// Australia, a product sold on the retail or trade scale: the tax per unit on
// the wholesale price, the line's tax, and the discount, which is then taken
// off the value with its tax.
struct WholesaleTax {
  double unitTax = 0;
  double lineTax = 0;
  double discount = 0;
};
WholesaleTax wholesaleTax(double ratePercent, double wholesalePrice, double quantity, double value,
                          double discountPercent);

// The tax per unit once the user has confirmed the line's tax (0 for no
// quantity).
double unitTaxOf(double lineTax, double quantity);

// The US tax code of a line: exempt for an item that bears no tax, otherwise
// the customer's tax scale.
int usTaxCode(bool itemTaxable, int taxScale);

// What the line adds to the document: the value less the discount with the
// tax; a line typed inclusive of tax already holds its tax.
double lineTotalOf(double value, double discount, double tax, bool inclusive);

// The typed tax is accepted but differs from the one reckoned by more than a
// cent.
bool taxDiffers(double typed, double computed);

}  // namespace keda::inv1
