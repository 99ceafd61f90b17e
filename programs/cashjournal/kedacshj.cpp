// KEDACSHJ's main line: the action and its signs, the start-up (the account,
// the month check, the balances, the outstanding items), the reference and
// date questions, the entry mode of the account, and then the one operation
// that stores the entry; the cheque of a stored payment; the way out and the
// error exit.
//
// The questions step back as the user presses Restart: the date goes back to
// the reference, and the reference (or a Restart inside an entry mode) leaves
// the program with nothing recorded.
#include "programs/cashjournal/kedacshj.h"

#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/book.h"
#include "frame/records/bookmonth.h"
#include "frame/records/field.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda {

namespace {

using namespace cashjournal;

// The action, its signs and the age labels of the Book.
void beginEntry(Entry& e) {
  ChainContext& ctx = e.ctx;
  e.book = ctx.currentBook;
  const int code = ctx.actionCode;
  const bool offered = (code == 1 && (e.book == kSales || e.book == kLedger)) ||
                       ((code == 2 || code == 4) && (e.book == kPurchases || e.book == kLedger)) ||
                       (code == 3 && e.book >= kPurchases && e.book <= kLedger);
  if (!offered)
    throw ProgramFault(kIllegalFunctionCall, "a cash entry with action code " +
                                                 std::to_string(code) + " on Book " +
                                                 std::to_string(e.book));
  e.chequeMode = code == 4;
  e.action = code == 1 ? Action::Receipt : code == 3 ? Action::Journal : Action::Payment;
  e.sign = e.action == Action::Receipt ? -1 : 1;
  e.signWord = e.sign < 0 ? "Credited" : "Debited";
  e.bookSign = e.book == kPurchases ? -1 : 1;
  e.weekly = agesWeekly(ctx, e.book);
  e.ageLabels = e.weekly ? std::array<std::string, 3>{" 7 Day", "14 Day", "21 Day"}
                         : std::array<std::string, 3>{"30 Day", "60 Day", "90 Day"};
  e.cashAccounting =
      ctx.country == "UK" && textAt(ctx.systemRecord, sys::cashAccounting) == "CASH ACCOUNTING";
  e.accountNo = ctx.selectedAccount;
  e.today = textAt(ctx.systemRecord, sys::workingDate);
  e.capacity = uint2At(ctx.systemRecord, sys::transactionCapacity);
  e.entryDate = e.today;
}

bool readAccount(Entry& e) {
  if (e.accountNo < 1) return false;
  const RecordRead read = readRecord(e.lib, "ACCOUNT", static_cast<long>(e.accountNo), 1);
  const size_t length = static_cast<size_t>(e.trader() ? acct::kTraderLength : acct::kRecordLength);
  if (acct::isMissing(read) || read.record().size() < length ||
      smallAt(read.record(), acct::book) != e.book)
    return false;
  const std::string& rec = read.record();
  e.account = rec;
  return true;
}

// The account's balance: by age for customers and suppliers, the year's
// actual figure for a Ledger account.
void takeBalances(Entry& e) {
  if (e.trader()) {
    e.buckets[0].balance = amountAt(e.account, trader::nextPeriodBalance(e.book));
    e.accountBalance = 0;
    for (int b = 1; b <= 4; ++b) {
      e.buckets.at(static_cast<size_t>(b)).balance = amountAt(e.account, trader::ageBucket(b - 1));
      e.accountBalance += e.buckets.at(static_cast<size_t>(b)).balance;
    }
  } else {
    e.accountBalance = amountAt(e.account, ledger::actualThisYear);
  }
  showBalances(e);
}

std::string referencePrompt(const Entry& e) {
  if (e.journal()) return "F00006REFERENCE ";
  if (e.action == Action::Receipt) return "F00006Receipt No";
  return e.ctx.country == "US" ? "F00006Check No. " : "F00006Cheque No.";
}

enum class Step { Reference, Date, Done, Leave };

Step askReference(Entry& e) {
  const std::string& proposal =
      e.action == Action::Payment ? e.ctx.lastChequeNumber : e.ctx.lastReference;
  const std::string answer = inputField(e.lib, referencePrompt(e), proposal);
  if (answer == "RESTART") return Step::Leave;
  e.entryReference = answer;
  showReference(e);
  return Step::Date;
}

Step askDate(Entry& e) {
  const std::string start = textAt(e.ctx.systemRecord, sys::nextPeriodStart);
  for (;;) {
    const std::string answer =
        inputField(e.lib, "D00006Transaction Date", typedTextOfDate(e.today));
    if (answer == "RESTART") return Step::Reference;
    const std::string code = dateCodeOfTyped(answer);
    // Date codes compare as the dates do: year, month, day.
    if (code > e.today) {
      tell(e, "Transactions dated beyond Today's Date are not allowed.");
      continue;
    }
    const bool next = start != kNoDate && code >= start;
    if (next && e.journal()) {
      tell(e, "Journals are not allowed in the Next Period until the Current Period is ended");
      continue;
    }
    clearMessageRow(e.lib);
    e.nextPeriod = next;
    e.entryDate = code;
    showDate(e);
    return Step::Done;
  }
}

bool askReferenceAndDate(Entry& e) {
  Step step = Step::Reference;
  for (;;) {
    switch (step) {
      case Step::Reference: step = askReference(e); break;
      case Step::Date: step = askDate(e); break;
      case Step::Done: return true;
      case Step::Leave: return false;
    }
  }
}

Mode makeEntry(Entry& e) {
  if (!e.trader()) return ledgerEntry(e);
  return e.openItemMode ? openItemAllocation(e) : balanceForwardEntry(e);
}

// ---- The way out ---------------------------------------------------------------

std::string leave(Library& lib) {
  clearMessages(lib);
  printAt(lib, " Wait Please ", 2, 33);
  refreshScreen(lib);
  return chainTo(lib, "KEDAMENU");
}

// Nothing of the entry stays; then the failure mark of the SYSTEM record is
// set and stored.
std::string errorExit(Entry& e, Operation* op, bool spaceFull) {
  // A full space has its message on the message row already.
  if (!markStoreFailed(e.lib, op, spaceFull))
    return op ? storeFailure(e.lib, *op) : storeFailure(e.lib);
  return leave(e.lib);
}

}  // namespace

std::string KEDACSHJ(ChainContext& ctx, Library& lib) {
  Entry e(ctx, lib);
  beginEntry(e);
  showKeyBar(lib, "");
  if (!readAccount(e)) return errorExit(e, nullptr, false);
  e.openItemMode = e.trader() && flagAt(e.account, trader::openItem);
  e.labelColumn = e.openItemMode ? 3 : 20;
  e.valueColumn = e.labelColumn + 13;
  if (e.openItemMode) drawItemWindow(e);
  drawEntryBox(e);

  switch (confirmBookMonth(lib, e.book)) {
    case BookMonth::Current:
    case BookMonth::Confirmed: break;
    case BookMonth::Declined: return leave(lib);
    case BookMonth::Failed: return errorExit(e, nullptr, false);
  }
  showTitle(e);
  takeBalances(e);
  if (e.openItemMode && collectOutstandingItems(e) == ItemList::Broken) {
    tell(e, "Transactions may be missing ... Please print a History");
    return leave(lib);
  }

  if (!askReferenceAndDate(e)) return leave(lib);
  switch (makeEntry(e)) {
    case Mode::Done: break;
    case Mode::Restart: return leave(lib);
  }

  clearMessages(lib);
  printAt(lib, " Storing Data ", 2, 33);
  refreshScreen(lib);
  Operation op(lib, e.action == Action::Receipt   ? Operation::Receipt
                    : e.action == Action::Journal ? Operation::Journal
                                                  : Operation::Payment);
  switch (storeEntry(e)) {
    case Stored::Yes: break;
    case Stored::SpaceFull: return errorExit(e, &op, true);
    case Stored::Failed: return errorExit(e, &op, false);
  }
  if (!op.commit()) return storeFailure(lib, op);
  rememberEntry(e);
  if (e.chequeMode) printEntryCheque(e);
  return leave(lib);
}

}  // namespace keda
