// The pieces the nine reports of KEDATLOG share: titles, the page heading and
// the start of a transaction's printed line.
#include "programs/translog/tlog.h"

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/trans.h"

namespace keda::translog {

namespace {

std::string dots(size_t n) { return std::string(n, '.'); }

// The job-card kinds (purchases, goods from stock, invoices and write-offs,
// labour) carry a quantity, a charge and a packed description.
bool isJobCardKind(int kind) {
  // Two separate ranges: a kind above 8 but below kLabourFirst is not a job card, while the second
  // range has no upper end. build asks this last, after the four kinds it tests by name.
  return (kind >= trans::kJobPurchase && kind <= 8) || kind >= trans::kLabourFirst;
}

}  // namespace

std::string labourWord(const ChainContext& ctx) { return ctx.country == "US" ? "Labor" : "Labour"; }

// A code outside the nine gives an empty title rather than an error.
std::string reportTitle(const ChainContext& ctx, int actionCode) {
  switch (actionCode) {
    case kTransactionLog: return "Transaction Log";
    case kReceiptsJournal: return "Receipts Journal";
    case kPaymentsJournal: return "Payments Journal";
    case kGeneralJournal: return "General Journal";
    case kSalesJournal: return "Sales Journal";
    case kPurchasesJournal: return "Purchases Journal";
    case kJobLabourJournal: return "Job " + labourWord(ctx) + " Journal";
    case kJobPurchaseJournal: return "Job Purchase Journal";
    case kCashbook: return "Cashbook";
    default: return "";
  }
}

std::string logTitleLine(ChainContext& ctx, std::string_view todayCode, int page) {
  return "Transaction Log TO " + formatDate(ctx, todayCode) + dots(14) + reports::pageText(page);
}

std::string journalTitleLine(ChainContext& ctx, std::string_view title,
                             const reports::Period& period, int page) {
  // formatDate takes ctx as non-const and C++ leaves the order of the operands of + open, so this
  // separate statement fixes that the start is formatted before the end.
  const std::string start = formatDate(ctx, period.start);
  return std::string(title) + " FROM " + start + " TO " + formatDate(ctx, period.end) + dots(8) +
         reports::pageText(page);
}

std::string columnHeadingBase() {
  return "A/C.NO." + dots(13) + "TITLE" + dots(19) + "DATE.....REF." + dots(16) + "DETAILS" +
         dots(16);
}

void printPageHeading(Library& lib, const std::string& titleLine,
                      const std::vector<std::string>& columnHeadings, int& page) {
  reports::PageHeading heading;
  heading.width = kReportWidth;
  heading.formFeed = reports::FormFeedRule::WhenNotZero;
  heading.lines.push_back({textAt(lib.ctx.systemRecord, Field{1, 30}), kReportWidth});
  heading.lines.push_back({"", -1});
  heading.lines.push_back({titleLine, kReportWidth - 1});
  // A report may pass several heading lines; they stay in the order given, between the title line
  // and the closing empty line.
  for (const std::string& columns : columnHeadings) heading.lines.push_back({columns, -1});
  heading.lines.push_back({"", -1});
  reports::printPageHeading(lib, heading, page);
}

// ---- The line prefix ---------------------------------------------------------

const LinePrefixes::Account& LinePrefixes::account(long recno) {
  // Each account record is read once at most: later transactions on the same account are answered
  // from the map.
  auto found = accounts_.find(recno);
  if (found != accounts_.end()) return found->second;
  Account a;
  const RecordRead read = readRecord(lib_, "ACCOUNT", recno, 1);
  // A missing account does not stop the report. Its placeholders are stored in the map like a real
  // account, so it is not looked up again either.
  if (acct::isMissing(read)) {
    a.number = std::string(10, '?');
    a.title = std::string(28, '?');
    a.book = kLedger;
  } else {
    const std::string& rec = read.record();
    a.number = textAt(rec, acct::number);
    a.title = textAt(rec, acct::title);
    a.book = smallAt(rec, Field{1, 1});
  }
  // The reference handed out stays valid while more accounts are added, because an unordered_map
  // does not move its elements when it grows.
  return accounts_.emplace(recno, std::move(a)).first->second;
}

// Reads the fields common to all kinds first, then lets the kind choose the details and the extra
// figures. Figures that a kind does not carry stay 0, and a kind matched by no branch prints with
// empty details.
LinePrefix LinePrefixes::build(const std::string& rec) {
  ChainContext& ctx = lib_.ctx;
  LinePrefix p;
  p.reference = unpackReference(textAt(rec, trans::reference));
  const Account& a = account(static_cast<long>(uint2At(rec, trans::account)));
  p.accountBook = a.book;
  p.accountTitle = a.title;
  p.amount = amountAt(rec, trans::amount);
  const int kind = trans::kind(rec);
  const int book = trans::bookOf(rec);
  std::string details;
  if (kind == trans::kCashEntry) {
    details = textAt(rec, trans::cash::description);
  } else if (kind == trans::kSettlement) {
    p.discount = amountAt(rec, trans::settlement::discount);
    details = p.amount <= kCent ? "RECEIPT ..." : "PAYMENT ...";
  } else if (kind == trans::kJournal) {
    // Only a ledger journal prints its own description; in the other books the fixed word stands
    // in for it.
    details = book == kLedger ? textAt(rec, trans::cash::description) : "JOURNAL";
  } else if (kind == trans::kOpenItem) {
    p.tax = amountAt(rec, trans::openItem::tax);
    // The sign means opposite things in the two books: -50.00 is an invoice in purchases, but a
    // credit note in sales. The one-cent margin makes a zero amount an invoice in both. An open
    // item of any other book comes out as a credit note.
    const bool invoice =
        (p.amount < kCent && book == kPurchases) || (p.amount > -kCent && book == kSales);
    details = invoice ? "INVOICE...." : "CREDIT NOTE";
  } else if (isJobCardKind(kind)) {
    p.quantity = hundredthsAt(rec, trans::jobCost::quantity);
    // The charge must be taken before the next line replaces p.amount with the second amount of
    // the record.
    p.charge = p.amount;
    p.amount = amountAt(rec, trans::jobCost::amount2);
    // In Australia the goods-from-stock description keeps its last three
    // characters for other use.
    const bool shortDescription = ctx.country == "AUST" && kind == trans::kJobFromStock;
    // The three blanks take the place of the characters left out, so that the quantity and charge
    // behind them keep their columns.
    details = " " + (shortDescription ? unpackText40(textAt(rec, Field{29, 8})) + "   "
                                      : unpackText40(textAt(rec, trans::jobCost::description)));
    details += formatNumber(p.quantity, 9, 2) + formatNumber(p.charge, 11, 2);
  }
  // Only the printed reference is fitted to 6 characters; p.reference keeps the whole unpacked
  // text for the caller.
  p.text = a.number + " " + a.title + "   " + formatDate(ctx, textAt(rec, trans::date)) + " " +
           fitText(p.reference, 6) + " " + details;
  return p;
}

}  // namespace keda::translog
