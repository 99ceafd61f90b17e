// Storing a document's lines and its account: the products' stock and
// turnover, the Ledger accounts, the sales category and tax analyses, a
// transaction for each line that keeps one, the customer's or supplier's
// balance in its age bucket, the open item, and the posting totals from which
// the automatic postings make the Ledger side of it all.
//
// Double entry: the posting totals of one document add up to nothing together
// with what it posts to Ledger accounts directly. The sales and purchases take
// the lines before discount, the discount goes to the discount account with
// the document's total, and the tax to the tax account; so a discount or a
// tax never leaves the Ledger out of balance.
#include "programs/invoicing/storing.h"

#include <algorithm>
#include <cmath>

#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/postings.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "programs/invoicing/document.h"

namespace keda::invoice {

namespace {

constexpr int kInventoryColumn = kInventory - 1;
constexpr int kQuantitySoldLimit = 26219;
constexpr std::string_view kSpaceFull = "NEGLECTED .... TRANSACTION SPACE IS FULL";

void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

// The head of a line's or the document's transaction: type, Book, account, no
// next transaction yet, the document's date and number.
std::string transactionHead(const Storing& s, int type, int bookNo, double account) {
  std::string t(trans::kRecordLength, ' ');
  t[0] = trans::typeCode(type);
  t[1] = trans::bookCode(bookNo);
  setUInt2(t, trans::account, account);
  setUInt2(t, trans::next, 0);
  setText(t, trans::date, s.documentDate);
  setText(t, trans::reference, s.packedNumber);
  return t;
}

// Stores the transaction at the end of the account's chain (the account is
// changed in memory); the transactions-stored counter counts it.
bool storeTransaction(Storing& s, const std::string& rec, std::string& account) {
  TransStoreOptions options;
  options.fullMessage = kSpaceFull;
  options.countInSystem = true;
  const TransStore stored = storeNewTransaction(s.lib, rec, account, options).result;
  if (stored == TransStore::Full) {  // the message stays on view a moment
    beep(s.lib);
    waitSeconds(s.lib, 2);
  }
  return stored == TransStore::Stored;
}

// The ANALYSIS element of a tax code or sales category that a line names.
std::string& analysisElement(ChainContext& ctx, int element) {
  if (element < 0 || element >= static_cast<int>(ctx.analysisTable.size()))
    throw ProgramFault(kSubscriptOutOfRange,
                       "ANALYSIS element " + std::to_string(element) + " is not loaded");
  return ctx.analysisTable[static_cast<size_t>(element)];
}

bool writeAnalysis(Storing& s, int element) {
  return writeRecord(s.lib, "ANALYSIS", analysis::recordOfElement(element), 1,
                     s.ctx.analysisTable[static_cast<size_t>(element)]) == StoreStatus::Okay;
}

struct LineValues {
  double total, tax, quantity, cost, netUnitPrice, discount;
  double net;     // the line less its tax
  double profit;  // net less cost on a product sold; 0 otherwise
};

LineValues lineValues(const ChainContext& ctx, int row, bool productSold) {
  LineValues v{};
  v.total = valueAt(ctx, row, lineTotal);
  v.tax = valueAt(ctx, row, lineTax);
  v.quantity = valueAt(ctx, row, quantity);
  v.cost = valueAt(ctx, row, costOfSales);
  v.netUnitPrice = valueAt(ctx, row, netUnitPrice);
  v.discount = valueAt(ctx, row, discountAmount);
  v.net = roundCents(v.total - v.tax);
  v.profit = productSold ? roundCents(v.net - v.cost) : 0;
  return v;
}

// A product bought in (or sent back): stock and value on hand, the last-in
// cost, quantity and date, the goods-in transaction.
std::string productBought(Storing& s, std::string& product, const LineValues& v, double recno) {
  const int sign = s.accountSign;
  addAmount(product, product::quantityOnHand, -v.quantity * sign);
  addAmount(product, product::valueOnHand, -v.net * sign);
  if (std::fabs(v.quantity) >= 0.009) {
    if (v.netUnitPrice > -0.009) setAmount(product, product::costPrice, v.netUnitPrice);
    if (std::fabs(v.quantity) <= kQuantitySoldLimit)
      setInt2(product, product::lastPurchaseQuantity, static_cast<int>(std::lround(v.quantity)));
    setText(product, product::lastPurchaseDate, s.documentDate);
  }
  std::string t = transactionHead(s, trans::kGoodsIn, kInventory, recno);
  setAmount(t, trans::amount, sign * v.net);
  setAmount(t, trans::goodsIn::quantity, sign * v.quantity);
  setText(t, trans::goodsIn::text, textAt(s.customerRecord, Field{acct::title.pos, 15}));
  // Purchases before discount (the discount is received with the document's
  // total), the stock's value moved from the cost of sales to the stock.
  addPosting(s.ctx, 1, s.period, kInventoryColumn, -sign * (v.net + v.discount));
  addPosting(s.ctx, 2, s.period, kInventoryColumn, sign * v.net);
  addPosting(s.ctx, 3, s.period, kInventoryColumn, -sign * v.net);
  return t;
}

// A product sold (or taken back): the turnover of the period it belongs to,
// stock and value on hand at cost, and - on a hard disk - the goods-out
// transaction. Answers the transaction, or an empty text when none is kept.
std::string productSold(Storing& s, std::string& product, const LineValues& v, double recno,
                        int category) {
  const int sign = s.accountSign;
  if (!s.periodOpen || s.nextPeriod) {
    int sold =
        int2At(product, product::soldThisMonth) + static_cast<int>(std::lround(sign * v.quantity));
    setInt2(product, product::soldThisMonth,
            std::clamp(sold, -kQuantitySoldLimit, kQuantitySoldLimit));
    addAmount(product, product::salesValuePeriod, sign * v.net);
    addAmount(product, product::salesValueYear, sign * v.net);
    addAmount(product, product::grossProfitPeriod, sign * v.profit);
    addAmount(product, product::grossProfitYear, sign * v.profit);
  }
  addAmount(product, product::quantityOnHand, -v.quantity * sign);
  addAmount(product, product::valueOnHand, -v.cost * sign);
  // Sales before discount (the discount is given with the document's total),
  // the cost of the goods moved from the stock to the cost of sales.
  addPosting(s.ctx, 0, s.period, kInventoryColumn, -sign * (v.net + v.discount));
  addPosting(s.ctx, 2, s.period, kInventoryColumn, sign * v.cost);
  addPosting(s.ctx, 3, s.period, kInventoryColumn, -sign * v.cost);
  if (!onHardDisk(s.ctx)) return "";
  std::string t = transactionHead(s, trans::kGoodsOut, kInventory, recno);
  setAmount(t, trans::amount, sign * v.net);
  setAmount(t, trans::goodsOut::quantity, sign * v.quantity);
  setAmount(t, trans::goodsOut::cost, sign * v.cost);
  setAmount(t, trans::goodsOut::tax, sign * v.tax);
  setSmall(t, trans::goodsOut::salesCategory, category);
  setUInt2(t, trans::goodsOut::customer, s.customerNumber);
  setText(t, trans::goodsOut::mark127, std::string(1, '\x7f'));
  setText(t, trans::goodsOut::endMark, std::string(1, '\x1b'));
  return t;
}

// A Ledger line: the account takes the line before discount (the discount goes
// to the discount account with the document's total), this month or next.
std::string ledgerLine(Storing& s, std::string& account, const LineValues& v, double recno,
                       const std::string& lineText) {
  const double amount = roundCents(-s.accountSign * (v.net + v.discount));
  if (s.nextPeriod) {
    addAmount(account, ledger::actualNextMonth, amount);
  } else {
    addAmount(account, ledger::actualThisMonth, amount);
    addAmount(account, ledger::actualThisYear, amount);
  }
  std::string t = transactionHead(s, trans::kJournal, kLedger, recno);
  setAmount(t, trans::amount, amount);
  setText(t, trans::cash::description, textAt(lineText, Field{line::description.pos, 19}));
  setText(t, trans::cash::endMark, std::string(1, '\x1b'));
  return t;
}

// The sales category's value and profit (sales documents).
bool analyseCategory(Storing& s, int category, const LineValues& v) {
  if (!s.sales() || category == 0) return true;
  if (std::fabs(v.net) < 0.005 && std::fabs(v.profit) < 0.005) return true;
  if (category > analysis::kSalesCategories)
    throw ProgramFault(kSubscriptOutOfRange, "sales category " + std::to_string(category));
  const int element = analysis::salesCategoryElement(category);
  std::string& rec = analysisElement(s.ctx, element);
  addAmount(rec, analysis::sales::salesValue, s.accountSign * v.net);
  addAmount(rec, analysis::sales::grossProfit, s.accountSign * v.profit);
  if (!writeAnalysis(s, element)) return false;
  if (s.firstCategory == 0) s.firstCategory = category;
  return true;
}

// The tax code's figures. Under a value-added tax (UK, NZ) the code holds the
// tax charged on sales and the tax paid on purchases; elsewhere it holds the
// sales value and the tax collected on it, so purchases are not analysed
// there (their value and tax stay on the Ledger accounts). Under cash
// accounting the tax is analysed when it is paid, not here.
bool analyseTax(Storing& s, int code, const LineValues& v) {
  const std::string& country = s.ctx.country;
  const bool valueAddedTax = country == "UK" || country == "NZ";
  if (std::fabs(v.net) < 0.009 && std::fabs(v.tax) < 0.005) return true;
  if (!s.sales() && !valueAddedTax) return true;
  if (s.cashAccounting || code == 0) return true;
  if (code > analysis::kTaxCodes)
    throw ProgramFault(kSubscriptOutOfRange, "tax code " + std::to_string(code));
  const int element = analysis::taxCodeElement(code);
  std::string& rec = analysisElement(s.ctx, element);
  if (valueAddedTax) {
    if (s.sales())
      addAmount(rec, analysis::tax::amountA, s.accountSign * v.tax);
    else
      addAmount(rec, analysis::tax::amountB, -s.accountSign * v.tax);
  } else {
    addAmount(rec, analysis::tax::amountB, s.accountSign * v.tax);
    addAmount(rec, analysis::tax::amountA, s.accountSign * v.net);
  }
  return writeAnalysis(s, element);
}

}  // namespace

Storing beginStoring(ChainContext& ctx, Library& lib) {
  Storing s(ctx, lib);
  const std::string& h = ctx.invoiceHeader;
  s.documentBook = ctx.currentBook;
  if (s.documentBook != kPurchases && s.documentBook != kSales)
    throw ProgramFault(kIllegalFunctionCall,
                       "a document on Book " + std::to_string(s.documentBook));
  const bool invoice = ctx.actionCode == 1;
  s.accountSign = (s.sales() == invoice) ? 1 : -1;
  s.documentDate = textAt(h, header::date);
  s.documentNumber = trimBoth(textAt(h, header::documentNumber));
  s.packedNumber = packReference(s.documentNumber);
  if (h.size() >= static_cast<size_t>(header::customerRecordPos))
    s.customerRecord = h.substr(static_cast<size_t>(header::customerRecordPos - 1));

  const std::string start = textAt(ctx.systemRecord, sys::nextPeriodStart);
  s.periodOpen = start != std::string(kNoDate);
  s.nextPeriod = s.periodOpen && start <= s.documentDate;
  s.period = s.nextPeriod ? 1 : 0;
  s.cashAccounting = textAt(ctx.systemRecord, sys::cashAccounting) == "CASH ACCOUNTING";

  s.printMode = valueAt(ctx, kDocumentRow, printModeColumn) != 0;
  s.customerNumber = valueAt(ctx, kDocumentRow, customerNumberColumn);
  s.lastTaxRate = valueAt(ctx, kDocumentRow, lastTaxRateColumn);
  s.lastTaxCode = static_cast<int>(std::lround(valueAt(ctx, kDocumentRow, lastTaxCodeColumn)));

  s.cashSale = s.sales() && cashSalesSection(ctx, kSales, ctx.currentSection);
  return s;
}

bool storeLine(Storing& s, int row) {
  ChainContext& ctx = s.ctx;
  const std::string text = row < static_cast<int>(ctx.invoiceLines.size())
                               ? ctx.invoiceLines[static_cast<size_t>(row)]
                               : "";
  const int type = lineType(text);
  if (type == 0 || type == line::kTextType) return true;
  if (type != line::kLedgerType && type != line::kInventoryType)
    throw ProgramFault(kIllegalFunctionCall, "invoice line " + std::to_string(row) +
                                                 " is of type " + std::to_string(type));

  // The line's account, which must be an account of the line's Book.
  const double recno = uint2At(text, line::account);
  if (recno < 1) return false;
  const RecordRead read = readRecord(s.lib, "ACCOUNT", static_cast<long>(recno), 22);
  if (acct::isMissing(read) || smallAt(read.record(), acct::book) != type) return false;
  std::string account = read.record();

  const bool product = type == line::kInventoryType;
  const LineValues v = lineValues(ctx, row, product && s.sales());
  const int taxCode = smallAt(text, line::taxCode);
  const int category = smallAt(text, line::category);

  std::string t;
  if (product && !s.sales())
    t = productBought(s, account, v, recno);
  else if (product)
    t = productSold(s, account, v, recno, category);
  else
    t = ledgerLine(s, account, v, recno, text);

  if (!t.empty() && !storeTransaction(s, t, account)) return false;
  if (writeRecord(s.lib, "ACCOUNT", static_cast<long>(recno), 1, account) != StoreStatus::Okay)
    return false;
  return analyseCategory(s, category, v) && analyseTax(s, taxCode, v);
}

int ageBucket(const Storing& s) {
  const ChainContext& ctx = s.ctx;
  const int b = ageBucketOf(s.documentDate, textAt(ctx.systemRecord, sys::workingDate),
                            s.sales() && agesWeekly(ctx, kSales),
                            textAt(ctx.systemRecord, sys::nextPeriodStart));
  return b == kNextPeriod ? 0 : b;  // a next period's document is not aged
}

bool storeDocumentAccount(Storing& s) {
  ChainContext& ctx = s.ctx;
  const int sign = s.accountSign;
  const double grandTotal = valueAt(ctx, 0, lineTotal);
  const double totalTax = valueAt(ctx, 0, lineTax);
  const double totalDiscount = valueAt(ctx, 0, discountAmount);
  const double amount = roundCents(sign * grandTotal);

  std::string& rec = s.customerRecord;
  const int b = ageBucket(s);
  if (s.nextPeriod)
    addAmount(rec, trader::nextPeriodBalance(s.documentBook), amount);
  else
    addAmount(rec, trader::ageBucket(b), amount);
  addAmount(rec, trader::invoicedThisYear, amount);
  if (b == 0) addAmount(rec, trader::invoicedThisMonth, amount);

  // The control account takes the total, the discount account the discount,
  // the tax account the tax - under cash accounting the account of tax
  // invoiced but not yet received or paid.
  const int c = s.documentBook - 1;
  addPosting(ctx, 0, s.period, c, amount);
  addPosting(ctx, 2, s.period, c, sign * totalDiscount);
  addPosting(ctx, s.cashAccounting ? 3 : 1, s.period, c, -sign * totalTax);

  std::string t = transactionHead(s, trans::kOpenItem, s.documentBook, s.customerNumber);
  setAmount(t, trans::amount, amount);
  setAmount(t, trans::openItem::paid, 0);
  setAmount(t, trans::openItem::tax, sign * totalTax);
  setSmall(t, trans::openItem::salesCategory, s.firstCategory);
  setText(t, trans::openItem::blanks, "   ");
  setSmall(t, trans::openItem::taxCode, s.lastTaxCode);
  setText(t, trans::openItem::openItemMark, textAt(rec, trader::openItem));
  setText(t, trans::openItem::tail, "    ");
  if (!storeTransaction(s, t, rec)) return false;
  s.anyStored = true;
  return writeRecord(s.lib, "ACCOUNT", static_cast<long>(s.customerNumber), 1, rec) ==
         StoreStatus::Okay;
}

}  // namespace keda::invoice
