// Storing a cash-journal entry: the items it settled, its unallocated
// remainder, its own transaction linked to the account's chain, the account,
// the sales tax analysis under cash accounting, the posting totals and their
// POST records, and the SYSTEM record with the journal's imbalance - all in one
// operation.
//
// Double entry: the control account of a customer or supplier takes what the
// entry applied to the account, the discount account the discount, and the
// bank the money that moved (the applied amount less the discount); a Ledger
// entry's other side is the bank too. A journal line has no bank side: its
// other lines balance it (the main program shows what the journal needs).
// Under cash accounting the tax an entry settles moves from the account of tax
// invoiced but not yet received (or paid) to the tax account, in the Book's
// own column, as the invoice put it there.
#include <cctype>
#include <cmath>
#include <string>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/analysis.h"
#include "frame/records/field.h"
#include "frame/records/journal.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

namespace {

constexpr int kBankColumn = kLedger - 1;
constexpr int kControlKind = 0;
constexpr int kTaxKind = 1;
constexpr int kDiscountKind = 2;
constexpr int kCashTaxKind = 3;

void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

// The tax settled, by tax code, in the tax analysis: in Sales as tax
// received, in Purchases as tax paid, signed as an invoice adds its tax there.
bool analyseCashTax(Entry& e) {
  ChainContext& ctx = e.ctx;
  for (int code = 1; code <= kTaxCodes; ++code) {
    const double moved = e.taxByCode.at(static_cast<size_t>(code));
    if (std::fabs(moved) < 0.005) continue;
    const int element = analysis::taxCodeElement(code);
    if (static_cast<size_t>(element) >= ctx.analysisTable.size()) return false;
    std::string& rec = ctx.analysisTable[static_cast<size_t>(element)];
    if (e.book == kSales)
      addAmount(rec, analysis::tax::amountA, -moved);
    else
      addAmount(rec, analysis::tax::amountB, moved);
    if (writeRecord(e.lib, "ANALYSIS", analysis::recordOfElement(element), 1, rec) !=
        StoreStatus::Okay)
      return false;
  }
  return true;
}

// The posting totals of the entry; true when any changed.
bool addPostings(Entry& e, int p) {
  ChainContext& ctx = e.ctx;
  bool posted = false;
  if (e.trader()) {
    const int c = e.book - 1;
    addPosting(ctx, kControlKind, p, c, e.totalApplied);
    addPosting(ctx, kDiscountKind, p, c, -e.discount);
    if (e.cashAccounting) {
      addPosting(ctx, kCashTaxKind, p, c, -e.cashTax);
      addPosting(ctx, kTaxKind, p, c, e.cashTax);
    }
    posted = true;
  }
  if (!e.journal()) {
    addPosting(ctx, kControlKind, p, kBankColumn, -e.totalApplied + e.discount);
    posted = true;
  }
  return posted;
}

}  // namespace

Stored storeEntry(Entry& e) {
  Library& lib = e.lib;
  if (!beginUpdate(lib)) return Stored::Failed;

  for (const Item& item : e.items)
    if (item.offset && !rewriteTransaction(lib, item.number, item.record)) return Stored::Failed;

  for (const std::string* rec : {&e.remainderRecord, &e.transactionRecord}) {
    if (rec->empty()) continue;
    const TransStore stored = storeNewTransaction(lib, *rec, e.account).result;
    if (stored == TransStore::Full) return Stored::SpaceFull;
    if (stored != TransStore::Stored) return Stored::Failed;
  }
  if (writeRecord(lib, "ACCOUNT", static_cast<long>(e.accountNo), 1, e.account) !=
      StoreStatus::Okay)
    return Stored::Failed;
  if (e.cashAccounting && e.trader() && !analyseCashTax(e)) return Stored::Failed;

  const int p = e.nextPeriod ? 1 : 0;
  if (addPostings(e, p)) {
    for (int c = 0; c <= kBankColumn; ++c)
      if (!writePostRecord(lib, p, c)) return Stored::Failed;
    markPostingsPending(e.ctx);
  }

  // The journal's imbalance goes with the line, in the SYSTEM record below.
  if (e.journal()) addJournalLine(e.ctx, e.totalApplied);
  endUpdate(e.ctx);
  noteTransactionMap(e.ctx);
  if (!writeHeldTransactionMap(lib) || !writeSystemRecord(lib)) return Stored::Failed;
  return Stored::Yes;
}

std::string incrementReference(const std::string& reference) {
  size_t start = reference.size();
  while (start > 0 && (std::isdigit(static_cast<unsigned char>(reference[start - 1])) ||
                       reference[start - 1] == ' '))
    --start;
  const std::string tail = reference.substr(start);
  std::string digits;
  for (char c : tail)
    if (c != ' ') digits += c;
  // Long runs of digits are counted on as text, so that no number overflows.
  std::string number = digits.empty() ? "0" : digits;
  int i = static_cast<int>(number.size()) - 1;
  while (i >= 0 && number[static_cast<size_t>(i)] == '9') number[static_cast<size_t>(i--)] = '0';
  if (i < 0)
    number.insert(number.begin(), '1');
  else
    ++number[static_cast<size_t>(i)];
  const size_t first = number.find_first_not_of('0');
  number = first == std::string::npos ? "0" : number.substr(first);
  if (number.size() < tail.size()) number.insert(0, tail.size() - number.size(), '0');
  return reference.substr(0, start) + number;
}

void rememberEntry(Entry& e) {
  ChainContext& ctx = e.ctx;
  if (e.journal() || e.entryReference == "-") {
    ctx.lastReference = e.entryReference;
    return;
  }
  const std::string next = incrementReference(e.entryReference);
  if (e.action == Action::Payment)
    ctx.lastChequeNumber = next;
  else
    ctx.lastReference = next;
}

}  // namespace keda::cashjournal
