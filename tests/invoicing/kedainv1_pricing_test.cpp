// The arithmetic of an invoice line, case by case: the tax of each country's
// regime, discounts, unit prices and costs, and the rounding to the cent.
#include <gtest/gtest.h>

#include <string>

#include "programs/invoicing/pricing.h"

namespace keda::inv1 {
namespace {

// The UK and NZ tax on a line typed without it: reckoned on the value less
// the line discount and less the customer's settlement discount.
TEST(Pricing, ExclusiveTaxTakesTheSettlementDiscountOff) {
  struct Case {
    double value, discount, rate, settlement, tax;
  } cases[] = {
      {100.00, 0, 17.5, 2.5, 17.06},  // 0.975 x 100 x 0.175 = 17.0625
      {100.00, 0, 17.5, 0, 17.50},     {100.00, 10.00, 17.5, 0, 15.75},
      {100.00, 10.00, 20, 2.5, 17.55},  // 0.975 x 90 x 0.2
      {-100.00, 0, 17.5, 2.5, -17.06},  // a credit note rounds the same way
      {33.33, 0, 0, 2.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.rate));
    const double tax = exclusiveTax(c.value, c.discount, c.rate, c.settlement);
    EXPECT_DOUBLE_EQ(tax, c.tax);
    EXPECT_DOUBLE_EQ(lineTotalOf(c.value, c.discount, tax, false), c.value - c.discount + c.tax);
  }
}

// A purchase typed with its tax: the value less the supplier's discount is
// split into its net amount and its tax, and the line holds the gross value.
TEST(Pricing, InclusivePurchaseIsSplitIntoNetAndTax) {
  struct Case {
    double value, discountPercent, rate, net, tax, total;
  } cases[] = {
      {117.50, 0, 17.5, 100.00, 17.50, 117.50},
      {117.50, 10, 17.5, 90.00, 15.75, 105.75},
      {10.00, 0, 17.5, 8.51, 1.49, 10.00},  // the net rounds, the tax is the rest
      {-117.50, 0, 17.5, -100.00, -17.50, -117.50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " less " + std::to_string(c.discountPercent) + "%");
    const double discount = lineDiscount(c.discountPercent, c.value);
    const InclusiveSplit s = splitInclusive(c.value, discount, c.rate);
    EXPECT_DOUBLE_EQ(s.net, c.net);
    EXPECT_DOUBLE_EQ(s.tax, c.tax);
    EXPECT_DOUBLE_EQ(s.net + s.tax, c.total);
    EXPECT_DOUBLE_EQ(lineTotalOf(c.value, discount, s.tax, true), c.total);
  }
}

// Australia: a retail sale bears the tax of the wholesale price.
TEST(Pricing, AustralianRetailSaleIsTaxedOnTheWholesalePrice) {
  // Retail price 12.00, wholesale 8.00, three sold, tax code at 20 %.
  const double value = 3 * 12.00;
  const WholesaleTax t = wholesaleTax(20, 8.00, 3, value, 0);
  EXPECT_DOUBLE_EQ(t.unitTax, 1.60);
  EXPECT_DOUBLE_EQ(t.lineTax, 4.80);
  EXPECT_DOUBLE_EQ(t.discount, 0);
  // The default tax accepted: the tax per unit comes back from it.
  EXPECT_DOUBLE_EQ(unitTaxOf(t.lineTax, 3), 1.60);
  EXPECT_DOUBLE_EQ(12.00 - unitTaxOf(t.lineTax, 3), 10.40);  // the net unit price
  EXPECT_DOUBLE_EQ(lineTotalOf(value, t.discount, t.lineTax, false), 40.80);

  // A discount is taken off the value with its tax.
  const WholesaleTax d = wholesaleTax(20, 8.00, 3, value, 10);
  EXPECT_DOUBLE_EQ(d.lineTax, 4.80);
  EXPECT_DOUBLE_EQ(d.discount, 4.08);
  // Elsewhere the tax is on the value less the discount.
  EXPECT_DOUBLE_EQ(salesTax(36.00, 3.60, 10), 3.24);
  EXPECT_DOUBLE_EQ(unitTaxOf(4.80, 0), 0);  // a line without quantity has no unit tax
}

TEST(Pricing, UsItemsWithoutTaxTakeTheExemptCode) {
  EXPECT_EQ(usTaxCode(false, 5), kExemptCode);
  EXPECT_EQ(usTaxCode(true, 5), 5);
  EXPECT_EQ(usTaxCode(true, 16), 16);
}

// Half a cent rounds away from zero, for credits as for invoices.
TEST(Pricing, HalfACentRoundsAwayFromZero) {
  struct Case {
    double value, rate, tax;
  } cases[] = {
      {21.25, 10, 2.13}, {-21.25, 10, -2.13}, {21.24, 10, 2.12},  {-21.24, 10, -2.12},
      {0.05, 10, 0.01},  {-0.05, 10, -0.01},  {1.005, 100, 1.01}, {-1.005, 100, -1.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(salesTax(c.value, 0, c.rate), c.tax);
  }
  EXPECT_DOUBLE_EQ(lineDiscount(12.5, -17.00), -2.13);  // -2.125
  EXPECT_DOUBLE_EQ(lineDiscount(12.5, 17.00), 2.13);
}

// The cost of the goods sold: the average of the stock on hand, or the last
// cost when the stock or its value is gone.
TEST(Pricing, UnitCostIsTheAverageOfTheStockOrTheLastCost) {
  EXPECT_DOUBLE_EQ(unitCostOf(10, 45.00, 4.00), 4.50);
  EXPECT_DOUBLE_EQ(unitCostOf(0, 45.00, 4.00), 4.00);
  EXPECT_DOUBLE_EQ(unitCostOf(-3, 45.00, 4.00), 4.00);
  EXPECT_DOUBLE_EQ(unitCostOf(10, 0, 4.00), 4.00);
}

// A purchase typed by its value: the unit price, and whether the user hears
// that it has risen since the last purchase.
TEST(Pricing, PurchaseUnitPriceAndPriceRise) {
  EXPECT_DOUBLE_EQ(purchaseUnitPrice(45.00, 10, false, 20), 4.50);
  EXPECT_DOUBLE_EQ(purchaseUnitPrice(10.00, 3, false, 20), 3.33);
  EXPECT_DOUBLE_EQ(purchaseUnitPrice(0, 10, false, 20), 0);
  // Typed with the tax: the price is kept without it (not rounded again).
  EXPECT_DOUBLE_EQ(purchaseUnitPrice(54.00, 10, true, 20), 5.40 / 1.2);

  EXPECT_NEAR(priceRise(55.00, 5.50, 5.00), 10, 1e-9);
  EXPECT_TRUE(worthTelling(priceRise(55.00, 5.50, 5.00)));
  EXPECT_FALSE(worthTelling(priceRise(50.40, 5.04, 5.00)));  // under a whole percent
  EXPECT_TRUE(worthTelling(priceRise(50.50, 5.05, 5.00)));
  EXPECT_FALSE(worthTelling(priceRise(45.00, 4.50, 5.00)));   // cheaper
  EXPECT_FALSE(worthTelling(priceRise(55.00, 5.50, 0.005)));  // no last cost
  EXPECT_FALSE(worthTelling(priceRise(0, 0, 5.00)));          // no value
}

TEST(Pricing, TypedTaxDiffersByMoreThanACent) {
  EXPECT_FALSE(taxDiffers(17.06, 17.06));
  EXPECT_FALSE(taxDiffers(17.07, 17.06));
  EXPECT_TRUE(taxDiffers(17.08, 17.06));
  EXPECT_TRUE(taxDiffers(0, 17.06));
}

}  // namespace
}  // namespace keda::inv1
