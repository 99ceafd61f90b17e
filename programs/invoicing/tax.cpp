// The amounts and the tax of an invoice line: the value of a priced product,
// the cost of the goods, the limits, the line's tax code (from the country,
// the document's tax status or the user), the discount, and the tax - a
// value-added tax in the UK and NZ that the user confirms, a sales tax
// elsewhere, reckoned on the wholesale price for an Australian retail or trade
// sale - with the line's total on the form.
#include <cmath>

#include "frame/base/money.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "programs/invoicing/line_entry.h"
#include "programs/invoicing/pricing.h"

namespace keda::inv1 {

namespace {

bool codeExists(const ChainContext& ctx, int code) {
  return trimBoth(taxCodeEntry(ctx, code)) != "ERROR";
}

// The line's tax code from the country and the document's tax status, or as
// the user gives it when no code follows. False for Restart.
bool settleTaxCode(Line& w) {
  const ChainContext& ctx = w.ctx;
  if (ctx.country == "US") w.taxCode = usTaxCode(w.itemTaxable, w.e.taxScale);
  if (w.e.taxStatus == "EXEMPT") w.taxCode = kExemptCode;
  if (w.e.taxStatus == "QUOTED") w.taxCode = kQuotedCode;
  if (w.taxCode == 0 && w.e.linesInclusive) w.taxCode = kStandardCode;
  while (w.taxCode < 1 || w.taxCode > analysis::kTaxCodes) {
    const std::string answer = inputField(w.lib, "I00016" + ctx.taxName + " Code (1 TO 16)", "3");
    if (answer == "RESTART") return false;
    const int code = std::stoi(answer);
    if (code == 0 || !codeExists(ctx, code)) {
      showMessage(w.lib, "There is no " + ctx.taxName + " at this Code");
      continue;
    }
    w.taxCode = code;
  }
  const std::string entry = taxCodeEntry(ctx, w.taxCode);
  const bool exists = codeExists(ctx, w.taxCode);
  show(w, fitText(exists ? textAt(entry, analysis::label) : "", 10), 57);
  w.taxRate = exists ? amountAt(entry, analysis::tax::rate) : 0;
  return true;
}

// UK and NZ: a value-added tax on sales and purchases. Lines typed with their
// tax have it split off; otherwise the user confirms the tax reckoned on the
// amount less the settlement discount.
Step valueAddedTax(Line& w) {
  const double settlement =
      w.e.sales() ? amountAt(w.e.customerRecord, trader::settlementDiscount) : 0;
  if (w.e.linesInclusive) {
    w.lineTax = splitInclusive(w.value, w.discountAmount, w.taxRate).tax;
    w.computedTax = w.lineTax;
  } else {
    w.computedTax = exclusiveTax(w.value, w.discountAmount, w.taxRate, settlement);
    const std::string answer =
        inputField(w.lib, "R99999" + w.ctx.taxName + " Amount", amountText(w.computedTax, 11));
    if (answer == "RESTART") return Step::Back;
    w.lineTax = number(answer);
  }
  w.taxed = w.taxRate > 0.001;
  return Step::Next;
}

// Other countries, sales only: a sales tax on the line, which in Australia is
// reckoned on the wholesale price of a product sold at retail or trade.
Step salesTaxOfLine(Line& w) {
  w.lineTax = 0;
  w.computedTax = 0;
  if (!w.e.taxApplies) return Step::Next;
  w.lineTax = salesTax(w.value, w.discountAmount, w.taxRate);
  if (w.inventory() && w.wholesaleTaxed()) {
    const WholesaleTax t =
        wholesaleTax(w.taxRate, w.wholesaleForTax, w.quantity, w.value, w.discountPercent);
    w.unitTax = t.unitTax;
    w.lineTax = t.lineTax;
    w.discountAmount = t.discount;
  }
  w.computedTax = w.lineTax;
  if (w.taxCode >= kStandardCode) {
    const std::string answer =
        inputField(w.lib, "R99999Tax Amount", w.e.printMode ? amountText(w.computedTax, 10) : "");
    if (answer == "RESTART") return Step::Back;
    w.lineTax = number(answer);
    if (std::fabs(w.quantity) > kCent) w.unitTax = unitTaxOf(w.lineTax, w.quantity);
  }
  return Step::Next;
}

}  // namespace

double lineTotal(const Line& w) {
  return lineTotalOf(w.value, w.discountAmount, w.lineTax, w.e.linesInclusive);
}

Step amountsAndTax(Line& w) {
  if (w.inventory() && w.e.printMode) w.value = roundCents(w.unitPrice * w.quantity);
  w.costOfSales = w.inventory() ? roundCents(w.unitCost * w.quantity) : 0;
  if (std::fabs(w.value) > kValueLimit || std::fabs(w.costOfSales) > kValueLimit) {
    showMessage(w.lib, "The Value must not exceed Ten Million");
    return Step::Back;
  }
  // A purchase bears no tax outside the UK and NZ, and no discount.
  if (!w.e.sales() && !w.vatCountry()) {
    w.discountPercent = 0;
    w.discountAmount = 0;
    w.lineTax = 0;
    return Step::Next;
  }
  if (!settleTaxCode(w)) return Step::Back;
  w.discountAmount = lineDiscount(w.discountPercent, w.value);
  const Step s = w.vatCountry() ? valueAddedTax(w) : salesTaxOfLine(w);
  if (s != Step::Next) return s;
  if (!w.e.printMode && taxDiffers(w.lineTax, w.computedTax))
    showMessage(w.lib, w.ctx.taxName + " is Wrong but Accepted");
  show(w, formatNumber(w.lineTax, 9, 2), 57);
  show(w, formatNumber(lineTotal(w), 10, 2), 68);
  return Step::Next;
}

}  // namespace keda::inv1
