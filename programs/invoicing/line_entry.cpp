// One account line of the invoice form: the sales category of a sale, then for
// a Ledger account its description and value, for a product its quantity and
// price - taken from the product's selling price on a printed document, with
// the pricing method the user picks, or typed as a value on a document
// entered by hand - then the cost of the goods, the discount and the tax of
// the country, and the line onto the form.
//
// Restart steps back one question; from the first question of the line it
// gives the line up and leaves the form line as it was. "Back to the line"
// starts the line's questions again, keeping the sales category.
#include <cmath>
#include <optional>

#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "programs/invoicing/document.h"
#include "programs/invoicing/kedainv1.h"
#include "programs/invoicing/line_entry.h"
#include "programs/invoicing/pricing.h"

namespace keda::inv1 {

namespace {

// The form as it stands, with what the line has so far.
void showLine(Line& w) {
  fillBox(w.lib, 4, 23, 1, 80);
  drawForm(w.e);
  show(w, w.description, 4);
  if (!w.categoryLabel.empty()) show(w, w.categoryLabel, 57);
}

// ---- Questions shared by both kinds of line -----------------------------------------

// The value of the line as the user types it. A purchase of a product gets
// its unit price from it, and the user hears when the price has risen.
std::optional<double> valueEntry(Line& w) {
  const ChainContext& ctx = w.ctx;
  std::string prompt = "R99999Value";
  if (w.e.linesInclusive)
    prompt += " ( Including " + ctx.taxName + " )";
  else if (w.e.taxApplies)
    prompt += " ( Excluding " + ctx.taxName + " )";
  const std::string answer = inputField(w.lib, prompt, "");
  if (answer == "RESTART") return std::nullopt;
  const double v = number(answer);
  show(w, formatNumber(v, 10, 2) + " ", 68);
  if (!w.e.sales() && w.inventory() && w.quantity != 0) {
    const double standardRate = amountAt(taxCodeEntry(ctx, kStandardCode), analysis::tax::rate);
    w.unitPrice = purchaseUnitPrice(v, w.quantity, w.e.linesInclusive, standardRate);
    const double rise = priceRise(v, w.unitPrice, amountAt(w.account, product::costPrice));
    if (worthTelling(rise))
      showMessage(w.lib, "The Price is" + numberText(std::floor(rise)) + "% more than last time");
  }
  return v;
}

std::optional<double> askPercentage(Line& w, const std::string& proposal) {
  for (;;) {
    const std::string answer = inputField(w.lib, "R00100Percentage Discount", proposal);
    if (answer == "RESTART") return std::nullopt;
    const double p = number(answer);
    if (p > 100) {
      beep(w.lib);
      continue;
    }
    return p;
  }
}

// ---- A Ledger account ------------------------------------------------------------------

Step ledgerLine(Line& w) {
  Entry& e = w.e;
  w.taxCode = 0;
  for (;;) {
    const std::string proposal = e.printMode ? textAt(w.account, acct::title) + "  "
                                             : textAt(e.customerRecord, acct::title).substr(0, 19);
    const std::string answer =
        inputField(w.lib, e.printMode ? "A00030Description" : "A00019Description", proposal);
    if (answer == "RESTART") return Step::Abandon;
    w.description = fitText(answer, 30);
    show(w, w.description, 4);
    const std::optional<double> v = valueEntry(w);
    if (!v) continue;
    if (std::fabs(*v) > kValueLimit) {
      showMessage(w.lib, "The Value must not exceed Ten Million");
      continue;
    }
    w.value = *v;
    w.unit = "    ";
    w.quantity = w.unitPrice = w.unitCost = 0;
    if (w.ctx.country == "US") {
      w.itemTaxable = false;
      if (e.taxScale > 2 && e.taxApplies) {
        const int k = askYesRestartNo(w.lib, "Does Sales Tax apply to this Item ?");
        if (k == 3) continue;
        w.itemTaxable = k == 1;
      }
    }
    return amountsAndTax(w);
  }
}

// ---- A product ---------------------------------------------------------------------------

// A product without a price on a printed document: what it is, its unit, its
// cost and, where the tax needs it, its wholesale price. Back: to the quantity.
Step unpricedProduct(Line& w) {
  const std::string costText = amountText(w.unitCost, 11);
  const bool askWholesale = w.ctx.country == "AUST" && w.e.taxStatus != "QUOTED" &&
                            w.e.taxStatus != "EXEMPT" && w.e.priceScaleName != "WHOLESALE";
  int question = 0;
  while (question < (askWholesale ? 4 : 3)) {
    std::string answer;
    switch (question) {
      case 0:
        answer = inputField(w.lib, "A00030Description", textAt(w.account, acct::title));
        if (answer == "RESTART") return Step::Back;
        w.description = fitText(answer, 30);
        show(w, w.description, 4);
        break;
      case 1:
        answer =
            inputField(w.lib, "A00004Unit of Measure", trimRight(textAt(w.account, product::unit)));
        if (answer == "RESTART") break;
        w.unit = fitText(answer, 4);
        show(w, w.unit, 51);
        break;
      case 2:
        answer = inputField(w.lib, "R99999Unit Cost of Sales", costText);
        if (answer == "RESTART") break;
        w.unitCost = number(answer);
        break;
      default:
        answer = inputField(w.lib, "R99999Wholesale Price for Tax", costText);
        if (answer == "RESTART") break;
        w.wholesaleForTax = number(answer);
        break;
    }
    question += answer == "RESTART" ? -1 : 1;
  }
  return Step::Next;
}

// The pricing method of a priced product on a printed document: its normal
// price with the customer's class discount, a discount of the user's, or a
// special price. A price scale of none goes straight to the special price.
Step pricingMethod(Line& w, bool special) {
  for (;;) {
    if (!special && w.e.priceScaleName == "NONE") special = true;
    if (!special) {
      show(w, formatNumber(w.unitPrice, 8, 2), 47);
      switch (
          menu(w.lib, "*|*|*|*|*|Special|% Disc|Normal |Restart|*|", "Select Method of Pricing")) {
        case 6: special = true; break;
        case 7: {
          const std::optional<double> p = askPercentage(w, w.classDiscountText);
          if (!p) continue;
          w.discountPercent = *p;
          return Step::Next;
        }
        case 8: w.discountPercent = w.classDiscount; return Step::Next;
        default: return Step::Abandon;
      }
    }
    const std::string answer = inputField(w.lib, "R99999Special Selling Price", "");
    special = false;  // a Restart from here goes back to the method
    if (answer == "RESTART") continue;
    w.unitPrice = number(answer);
    show(w, formatNumber(w.unitPrice, 8, 2), 47);
    const std::optional<double> p = askPercentage(w, "0");
    if (!p) continue;
    w.discountPercent = *p;
    return Step::Next;
  }
}

// The product's prices, discount class and tax code, as the line starts.
void productDefaults(Line& w) {
  const std::string& a = w.account;
  w.unit = textAt(a, product::unit);
  show(w, w.unit, 51);
  w.onHandQuantity = amountAt(a, product::quantityOnHand);
  w.taxCode = smallAt(a, product::taxCode);
  w.unitTax = 0;
  const int scale = w.e.priceScale;
  w.unitPrice = amountAt(a, scale == 2 || scale == 3 ? product::price(scale) : product::price1);
  w.noPrice = std::fabs(w.unitPrice) < kCent;
  w.wholesaleForTax = amountAt(a, product::price1);
  const int discountClass = smallAt(a, product::discountClass);
  if (discountClass == 1 || discountClass == 2) {
    w.classDiscount = amountAt(w.e.customerRecord, Field{105 + 5 * discountClass, 5});
    w.classDiscountText = amountText(w.classDiscount, 5);
  } else {
    w.classDiscount = 0;
    w.classDiscountText.clear();
  }
  w.discountPercent = w.classDiscount;
  if (w.ctx.country == "US") w.itemTaxable = smallAt(a, product::taxCode) != 0;
}

Step inventoryLine(Line& w) {
  Entry& e = w.e;
  productDefaults(w);
  for (;;) {
    const std::string answer = inputField(
        w.lib, std::string("R99999Quantity ") + (e.documentSign == 1 ? "Supplied" : "Returned"),
        "");
    if (answer == "RESTART") return Step::Abandon;
    const double q = number(answer);
    if (std::fabs(q) > kQuantityLimit) {
      showMessage(w.lib, "The Quantity must not exceed One Million");
      continue;
    }
    w.quantity = q;
    show(w, formatNumber(q, 8, 2), 35);
    // A sale of more than is in stock goes ahead only when the user says so.
    if (e.sales() && e.documentSign == 1 && !w.noPrice && e.documentSign * q > w.onHandQuantity) {
      beep(w.lib);
      const int k = askYesRestartNo(w.lib, "Quantity on Hand is" + numberText(w.onHandQuantity) +
                                               "  Do you wish to Proceed ?");
      if (k == 2) return Step::Abandon;
      if (k == 3) continue;
    }
    w.unitCost = unitCostOf(w.onHandQuantity, amountAt(w.account, product::valueOnHand),
                            amountAt(w.account, product::costPrice));
    if (!e.printMode) {
      const std::optional<double> v = valueEntry(w);
      if (!v) continue;
      w.value = *v;
    } else if (w.noPrice) {
      if (unpricedProduct(w) == Step::Back) continue;
      if (pricingMethod(w, true) == Step::Abandon) return Step::Abandon;
    } else if (pricingMethod(w, false) == Step::Abandon) {
      return Step::Abandon;
    }
    return amountsAndTax(w);
  }
}

// ---- The line onto the form ---------------------------------------------------------------

void storeLine(Line& w) {
  Entry& e = w.e;
  std::string text(1, static_cast<char>(w.book + 26));
  text += fitText(w.description, 30) + fitText(w.unit, 4) + std::string(5, ' ');
  text += encodeSmall(w.taxCode) + encodeSmall(w.category) + std::string(1, '\x1c');
  text += encodeUInt2(w.recno) + "N";
  const double netUnitPrice = w.wholesaleTaxed() ? w.unitPrice - w.unitTax : w.unitPrice;
  const std::array<double, 8> values = {w.unitPrice,      lineTotal(w),     w.quantity,
                                        w.costOfSales,    netUnitPrice,     w.lineTax,
                                        w.discountAmount, w.discountPercent};
  if (w.taxed) {
    e.lastTaxRate = w.taxRate;
    e.lastTaxCode = w.taxCode;
  }
  storeCompletedLine(e, w.target, text, values);
}

// The line given up: the form line stays as it was.
void abandonLine(Entry& e) {
  cursorDown(e);
  fillBox(e.lib, 4, 23, 1, 80);
  drawForm(e);
}

// The sales category of a line of a sale: the general one when sales are not
// analysed, otherwise the user's pick. False for Restart.
bool chooseCategory(Line& w) {
  Entry& e = w.e;
  if (!e.sales()) {
    w.category = 0;
    return true;
  }
  if (textAt(w.ctx.systemRecord, sys::salesAnalysisCodes) == std::string(1, kFlagOff)) {
    w.category = 1;
    return true;
  }
  const std::string& old = w.ctx.invoiceLines[static_cast<size_t>(w.target)];
  const int start = old.size() >= static_cast<size_t>(invoice::line::category.end())
                        ? smallAt(old, invoice::line::category)
                        : e.lastCategory;
  w.category = pickSalesCategory(e, start);
  if (w.category == 0) return false;
  e.lastCategory = w.category;
  const size_t element = static_cast<size_t>(analysis::salesCategoryElement(w.category));
  w.categoryLabel =
      fitText(element < w.ctx.analysisTable.size() ? w.ctx.analysisTable[element] : "", 10);
  showLine(w);
  return true;
}

}  // namespace

void enterLine(Entry& e, double recno) {
  ChainContext& ctx = e.ctx;
  Line w(e, recno);
  const RecordRead read = readRecord(e.lib, "ACCOUNT", static_cast<long>(recno), 1, 0);
  if (!read.ok() || read.record().size() < static_cast<size_t>(acct::kRecordLength)) {
    abandonLine(e);
    return;
  }
  w.account = read.record();
  w.book = ctx.currentBook;
  w.target = e.cursorLine();
  w.row = 11 + e.formRow;
  w.description = textAt(w.account, acct::title) + "  ";
  // The Book of the line's account is brought to today's date in memory.
  setText(ctx.bookRecords[static_cast<size_t>(w.book)], book::monthUpToDate,
          textAt(ctx.systemRecord, sys::workingDate));
  showLine(w);
  if (!chooseCategory(w)) {
    abandonLine(e);
    return;
  }
  for (bool first = true;; first = false) {
    if (!first) showLine(w);
    const Step s = w.book == kLedger ? ledgerLine(w) : inventoryLine(w);
    if (s == Step::Abandon) {
      abandonLine(e);
      return;
    }
    if (s == Step::Next) {
      storeLine(w);
      return;
    }
  }
}

}  // namespace keda::inv1
