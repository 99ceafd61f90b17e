// The lines of one statement. A balance-forward account lists its payments,
// journals and invoices in chain order with the balance running from the
// brought-forward figure. An open-item account lists its payments and
// journals first, then the new invoices' total and the closing balance, then
// the outstanding items that make up that balance, each with what is paid of
// it and what is left, the new invoices marked "*"; a settled item is not
// listed.
#include <cmath>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/reports/report_frame.h"
#include "programs/statements/layout.h"
#include "programs/statements/statements.h"

namespace keda::statements {

namespace {

constexpr Field kOtherAccount{35, 2};    // an item's other account (0 or blank: none)
constexpr Field kOtherInvoiced{54, 5};   // what that account invoiced this year
constexpr Field kOtherCustomer{251, 2};  // the customer that account works for

bool onStatement(const Run& run, const std::string& rec) {
  const int kind = trans::kind(rec);
  if (kind < trans::kSettlement || kind > trans::kOpenItem || trans::isSkipped(rec)) return false;
  return run.nextPeriod.empty() || textAt(rec, trans::date) < run.nextPeriod;
}

// The amount columns of a line that is not an open item: a credit in the
// PAYMENT column, anything else in the INVOICE column.
std::string columns(const Statement& st, double a) {
  if (st.run.form.usLayout) return a < 0 ? blanks(11) + amount(-a, 11) : amount(a, 11) + blanks(11);
  return a < 0 ? blanks(10) + amount(-a, 11) : amount(a, 10) + blanks(11);
}

// A new invoice: an open item on the chain that is not a receipt's or
// payment's remainder. What an open-item account owes is its items: the
// brought-forward figure holds only what is not on the chain, so the opening
// balance, the payments and the new invoices add up to the items outstanding.
bool isNewInvoice(const std::string& rec) {
  return trans::kind(rec) == trans::kOpenItem && !trans::isRemainder(rec);
}

// An item with something left to pay (or, a credit, to use). A settled item
// is no longer one of those that make up the balance.
bool outstanding(const Run& run, const std::string& rec) {
  const double left = amountAt(rec, trans::amount) - amountAt(rec, trans::openItem::paid);
  return std::fabs(run.sign * left) > kCent;
}

// After each line: the page check, then Esc and a failed output.
bool carryOn(Statement& st) {
  if (pageDue(st)) changePage(st);
  if (reports::stopRequested(st.run.lib, reports::EscRule::Ends)) st.run.stopped = true;
  return !st.run.stopped;
}

// A line under a customer's item naming the account it was invoiced for.
std::string regardingLine(Statement& st, const std::string& rec) {
  const std::string field = textAt(rec, kOtherAccount);
  if (trimBoth(field).empty()) return "";
  const double other = uint2At(rec, kOtherAccount);
  if (other < 1 || other == st.recno) return "";
  const RecordRead read = readRecord(st.run.lib, "ACCOUNT", static_cast<long>(other));
  if (acct::isMissing(read)) return "";
  const std::string& acc = read.record();
  if (std::fabs(amountAt(acc, kOtherInvoiced) - amountAt(rec, trans::amount)) > kCent) return "";
  if (uint2At(acc, kOtherCustomer) != st.recno) return "";
  return blanks(10) + "Re: " + trimRight(textAt(acc, acct::title));
}

bool printLine(Statement& st, const std::string& rec) {
  Run& run = st.run;
  const bool us = run.form.usLayout;
  const int kind = trans::kind(rec);
  const double a = run.sign * amountAt(rec, trans::amount);
  const std::string date = formatDate(run.ctx, textAt(rec, trans::date));
  const std::string ref = padded(unpackReference(textAt(rec, trans::reference)), 6);
  std::string details, code;
  switch (kind) {
    case trans::kSettlement:
      details = a > 0 ? "PAYMENT." : "RECEIPT.";
      code = "P ";
      break;
    case trans::kJournal:
      details = "JOURNAL.";
      code = a > kCent ? "DR" : "CR";
      break;
    default:
      details = a < 0 ? "CREDIT.." : "INVOICE.";
      code = a < 0 ? "CR" : "I ";
      break;
  }
  const std::string head = us ? " " + date + " " + ref + " " + code : date + " " + details + ref;

  std::string line;
  if (kind == trans::kOpenItem && st.openItem) {
    const double paid = run.sign * amountAt(rec, trans::openItem::paid);
    const double left = a - paid;
    const std::string mark = isNewInvoice(rec) ? "*" : " ";
    st.running += left;
    const bool remit = st.remittance && std::fabs(left) > kCent;
    if (us) {
      line = head + amount(a, 11) + mark + amount(paid, 10) + amount(st.running, 14);
      if (remit) line += blanks(5) + ref + amount(left, 11);
    } else {
      line = head + amount(a, 10) + mark + amount(paid, 10) + amount(left, 11);
      if (remit) line += "   " + ref + amount(left, 11);
    }
  } else {
    st.running += a;
    line = head + columns(st, a) + amount(st.running, us ? 14 : 11);
  }
  emit(st, line);
  if (!carryOn(st)) return false;

  if (kind == trans::kSettlement) {
    const double d = run.sign * amountAt(rec, trans::settlement::discount);
    if (std::fabs(d) > kCent) {
      st.running += d;
      const std::string lead = us ? blanks(18) + "DA" : blanks(10) + "DISCOUNT......";
      emit(st, lead + columns(st, d) + amount(st.running, us ? 14 : 11));
      if (!carryOn(st)) return false;
    }
  }
  if (kind == trans::kOpenItem && st.sales) {
    const std::string re = regardingLine(st, rec);
    if (!re.empty()) {
      emit(st, re);
      if (!carryOn(st)) return false;
    }
  }
  return true;
}

// The open-item summary between the two walks: what the new invoices come
// to and the closing balance they make.
bool printSummary(Statement& st, double newInvoices) {
  if (st.run.form.usLayout) {
    makeRoom(st, 1);
    emit(st, padded(" TOTAL     I  * BELOW", 21) + amount(newInvoices, 10) + blanks(11) +
                 amount(st.closing, 14));
    return carryOn(st);
  }
  makeRoom(st, 7);
  emit(st, "");
  emit(st, blanks(10) + "PLUS NEW INVOICES MARKED * BELOW :");
  emit(st, blanks(10) + "TOTAL VALUE.." + amount(newInvoices, 11));
  emit(st, balanceLine("CLOSING BALANCE", st.closing));
  emit(st, "");
  emit(st, blanks(10) + "MADE UP OF THE FOLLOWING OUTSTANDING ITEMS :", -2);
  return carryOn(st);
}

}  // namespace

void printStatement(Run& run, const std::string& account, double recno, const Figures& figures,
                    const std::vector<Transaction>& chain) {
  Statement st(run, account, recno, figures);
  layOut(st);
  std::vector<const std::string*> items;
  for (const Transaction& t : chain)
    if (onStatement(run, t.record)) items.push_back(&t.record);
  for (const std::string* rec : items)
    if (trans::kind(*rec) != trans::kOpenItem) st.payments = true;

  st.running = figures.broughtForward;
  printHeading(st);
  if (!carryOn(st)) return;
  if (!st.openItem) {
    for (const std::string* rec : items)
      if (!printLine(st, *rec)) return;
    st.closing = st.running;
  } else {
    double newInvoices = 0;
    for (const std::string* rec : items) {
      if (trans::kind(*rec) != trans::kOpenItem) {
        if (!printLine(st, *rec)) return;
      } else if (isNewInvoice(*rec)) {
        newInvoices += run.sign * amountAt(*rec, trans::amount);
      }
    }
    st.closing = st.running + newInvoices;
    if (!printSummary(st, newInvoices)) return;
    // The outstanding items add up to the closing balance from nothing; a
    // settled item adds nothing and is left out.
    st.running = 0;
    for (const std::string* rec : items)
      if (trans::kind(*rec) == trans::kOpenItem && outstanding(run, *rec) && !printLine(st, *rec))
        return;
  }
  printFoot(st);
}

void printRunTotals(Run& run) {
  Library& lib = run.lib;
  ChainContext& ctx = run.ctx;
  const Figures& s = run.totals.sums;
  const auto& l = run.ageLabels;
  ctx.printedLines = 0;
  ctx.reportWidth = 80;
  reportOutput(lib, reports::businessName(ctx), 62);
  reportOutput(lib, "STATEMENT TOTALS", 62);
  reportOutput(lib, "", -1);
  reportOutput(lib, "END HEADING", 0);
  reportOutput(lib, blanks(10) + trimBoth(choiceText(run)), -2);
  reportOutput(lib, blanks(10) + "STATEMENTS PRINTED" + numberText(run.totals.statements), -2);
  reportOutput(lib, balanceLine("TOTAL BALANCE", s.total()), -1);
  reportOutput(lib, balanceLine("CURRENT", s.current), -1);
  for (size_t b = 0; b < 3; ++b) reportOutput(lib, balanceLine(l[b] + " DAY", s.aged[b]), -1);
  reportOutput(lib, balanceLine("BROUGHT FORWARD", s.broughtForward), -1);
}

}  // namespace keda::statements
