// The Ledger entry (a description or, for a cheque, the payee, and the
// amount) and the finishing step of a customer's or supplier's entry: the
// entry's own transaction, the amounts moved into the account's age buckets,
// and the last receipt or payment.
#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/records/account.h"
#include "frame/records/field.h"
#include "frame/records/trans.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

namespace {

void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

std::string transactionHead(const Entry& e, int kind) {
  std::string rec(trans::kRecordLength, ' ');
  rec[0] = trans::typeCode(kind);
  rec[1] = trans::bookCode(e.book);
  setUInt2(rec, trans::account, e.accountNo);
  setUInt2(rec, trans::next, 0);
  setText(rec, trans::date, e.entryDate);
  setText(rec, trans::reference, packReference(e.entryReference));
  return rec;
}

// The description of the entry, or the payee of its cheque. False on Restart.
bool askDescription(Entry& e) {
  if (e.chequeMode) {
    const std::string answer = inputField(e.lib, "A00028Pay to the order of", "");
    if (answer == "RESTART") return false;
    e.payee = fitText(answer, 28);
    e.description = e.payee.substr(0, 19);
  } else {
    const std::string answer =
        inputField(e.lib, "A00019Transaction Description", e.ctx.lastDescription);
    if (answer == "RESTART") return false;
    e.ctx.lastDescription = answer;
    e.description = fitText(answer, 19);
  }
  showDetails(e, e.description);
  return true;
}

}  // namespace

Mode ledgerEntry(Entry& e) {
  double amount = 0;
  for (;;) {
    if (!askDescription(e)) return Mode::Restart;
    const std::string answer = inputField(e.lib, "R99999Transaction Amount", "");
    if (answer == "RESTART") continue;  // back to the description
    amount = roundCents(e.sign * numberOf(answer));
    break;
  }
  e.accountBalance += amount;
  showTotalRow(e, amount);

  if (e.nextPeriod) {
    addAmount(e.account, ledger::actualNextMonth, amount);
  } else {
    addAmount(e.account, ledger::actualThisMonth, amount);
    addAmount(e.account, ledger::actualThisYear, amount);
  }
  std::string rec = transactionHead(e, e.journal() ? trans::kJournal : trans::kCashEntry);
  setAmount(rec, trans::amount, amount);
  setText(rec, trans::cash::description, e.description);
  setText(rec, trans::cash::endMark, std::string(1, kFlagOff));
  e.transactionRecord = rec;
  e.totalApplied = amount;
  return Mode::Done;
}

void finishEntry(Entry& e) {
  e.totalApplied = roundCents(e.totalApplied);
  e.discount = roundCents(e.discount);
  e.cashTax = roundCents(e.cashTax);
  std::string rec = transactionHead(e, e.journal() ? trans::kJournal : trans::kSettlement);
  setAmount(rec, trans::amount, e.totalApplied - e.discount);
  setAmount(rec, trans::settlement::secondAmount, 0);
  setAmount(rec, trans::settlement::discount, e.discount);
  setAmount(rec, trans::settlement::cashTax, e.cashTax);
  setAmount(rec, trans::settlement::lastAmount, 0);
  e.transactionRecord = rec;

  addAmount(e.account, trader::nextPeriodBalance(e.book), e.buckets[0].allocated);
  for (int b = 1; b <= 4; ++b)
    addAmount(e.account, trader::ageBucket(b - 1), e.buckets.at(static_cast<size_t>(b)).allocated);
  if (e.journal()) return;
  // The last receipt or payment, as the account's card shows it: positive.
  setAmount(e.account, trader::lastPaymentAmount, e.sign * e.totalApplied - e.sign * e.discount);
  setText(e.account, trader::lastPaymentDate, e.entryDate);
}

}  // namespace keda::cashjournal
