// The printed journals: the column headings of each journal, a transaction's
// line with the columns its journal adds (gross, discount and net for
// receipts and payments, debit or credit for the general and job journals,
// the tax split for sales and purchases, the bank and posted-to columns of
// the cashbook), and the totals under the last line.
#include <algorithm>
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "programs/translog/journal_parts.h"

namespace keda::translog::journal {

namespace {

// The journals other than the cashbook build their lines on this width. The amount columns add 35
// characters (11 + 12 + 12, or 11 + 24), so a line ends at column 131, with column edges at 107,
// 119 and 131. The blanks and dashes in printTotals are counted from the same edges, so a changed
// width here must be carried through there and through the headings.
constexpr int kPrefixWidth = 96;        // a line's prefix, filled with "."
// 85 characters of prefix plus an 11-wide VAT amount make 96 again, so the columns after it do not
// move.
constexpr int kCashAccountingCut = 85;  // where the VAT of a receipt or payment goes
constexpr int kCashAccountingHeading = 93;
constexpr int kJobHeadingCut = 57;  // the job journals' headings keep A/C.NO. to REF.
constexpr int kCashbookDetails = 29;

// A negative count gives an empty string; converted to size_t unclamped, it would ask for an
// enormous one.
std::string dots(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), '.'); }
std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string dashes(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), '-'); }
std::string money(double v, int width) { return formatNumber(v, width, 2); }

// Cut or filled with "." to exactly n characters.
std::string dotted(std::string_view text, int n) {
  std::string out(text.substr(0, static_cast<size_t>(n)));
  out.resize(static_cast<size_t>(n), '.');
  return out;
}

// The labour unit word in capitals, right-aligned in 7 characters filled
// with ".".
std::string unitColumn(const ChainContext& ctx) {
  // The cut to 7 keeps the column width fixed. The heading appends an "S", so a unit word "hour"
  // becomes "...HOURS", 8 characters like the "QUANTITY" of the job purchase journal.
  const std::string word = upperCase(trimBoth(ctx.labourUnitWord)).substr(0, 7);
  return dots(7 - static_cast<int>(word.size())) + word;
}

// ---- The columns of each journal ----------------------------------------------

void receiptsAndPayments(Journal& j, const std::string& rec, const LinePrefix& p,
                         std::string& out) {
  // The selection's sign is -1 for receipts and +1 for payments, so multiplying by it shows both
  // as positive figures. A sign of 0 would blank out every amount, which is why the cashbook,
  // which takes both signs, has its own line.
  const int s = j.selection.sign;
  Totals& t = j.totals;
  // Only settlements carry the cash tax field. Other entries keep their full prefix and add
  // nothing to the VAT total.
  if (j.cashAccounting && trans::kind(rec) == trans::kSettlement) {
    const double vat = s * amountAt(rec, trans::settlement::cashTax);
    out = out.substr(0, kCashAccountingCut) + money(vat, 11);
    t.vat += vat;
  }
  // The amount is what moved after discount, so gross is the two together. A receipt with amount
  // -95 and discount -5 prints gross 100, discount 5 and net 95.
  const double gross = (p.amount + p.discount) * s;
  out += money(gross, 11) + money(s * p.discount, 12) + money(s * p.amount, 12);
  t.gross += gross;
  t.discount += s * p.discount;
  t.net += s * p.amount;
}

// Serves the general journal and both job journals. A line fills one of the two columns, and both
// totals are kept as positive sums.
void debitOrCredit(Journal& j, const LinePrefix& p, std::string& out) {
  Totals& t = j.totals;
  if (p.amount >= kCent) {
    out += dots(11) + money(p.amount, 12);
    t.debits += std::fabs(p.amount);
  } else {
    // The width of 24 spans the 12 of the debit column and the 12 of the credit column, so the
    // credit ends at column 131 and a debit at 119.
    out += dots(11) + money(-p.amount, 24);
    t.credits += std::fabs(p.amount);
  }
  // Quantity and charge get no column here; they are only summed. The labour journal prints these
  // sums, at columns 84 and 96, under the prefix part of the line.
  if (j.action != kGeneralJournal) {
    t.quantity += p.quantity;
    t.charge += p.charge;
  }
}

// Purchase invoices are credits to the supplier: the journal shows them the
// other way round, as amounts owed.
void salesOrPurchases(Journal& j, const LinePrefix& p, std::string& out) {
  const double sign = j.action == kPurchasesJournal ? -1 : 1;
  // The amount includes the tax. A purchase with amount -115 and tax -15 becomes 115 and 15, and
  // prints as 100, 15 and 115.
  const double amount = sign * p.amount, tax = sign * p.tax;
  Totals& t = j.totals;
  if (!j.taxColumn) {
    // The 23 dots stand in for the two tax columns (11 + 12), so the amount keeps its place at the
    // right edge. Only incTax is summed, and printTotals tests the same taxColumn flag to print it
    // alone.
    out += dots(23) + money(amount, 12);
    t.incTax += amount;
    return;
  }
  out += money(amount - tax, 11) + money(tax, 12) + money(amount, 12);
  t.exTax += amount - tax;
  t.tax += tax;
  t.incTax += amount;
}

// The cashbook's own line: date, reference and details, the amount in the
// bank's receipts or payments column, and again in the column of the Book it
// was posted to (a Ledger entry also names its account).
std::string cashbookLine(Journal& j, const std::string& rec, const LinePrefix& p) {
  const int kind = trans::kind(rec);
  // A settlement is described by the title of its account; other entries use the description
  // stored in the record.
  const std::string details =
      kind == trans::kSettlement ? p.accountTitle : textAt(rec, trans::cash::description);
  std::string out = formatDate(j.ctx, textAt(rec, trans::date)) + " " + fitText(p.reference, 6) +
                    " " + dotted(trimBoth(details) + dots(kCashbookDetails), kCashbookDetails);
  Totals& t = j.totals;
  // Positive amounts are payments out of the bank, the rest receipts. Both branches write 22
  // characters, so the posted-to columns start at the same place.
  if (p.amount > kCent) {
    out += money(p.amount, 22);
    t.payments += p.amount;
  } else {
    out += money(-p.amount, 11) + blanks(11);
    t.receipts += -p.amount;
  }
  // An account of a Book other than these three is shown with the Ledger.
  const int b = p.accountBook >= kPurchases && p.accountBook <= kLedger ? p.accountBook : kLedger;
  // The three pieces always come to 35 characters: the amount ends at 12, 23 or 34 for b = 1, 2 or
  // 3, and the padding after it lets an account title start in the same column on each line. The
  // amount keeps its sign here, so the three posted-to totals together equal payments less
  // receipts.
  out += blanks(11 * b - 10) + money(p.amount, 11) + blanks((3 - b) * 11 + 1);
  if (kind == trans::kCashEntry) out += p.accountTitle;
  (b == kPurchases ? t.creditors : b == kSales ? t.debtors : t.other) += p.amount;
  return out;
}

}  // namespace

// The selection is made without a labour code, so a job labour journal starts on kFirstLabourCode;
// a run for another code needs the selection replaced.
Journal::Journal(ChainContext& c, Library& l, int actionCode, const reports::Period& p)
    : ctx(c),
      lib(l),
      action(actionCode),
      period(p),
      selection(selectionOf(actionCode)),
      title(reportTitle(c, actionCode)),
      prefixes(l) {
  cashAccounting =
      c.country == "UK" && textAt(c.systemRecord, sys::cashAccounting) == "CASH ACCOUNTING";
  taxColumn = action == kSalesJournal ||
              (action == kPurchasesJournal && (c.country == "NZ" || c.country == "UK"));
  // Must come last, because columnHeadingsOf reads cashAccounting and taxColumn from this object.
  columnHeadings = columnHeadingsOf(*this);
}

std::vector<std::string> columnHeadingsOf(const Journal& j) {
  const std::string base = columnHeadingBase();
  const std::string tax = upperCase(j.ctx.taxName);
  switch (j.action) {
    case kReceiptsJournal:
    case kPaymentsJournal:
      if (j.cashAccounting)
        return {base.substr(0, kCashAccountingHeading) + "VAT......GROSS....DISCOUNT.........NET"};
      return {base + "......GROSS....DISCOUNT.........NET"};
    case kGeneralJournal: return {base + "..................DEBIT......CREDIT"};
    case kSalesJournal:
    case kPurchasesJournal:
      if (j.taxColumn) return {base + ".....EX." + tax + "........" + tax + "......INC." + tax};
      return {base + dots(29) + "AMOUNT"};
    case kJobLabourJournal:
      return {base.substr(0, kJobHeadingCut) + "..DETAILS.........." + unitColumn(j.ctx) +
              "S......CHARGE..................DEBIT......CREDIT"};
    case kJobPurchaseJournal:
      return {base.substr(0, kJobHeadingCut) + "..DETAILS..........QUANTITY" +
              "......CHARGE..................DEBIT......CREDIT"};
    case kCashbook: {
      // Both wordings are 31 characters wide with the same column ends, so the amounts below fit
      // either.
      const std::string posted = j.ctx.country == "US" ? "..PAYABLE.RECEIVABLE......OTHER"
                                                       : "CREDITORS....DEBTORS......OTHER";
      return {blanks(49) + "---BANK ACCOUNT----   " + "-----------POSTED TO-----------",
              "...DATE.....REF..DETAILS....................." + std::string(".   RECEIPTS") +
                  "...PAYMENTS   " + posted};
    }
    default: return {};
  }
}

void printHeading(Journal& j) {
  printPageHeading(j.lib, journalTitleLine(j.ctx, j.title, j.period, j.page), j.columnHeadings,
                   j.page);
}

// Totals grow as lines are printed, so each transaction must pass through here once, and
// printTotals belongs after the last.
bool printTransaction(Journal& j, const std::string& rec) {
  if (reports::pageFull(j.ctx, kPrefixPageLimit)) printHeading(j);
  // Tested after the heading, which may itself have failed to print, and before the transaction is
  // added to the totals.
  if (reports::outputFailed(j.ctx)) return false;
  const LinePrefix p = j.prefixes.build(rec);
  std::string out = dotted(p.text, kPrefixWidth);
  switch (j.action) {
    case kReceiptsJournal:
    case kPaymentsJournal: receiptsAndPayments(j, rec, p, out); break;
    case kGeneralJournal:
    case kJobLabourJournal:
    case kJobPurchaseJournal: debitOrCredit(j, p, out); break;
    case kSalesJournal:
    case kPurchasesJournal: salesOrPurchases(j, p, out); break;
    // The cashbook does not extend the shared prefix but replaces the whole line.
    case kCashbook: out = cashbookLine(j, rec, p); break;
    default: break;
  }
  reportOutput(j.lib, out, -1);
  // Esc is looked at after the line is out, so a journal ended here has printed and totalled this
  // transaction.
  return !reports::stopRequested(j.lib, reports::EscRule::EndsAndFails);
}

void printTotals(Journal& j) {
  Library& lib = j.lib;
  const Totals& t = j.totals;
  switch (j.action) {
    case kGeneralJournal:
    case kJobPurchaseJournal:
      reportOutput(lib, blanks(107) + dashes(24), -1);
      reportOutput(lib, blanks(107) + money(t.debits, 12) + money(t.credits, 12), -2);
      return;
    case kJobLabourJournal:
      reportOutput(lib, blanks(77) + dashes(54), -1);
      reportOutput(lib,
                   blanks(73) + money(t.quantity, 11) + money(t.charge, 12) + money(t.debits, 23) +
                       money(t.credits, 12),
                   -2);
      return;
    case kCashbook: {
      const std::string rule = dashes(46) + blanks(3) + dashes(20) + blanks(3) + dashes(30);
      reportOutput(lib, rule, -1);
      // The label part fills 46 characters, the width of the first dashes of the rule. The
      // creditors take 12 rather than 11 to cover the extra blank that cashbookLine puts before
      // that column.
      reportOutput(lib,
                   blanks(17) + "TOTALS" + dots(23) + money(t.receipts, 11) +
                       money(t.payments, 11) + money(t.creditors, 12) + money(t.debtors, 11) +
                       money(t.other, 11),
                   -1);
      reportOutput(lib, rule, -1);
      return;
    }
    case kReceiptsJournal:
    case kPaymentsJournal:
      if (j.cashAccounting) {
        reportOutput(lib, blanks(83) + dashes(48), -1);
        reportOutput(lib,
                     blanks(83) + money(t.vat, 12) + money(t.gross, 12) + money(t.discount, 12) +
                         money(t.net, 12),
                     -2);
        return;
      }
      reportOutput(lib, blanks(95) + dashes(36), -1);
      reportOutput(lib, blanks(95) + money(t.gross, 12) + money(t.discount, 12) + money(t.net, 12),
                   -2);
      return;
    case kSalesJournal:
    case kPurchasesJournal:
      if (!j.taxColumn) {
        reportOutput(lib, blanks(119) + dashes(12), -1);
        reportOutput(lib, blanks(119) + money(t.incTax, 12), -2);
        return;
      }
      reportOutput(lib, blanks(95) + dashes(36), -1);
      reportOutput(lib, blanks(95) + money(t.exTax, 12) + money(t.tax, 12) + money(t.incTax, 12),
                   -2);
      return;
    default: return;
  }
}

}  // namespace keda::translog::journal
