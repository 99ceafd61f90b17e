// Test support: accounts and transactions added through the shared procedures.
#include "tests/support/books.h"

#include <stdexcept>

#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/accounts.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/pagelines.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"

namespace keda::test {

namespace {

// Builds account and transaction texts field by field and writes them through the record layer,
// throwing as soon as a step fails. addAccount gives the record number that addTransaction and
// addEntry take, and addEntry calls addTransaction before it moves balances and posting totals.
// Besides the stored records, they work on the context held by the System's library, such as the
// SYSTEM record and the Book records, so the two must stay in step. Each adding function commits
// its own work.
std::string blankAccount(int book) {
  std::string a(static_cast<size_t>(126 * acct::recordsFor(book)), ' ');
  // Every amount field of every Book starts at zero (not five 27s, which read -1,
  // nor blanks): the figures from 49 on, and a supplier's or customer's
  // balance brought forward and next period's balance.
  for (int pos = 49; pos + 4 <= 83; pos += 5) setAmount(a, Field{pos, 5}, 0);
  if (book == kPurchases || book == kSales) {
    setAmount(a, trader::broughtForward, 0);
    setAmount(a, trader::nextPeriodBalance(book), 0);
  }
  setSmall(a, acct::book, book);
  setUInt2(a, acct::firstTransaction, 0);
  setUInt2(a, acct::lastTransaction, 0);
  return a;
}

// Turns a failed step into an exception, so the later steps of the caller, its commit among them,
// do not run.
void need(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test books: ") + what);
}

}  // namespace

void labelSection(System& sys, int book, int section, const std::string& label) {
  Library& lib = sys.h.lib;
  // Book 2, section 1 gives 34 + 1 + 62 = element 97, stored as ANALYSIS record 98 because the
  // records are numbered one above the elements.
  size_t element = static_cast<size_t>(17 * book + section + 62);
  if (lib.ctx.analysisTable.size() <= element) lib.ctx.analysisTable.resize(element + 1);
  std::string rec = fitText(label, 10);
  lib.ctx.analysisTable[element] = rec;
  need(writeRecord(lib, "ANALYSIS", static_cast<long>(element) + 1, 1, rec) == StoreStatus::Okay,
       "label");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
}

double addAccount(System& sys, const NewAccount& a) {
  Library& lib = sys.h.lib;
  const int n = acct::recordsFor(a.book);
  PendingCounts pending;
  Allocation where = allocateAccount(lib, pending.amap, n);
  need(where.result == AllocationResult::Found, "no room for an account");
  need(markAccountRecords(lib, pending, where.recno, n), "AMAP");

  std::string rec = blankAccount(a.book);
  setText(rec, acct::number, a.number);
  setText(rec, acct::title, a.title);
  setUInt2(rec, acct::positionCode, acct::positionCodeOf(a.section, a.page, a.line));
  // Runs after the standard fields, so it may override them; the page line below is still made
  // from the number, title and position in a.
  if (a.fill) a.fill(rec);
  need(writeRecord(lib, "ACCOUNT", static_cast<long>(where.recno), 3, rec) == StoreStatus::Okay,
       "account");

  std::string line =
      makePageLine(lib, a.book, a.section, a.page, a.line, a.number, a.title, where.recno);
  need(insertPageLine(lib, line) > 0, "page line");  // the directory follows
  // A reference, so the count rises in the context's own record and not in a copy.
  std::string& bookRec = lib.ctx.bookRecords[static_cast<size_t>(a.book)];
  setInt2(bookRec, book::accountCount, int2At(bookRec, book::accountCount) + 1);
  need(writePendingCounts(lib, pending), "pending counts");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
  return where.recno;
}

long addTransaction(System& sys, double recno, int kind, const std::string& date,
                    const std::string& reference, double amount,
                    std::function<void(std::string&)> fill) {
  Library& lib = sys.h.lib;
  std::string account = readAccount(sys, recno);
  std::string t(trans::kRecordLength, ' ');
  setSmall(t, trans::type, kind);
  // The Book is stored as its number + 26 (Purchases 27).
  setText(t, trans::book, std::string(1, static_cast<char>(smallAt(account, acct::book) + 26)));
  setUInt2(t, trans::account, recno);
  setText(t, trans::date, date);
  setText(t, trans::reference, packReference(reference));
  setAmount(t, trans::amount, amount);
  if (fill) fill(t);
  StoredTransaction s = storeNewTransaction(lib, t, account);
  need(s.result == TransStore::Stored, "transaction");
  need(writeRecord(lib, "ACCOUNT", static_cast<long>(recno), 3, account) == StoreStatus::Okay,
       "account");
  need(writeHeldTransactionMap(lib), "map");
  need(writeRecord(lib, "SYSTEM", 0, 2, lib.ctx.systemRecord) == StoreStatus::Okay, "system");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
  return s.number;
}

long addEntry(System& sys, double recno, int kind, const std::string& date,
              const std::string& reference, double amount, std::function<void(std::string&)> fill,
              double discount) {
  Library& lib = sys.h.lib;
  ChainContext& ctx = lib.ctx;
  const long n = addTransaction(sys, recno, kind, date, reference, amount, std::move(fill));
  // Read again because addTransaction has rewritten the account; writing back an older copy would
  // undo that.
  std::string account = readAccount(sys, recno);
  const int bookNo = smallAt(account, acct::book);
  const std::string start = textAt(ctx.systemRecord, sys::nextPeriodStart);
  // Dates are compared as text: an entry dated on the start day itself already belongs to the next
  // period, and with no start date set everything falls in period 0.
  const int period = start != kNoDate && start <= date ? 1 : 0;
  const double moved = amount + discount;
  auto add = [&](Field f) { setAmount(account, f, roundCents(amountAt(account, f) + moved)); };
  if (bookNo == kLedger) {
    if (period == 1) {
      add(ledger::actualNextMonth);
    } else {
      add(ledger::actualThisMonth);
      add(ledger::actualThisYear);
    }
  } else if (bookNo == kPurchases || bookNo == kSales) {
    add(period == 1 ? trader::nextPeriodBalance(bookNo) : trader::balanceCurrent);
    // Posting totals are indexed from 0, so Purchases, Book 1, uses index 0.
    addPosting(ctx, 0, period, bookNo - 1, moved);
    need(writePostRecord(lib, period, bookNo - 1), "POST");
  } else {
    throw std::runtime_error("test books: an entry on an account that keeps no balance");
  }
  // The opposite side: for a customer, an amount of 100 with a discount of 5 adds 105 to the
  // balance and to the control posting and takes 105 off here, so the two postings cancel.
  addPosting(ctx, 0, period, kLedger - 1, -moved);
  need(writePostRecord(lib, period, kLedger - 1), "POST");
  need(writeRecord(lib, "ACCOUNT", static_cast<long>(recno), 3, account) == StoreStatus::Okay,
       "account");
  need(lib.store->commit() == StoreStatus::Okay, "commit");
  return n;
}

// Answers a copy, so changes to it count only once the caller writes it back.
std::string readAccount(System& sys, double recno) {
  Library& lib = sys.h.lib;
  std::string rec = readRecord(lib, "ACCOUNT", static_cast<long>(recno)).record();
  return rec;
}

}  // namespace keda::test
