// KEDAPOST's main line: the Job Cards exception, the screen, the run of
// postings (every non-zero total of every column, kind and period to its
// account), the SYSTEM, TMAP and POST records, the one commit, the key wait
// and the chain on; the error exit.
#include "programs/postings/kedapost.h"

#include <cmath>

#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/period.h"
#include "frame/records/post.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"

namespace keda {

namespace {

constexpr const char* kSpaceFull = "Neglected .... Transaction Space is full";
constexpr const char* kDescription = "AUTOMATIC POSTING  ";
constexpr int kPostedColumns = 4;  // Purchases, Sales, Ledger, Inventory
constexpr int kPurchasesColumn = kPurchases - 1;
constexpr int kFirstRow = 8;
constexpr int kLastRow = 21;
constexpr int kTitleColumn = 14;
constexpr int kMissingColumn = 20;
constexpr int kAmountColumn[2] = {44, 56};  // this month, next month
constexpr int kInside = 1000;               // colour 10

struct Run {
  ChainContext& ctx;
  Library& lib;
  int columns = kPostedColumns;
  int row = kFirstRow;
  std::string today;
  std::string thisPeriod;
  std::string nextPeriod;
  std::string reference;
};

bool isZero(double a) { return std::fabs(a) < kCent; }

double& total(ChainContext& ctx, int k, int p, int c) {
  return ctx.postingTotals.at(static_cast<size_t>(post::entry(k, p, c)));
}

void drawPostingsScreen(Library& lib) {
  clearMessages(lib);  // what the main program asked is answered
  drawFrame(lib, 5, 22, 12, 68, 0);
  fillBox(lib, kInside + 6, 21, 13, 67);
  printAt(lib, "Automatic Postings            This Month  Next Month", kInside + 6, 14);
  printAt(lib, std::string(55, '\xc4'), kInside + 7, 13);
  showKeyBar(lib, "*|*|*|*|*|*|*|*|*|*|");
  refreshScreen(lib);
}

// The posting transaction: a journal line on the Ledger account, dated today
// for this month (the last day of it once a next period has begun) and with
// the start of the next period for next month.
std::string postingTransaction(const Run& r, double account, int period, double amount) {
  std::string t(trans::kRecordLength, ' ');
  t[0] = trans::typeCode(trans::kJournal);
  t[1] = trans::bookCode(kLedger);
  setUInt2(t, trans::account, account);
  setUInt2(t, trans::next, 0);
  setText(t, trans::date, period == 0 ? r.thisPeriod : r.nextPeriod);
  setText(t, trans::reference, r.reference);
  setAmount(t, trans::amount, amount);
  setText(t, trans::cash::description, kDescription);
  setText(t, trans::cash::endMark, std::string(1, kFlagOn));
  return t;
}

// The account a total goes to, read as the Books hold it now; empty when
// there is no Ledger account to take it.
std::string postingAccount(Run& r, double n) {
  if (n < 1) return "";
  const RecordRead read = readRecord(r.lib, "ACCOUNT", static_cast<long>(n), 12);
  if (acct::isMissing(read) || smallAt(read.record(), acct::book) != kLedger) return "";
  return read.record();
}

void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

void showMissing(Run& r, int p, double a) {
  printAt(r.lib, "MISSING POSTING", kInside + r.row, kMissingColumn);
  printAt(r.lib, formatNumber(a, 11, 2), kInside + r.row, kAmountColumn[p]);
}

enum class Posted { Done, Missing, Failed };

// One total to its account: the transaction stored and linked, the account's
// actual figures moved, the account written and the total cleared.
Posted postTotal(Run& r, int k, int p, int c) {
  double& a = total(r.ctx, k, p, c);
  const double amount = roundCents(a);
  const double n = postingAccountFor(r.ctx.bookRecords, k, c);
  std::string account = postingAccount(r, n);
  if (account.empty()) {
    showMissing(r, p, amount);
    return Posted::Missing;
  }
  printAt(r.lib, fitText(textAt(account, acct::title), 28), kInside + r.row, kTitleColumn);
  TransStoreOptions options;
  options.fullMessage = kSpaceFull;
  const StoredTransaction stored =
      storeNewTransaction(r.lib, postingTransaction(r, n, p, amount), account, options);
  if (stored.result == TransStore::Full) {
    showMissing(r, p, amount);
    return Posted::Missing;
  }
  if (stored.result != TransStore::Stored) return Posted::Failed;
  if (p == 0) {
    addAmount(account, ledger::actualThisMonth, amount);
    addAmount(account, ledger::actualThisYear, amount);
  } else {
    addAmount(account, ledger::actualNextMonth, amount);
  }
  if (writeRecord(r.lib, "ACCOUNT", static_cast<long>(n), 1, account) != StoreStatus::Okay)
    return Posted::Failed;
  a = 0;
  printAt(r.lib, formatNumber(amount, 11, 2), kInside + r.row, kAmountColumn[p]);
  return Posted::Done;
}

// Every total of the columns handled; false on a failure that gives the run up.
bool postAll(Run& r) {
  for (int c = 0; c < r.columns; ++c)
    for (int k = 0; k < post::kKinds; ++k) {
      bool shown = false;
      for (int p = 0; p < 2; ++p) {
        if (isZero(total(r.ctx, k, p, c))) continue;
        if (postTotal(r, k, p, c) == Posted::Failed) return false;
        shown = true;
      }
      // More lines than the box holds start again at its top.
      if (shown && ++r.row > kLastRow) r.row = kFirstRow;
    }
  return true;
}

bool anyLeft(Run& r) {
  for (int c = 0; c < r.columns; ++c)
    for (int k = 0; k < post::kKinds; ++k)
      for (int p = 0; p < 2; ++p)
        if (!isZero(total(r.ctx, k, p, c))) return true;
  return false;
}

// The run's records after the postings: SYSTEM (no update in progress, the
// map record held, the counter, and postings pending only while a total still
// waits), the held map record, and the POST records of the columns handled,
// which keep exactly the totals that were not posted.
bool storeRunRecords(Run& r) {
  ChainContext& ctx = r.ctx;
  endUpdate(ctx);
  noteTransactionMap(ctx);
  setFlag(ctx.systemRecord, sys::postingsPending, anyLeft(r));
  if (!writeSystemRecord(r.lib) || !writeHeldTransactionMap(r.lib)) return false;
  for (int c = 0; c < r.columns; ++c)
    for (int p = 0; p < 2; ++p)
      if (!writePostRecord(r.lib, p, c)) return false;
  return true;
}

// Nothing of the run stays; the failure mark goes on the SYSTEM record and the
// loader takes over, which reads the Books again and goes back to the main
// program.
void errorExit(Run& r, Operation& op) {
  const std::string message = op.failureMessage();
  op.rollback();
  setFlag(r.ctx.systemRecord, sys::storeFailed, true);
  if (writeSystemRecord(r.lib)) (void)closeSection(r.lib, "SYSTEM");
  clearMessages(r.lib);
  showMessage(r.lib, message);
  r.ctx.nextProgram = "KEDALOAD";
  if (fileExists(r.lib, "KEDALOAD.EXE") > 0) r.lib.loaderPhase = LoaderPhase::AfterFault;
}

}  // namespace

std::string KEDAPOST(ChainContext& ctx, Library& lib) {
  // Leaving the Job Cards posts nothing, unless for the transaction log.
  if (ctx.currentBook == kJobCards && ctx.nextProgram != "KEDATLOG") {
    ctx.currentBook = 0;
    return chainTo(lib, "KEDAMENU");
  }
  if (ctx.nextProgram.empty()) ctx.nextProgram = "KEDAMENU";
  drawPostingsScreen(lib);

  Run r{ctx, lib, kPostedColumns, kFirstRow, "", "", "", ""};
  if (ctx.jobCardsEnabled != kFalse) r.columns = post::kColumns;
  r.today = textAt(ctx.systemRecord, sys::workingDate);
  r.thisPeriod = currentPeriodDate(ctx);
  r.nextPeriod = textAt(ctx.systemRecord, sys::nextPeriodStart);
  if (trimBoth(r.nextPeriod).empty()) r.nextPeriod = r.today;
  r.reference = "  " + textAt(ctx.systemRecord, sys::nextLogPage);

  {
    Operation op(lib, Operation::Postings);
    if (!beginUpdate(lib) || !postAll(r) || !storeRunRecords(r)) {
      errorExit(r, op);
    } else if (!op.commit()) {
      return storeFailure(lib, op);
    }
  }

  if (closeAllSections(lib) != StoreStatus::Okay) return storeFailure(lib);
  beep(lib);
  printAt(lib, "Press any Key when ready to Proceed", 2, 23);
  readKey(lib, -1);
  while (fileExists(lib, ctx.nextProgram + ".EXE") <= 0) {
    beep(lib);
    clearMessages(lib);
    printAt(lib, "Insert the Start Up Disk and Press any Key when Ready", 2, 13);
    readKey(lib, -1);
  }
  return chainTo(lib, ctx.nextProgram);
}

}  // namespace keda
