// The arithmetic of an invoice line.
#include "programs/invoicing/pricing.h"

#include <cmath>

#include "frame/base/money.h"

namespace keda::inv1 {

namespace {}

double lineDiscount(double percent, double value) { return roundCents(percent * value / 100); }

// Average cost of the stock on hand, 50.00 over 20 giving 2.50; with quantity or value at a cent
// or less, negatives included, the last cost stands in.
double unitCostOf(double onHandQuantity, double onHandValue, double lastCost) {
  if (onHandQuantity > kCent && onHandValue > kCent) return onHandValue / onHandQuantity;
  return lastCost;
}

// The quantity must not be zero unless the value is; valueEntry checks this before calling.
double purchaseUnitPrice(double value, double quantity, bool inclusive, double standardRate) {
  if (value == 0) return 0;
  double price = roundCents(value / quantity);
  // The price of a line typed with its tax is kept without it, as the last
  // cost of the product is.
  if (inclusive) price = price / (1 + standardRate / 100);
  return price;
}

double priceRise(double value, double unitPrice, double lastCost) {
  if (value == 0 || lastCost < kCent) return 0;
  return unitPrice / lastCost * 100 - 100;
}

// Just under 1, so that a one percent rise still counts when floating point leaves it slightly
// short.
bool worthTelling(double rise) { return rise >= 0.9999; }

double exclusiveTax(double value, double discount, double ratePercent, double settlementPercent) {
  return roundCents((1 - settlementPercent / 100) * (value - discount) * ratePercent / 100);
}

InclusiveSplit splitInclusive(double value, double discount, double ratePercent) {
  InclusiveSplit s;
  const double gross = value - discount;
  s.net = roundCents(gross / (1 + ratePercent / 100));
  // Tax is what remains of the gross, not a second percentage, so net and tax add back to it:
  // 110.00 at 10% splits into 100.00 and 10.00.
  s.tax = roundCents(gross - s.net);
  return s;
}

double salesTax(double value, double discount, double ratePercent) {
  return roundCents((value - discount) * ratePercent / 100);
}

WholesaleTax wholesaleTax(double ratePercent, double wholesalePrice, double quantity, double value,
                          double discountPercent) {
  WholesaleTax w;
  // Rounded per unit before multiplying: 20% of 1.99 is 0.40, so three units carry 1.20, not 1.19.
  w.unitTax = roundCents(ratePercent * wholesalePrice / 100);
  w.lineTax = roundCents(w.unitTax * quantity);
  w.discount = roundCents((value + w.lineTax) * discountPercent / 100);
  return w;
}

double unitTaxOf(double lineTax, double quantity) {
  return std::fabs(quantity) > kCent ? roundCents(lineTax / quantity) : 0;
}

int usTaxCode(bool itemTaxable, int taxScale) { return itemTaxable ? taxScale : kExemptCode; }

double lineTotalOf(double value, double discount, double tax, bool inclusive) {
  // An inclusive value already contains the tax, so adding it would count it twice.
  return inclusive ? value - discount : value - discount + tax;
}

// A one-cent rounding difference passes; two cents count as different.
bool taxDiffers(double typed, double computed) { return std::fabs(typed - computed) > 0.011; }

}  // namespace keda::inv1
