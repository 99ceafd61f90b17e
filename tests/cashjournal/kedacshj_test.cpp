// The cash journal (KEDACSHJ) on the trading company's Books, started as the
// main program starts it and worked by a key script: receipts and payments
// offset against outstanding items (by hand, automatically, with a remainder
// and a discount), balance-forward ageing by hand and automatically, Ledger
// receipts and journals, the next period, the questions' rules and Restart,
// a broken chain, and failures that leave the Books as they were. Each stored
// entry is checked in what it wrote - the items, the entry's transaction, the
// account's buckets, the POST records, SYSTEM - and by a clean check of the
// Books, double entry included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/journal.h"
#include "frame/records/system.h"
#include "programs/cashjournal/cashjournal.h"
#include "tests/cashjournal/cash_books.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

using test::AgedCustomer;
using test::CashBooks;
using test::CashRun;
using test::outstandingOf;

const std::string kToday = DateCode(26, 6, 15);
constexpr int kReceipt = 1, kPayment = 2, kJournal = 3;
constexpr int kBankColumn = 2;

double inUse(CashBooks& b) { return uint2At(b.storedSystem(), sys::transactionsInUse); }

// ---- Open items --------------------------------------------------------------------

struct TwoInvoices : CashBooks {
  TwoInvoices() {
    first = document(customer, 100, 10);  // 110.00
    second = document(customer, 50, 5);   // 55.00
  }
  long first = 0, second = 0;
};

TEST(OpenItemReceipt, OffsetByHandPaysTheItemsAndStoresTheReceipt) {
  TwoInvoices b;
  const double before = inUse(b);
  const double debtorsBefore = b.pending(0, 0, 1);
  CashRun r;
  // The first item is paid as proposed, the second in part.
  b.cash(r, kSales, b.customer, kReceipt,
         "\"R100\" Enter Enter \"150\" Enter F8 Enter F8 \"40\" Enter F10 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");

  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.first)), 0);
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.second)), 15);
  const std::string rec = b.lastTransaction(b.customer);
  EXPECT_EQ(trans::typeNumber(rec), trans::kSettlement);
  EXPECT_EQ(trans::bookOf(rec), kSales);
  EXPECT_EQ(uint2At(rec, trans::account), b.customer);
  EXPECT_EQ(textAt(rec, trans::date), kToday);
  EXPECT_EQ(unpackReference(textAt(rec, trans::reference)), "R100");
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::amount), -150);
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::settlement::discount), 0);
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::settlement::cashTax), 0);

  const std::string a = b.account(b.customer);
  EXPECT_DOUBLE_EQ(amountAt(a, trader::balanceCurrent), 15);
  EXPECT_DOUBLE_EQ(amountAt(a, trader::lastPaymentAmount), 150);
  EXPECT_EQ(textAt(a, trader::lastPaymentDate), kToday);
  // The control account loses what the bank gains.
  EXPECT_DOUBLE_EQ(b.pending(0, 0, 1), debtorsBefore - 150);
  EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), 150);
  EXPECT_EQ(inUse(b), before + 1);
  EXPECT_TRUE(flagAt(b.storedSystem(), sys::postingsPending));
  EXPECT_FALSE(flagAt(b.storedSystem(), sys::updateInProgress));
  // The next receipt proposes the next number.
  EXPECT_EQ(b.ctx.lastReference, "R101");
  EXPECT_EQ(b.problems(), "");
}

TEST(OpenItemReceipt, AutoPaysTheOldestFirstAndKeepsTheRestAsAnOpenItem) {
  TwoInvoices b;
  const double before = inUse(b);
  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt, "\"R7\" Enter Enter \"200\" Enter F7 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.first)), 0);
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.second)), 0);

  // The chain ends with the remainder and then the receipt itself.
  const std::string receipt = b.lastTransaction(b.customer);
  EXPECT_DOUBLE_EQ(amountAt(receipt, trans::amount), -200);
  long remainder = 0;
  walkChain(b.lib, b.account(b.customer), b.customer, [&](long t, const std::string& rec) {
    if (trans::isRemainder(rec)) remainder = t;
    return true;
  });
  ASSERT_NE(remainder, 0);
  const std::string prev = b.transaction(remainder);
  EXPECT_EQ(trans::typeNumber(prev), trans::kRemainderType);
  EXPECT_DOUBLE_EQ(amountAt(prev, trans::amount), -35);
  EXPECT_DOUBLE_EQ(amountAt(prev, trans::openItem::paid), 0);
  EXPECT_EQ(textAt(prev, trans::openItem::remainderMark), "PREV");
  EXPECT_EQ(unpackReference(textAt(prev, trans::reference)), "R7");
  // Both are counted as stored.
  EXPECT_EQ(inUse(b), before + 2);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.customer), trader::balanceCurrent), -35);
  EXPECT_EQ(b.problems(), "");

  // The remainder is an outstanding item of the next receipt, a credit.
  CashRun again;
  b.cash(again, kSales, b.customer, kReceipt, "Esc");
  EXPECT_NE(b.sys.h.row(7).find("15-Jun C/n.R7          -35.00"), std::string::npos)
      << b.sys.h.row(7);
}

TEST(OpenItemReceipt, WithoutOutstandingItemsTheWholeAmountIsTheRemainder) {
  CashBooks b;
  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt, "\"R1\" Enter Enter \"80\" Enter Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.customer), trader::balanceCurrent), -80);
  EXPECT_EQ(b.problems(), "");
}

// Auto pays what the receipt covers and no more, and what is left after the
// invoices stays a remainder however the user offset by hand before. By hand
// or by Auto an item is never paid beyond what is outstanding on it; by hand
// it may take more than the receipt brings, and what is left runs the other way.
TEST(OpenItemReceipt, AutoAfterAnOverOffsetPaysNothingMore) {
  TwoInvoices b;
  CashRun r;
  // 100 received; 110 offset by hand against the first invoice leaves 10 the
  // other way, which Auto must not spend on the second invoice.
  b.cash(r, kSales, b.customer, kReceipt, "\"R2\" Enter Enter \"100\" Enter F8 Enter F7 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.first)), 0);
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.second)), 55);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.customer), trader::balanceCurrent), 65);
  EXPECT_EQ(b.problems(), "");
}

// A customer with 251 outstanding invoices of 1.00: the list holds the first
// 250, sixteen to a page; Auto pays those and leaves the last one owed, the
// rest of the 300.00 on the account as a credit.
TEST(OpenItemReceipt, OnlyTheFirst250ItemsAreListedAndTheyArePagedBy16) {
  CashBooks b;
  std::vector<long> items;
  for (int i = 1; i <= 251; ++i)
    items.push_back(test::addEntry(b.sys, b.customer, trans::kOpenItem, kToday,
                                   "I" + std::to_string(i), 1, [](std::string& t) {
                                     setAmount(t, trans::openItem::paid, 0);
                                     setAmount(t, trans::openItem::tax, 0);
                                   }));
  CashRun look;
  b.cash(look, kSales, b.customer, kReceipt, "\"R1\" Enter Enter \"300\" Enter PgDn");
  EXPECT_TRUE(look.display.showed("Only the first 250 Outstanding items can be Viewed"));
  EXPECT_NE(b.sys.h.row(7).find("Inv.I17 "), std::string::npos) << b.sys.h.row(7);
  EXPECT_NE(b.sys.h.row(22).find("Inv.I32 "), std::string::npos) << b.sys.h.row(22);

  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt, "\"R1\" Enter Enter \"300\" Enter PgDn F7 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(items[0])), 0);
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(items[249])), 0);
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(items[250])), 1);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.customer), trader::balanceCurrent), 251 - 300);
  EXPECT_EQ(b.problems(), "");
}

// A US supplier paid by cheque: the remittance names each item the payment
// offsets, and the cheque is drawn for them less the discount.
TEST(OpenItemPayment, AChequeNamesTheItemsPaid) {
  CashBooks b("US");
  b.document(b.supplier, 300, 0);
  b.document(b.supplier, 100, 0);
  CashRun r;
  b.cash(r, kPurchases, b.supplier, 4, "\"2001\" Enter Enter \"400\" Enter F7 \"8\" Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  const std::vector<std::string>& lines = r.printout.lines;
  ASSERT_GE(lines.size(), 36u);
  EXPECT_NE(lines[1].find("NORTHERN TOOLS LTD"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("2001"), std::string::npos) << lines[1];
  EXPECT_NE(lines[4].find("       300.00        300.00                        300.00"),
            std::string::npos)
      << lines[4];
  EXPECT_NE(lines[5].find("       100.00        100.00                        400.00"),
            std::string::npos)
      << lines[5];
  EXPECT_NE(lines[6].find("8.00           392.00"), std::string::npos) << lines[6];
  EXPECT_NE(lines[30].find("THREE HUNDRED AND NINETY TWO DOLLARS ONLY"), std::string::npos)
      << lines[30];
  EXPECT_NE(lines[30].find("*******392.00"), std::string::npos) << lines[30];
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.supplier), trans::amount), 392);
  EXPECT_EQ(b.problems(), "");
}

// What no item takes is paid all the same: the remittance names it as paid on
// account under the cheque's number, and the cheque is drawn for the whole
// payment.
TEST(OpenItemPayment, AChequeAlsoPaysWhatNoItemTook) {
  CashBooks b("US");
  b.document(b.supplier, 300, 0);
  CashRun r;
  b.cash(r, kPurchases, b.supplier, 4, "\"2002\" Enter Enter \"500\" Enter F7 \"0\" Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.supplier), trans::amount), 500);
  const std::vector<std::string>& lines = r.printout.lines;
  ASSERT_GE(lines.size(), 36u);
  EXPECT_NE(lines[4].find("       300.00        300.00                        300.00"),
            std::string::npos)
      << lines[4];
  EXPECT_EQ(lines[5].find("    2002     "), 0u) << lines[5];
  EXPECT_NE(lines[5].find("       200.00        200.00                        500.00"),
            std::string::npos)
      << lines[5];
  EXPECT_NE(lines[30].find("FIVE HUNDRED DOLLARS ONLY"), std::string::npos) << lines[30];
  EXPECT_NE(lines[30].find("*******500.00"), std::string::npos) << lines[30];
  EXPECT_EQ(b.problems(), "");
}

// A balance-forward supplier paid in the next period: the payment stands in
// the next period's bucket, and the cheque is drawn for it all the same.
TEST(BalanceForwardPayment, AChequeInTheNextPeriodPaysWhatTheNextPeriodTook) {
  CashBooks b("US");
  b.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, DateCode(26, 6, 10)); });
  std::string a = b.account(b.supplier);
  setFlag(a, trader::openItem, false);
  ASSERT_EQ(writeRecord(b.lib, "ACCOUNT", static_cast<long>(b.supplier), 3, a), StoreStatus::Okay);
  ASSERT_EQ(b.lib.store->commit(), StoreStatus::Okay);
  CashRun r;
  b.cash(r, kPurchases, b.supplier, 4, "\"2003\" Enter Enter F8 \"120\" Enter Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.supplier), trans::amount), 120);
  const std::vector<std::string>& lines = r.printout.lines;
  ASSERT_GE(lines.size(), 31u);
  EXPECT_NE(r.printout.text().find("Next Period"), std::string::npos) << r.printout.text();
  EXPECT_NE(lines[30].find("ONE HUNDRED AND TWENTY DOLLARS ONLY"), std::string::npos) << lines[30];
  EXPECT_NE(lines[30].find("*******120.00"), std::string::npos) << lines[30];
  EXPECT_EQ(b.problems(), "");
}

TEST(OpenItemPayment, ASupplierPaymentWithDiscount) {
  CashBooks b;
  const long invoice = b.document(b.supplier, 200, 20);  // 220.00 owed
  b.ctx.lastChequeNumber = "CHQ099";
  const double discountBefore = b.pending(2, 0, 0);
  CashRun r;
  b.cash(r, kPurchases, b.supplier, kPayment, "Enter Enter \"220\" Enter F8 Enter F10 \"5\" Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(invoice)), 0);
  const std::string rec = b.lastTransaction(b.supplier);
  EXPECT_EQ(unpackReference(textAt(rec, trans::reference)), "CHQ099");
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::amount), 215);
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::settlement::discount), 5);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.supplier), trader::balanceCurrent), 0);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.supplier), trader::lastPaymentAmount), 215);
  EXPECT_DOUBLE_EQ(b.pending(0, 0, 0), 0);
  EXPECT_DOUBLE_EQ(b.pending(2, 0, 0), discountBefore - 5);
  EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), -215);
  EXPECT_EQ(b.ctx.lastChequeNumber, "CHQ100");
  EXPECT_EQ(b.problems(), "");
}

TEST(OpenItemJournal, ACreditJournalOffsetsAsAReceiptAndOffersNoAuto) {
  TwoInvoices b;
  CashRun r;
  b.cash(r, kSales, b.customer, kJournal, "\"J1\" Enter Enter \"-55\" Enter Down");
  // The list's keys: no Auto; the offset question credits.
  EXPECT_EQ(b.sys.h.row(25).find("Auto"), std::string::npos) << b.sys.h.row(25);
  CashRun r2;
  b.cash(r2, kSales, b.customer, kJournal, "\"J1\" Enter Enter \"-55\" Enter Down F8");
  EXPECT_NE(b.sys.h.row(2).find("Amount Credited this Invoice"), std::string::npos)
      << b.sys.h.row(2);
  CashRun r3;
  b.cash(r3, kSales, b.customer, kJournal, "\"J1\" Enter Enter \"-55\" Enter Down F8 Enter F10");
  ASSERT_EQ(r3.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(b.second)), 0);
  const std::string rec = b.lastTransaction(b.customer);
  EXPECT_EQ(trans::typeNumber(rec), trans::kJournal);
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::amount), -55);
  EXPECT_DOUBLE_EQ(b.ctx.journalImbalance, -55);
  // No money moved: the bank has nothing to post.
  EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), 0);
}

// The amount proposed for an item settles it, whichever way the entry runs:
// a debit journal proposes to take a customer's credit note off the account.
TEST(OpenItemJournal, ADebitJournalProposesToSettleACreditNote) {
  CashBooks b;
  b.document(b.customer, 100, 10);                       // 110.00
  const long credit = b.document(b.customer, 50, 5, 2);  // -55.00
  CashRun r;
  b.cash(r, kSales, b.customer, kJournal, "\"J2\" Enter Enter \"55\" Enter Down F8 Enter F10");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(credit)), 0);
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.customer), trans::amount), 55);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.customer), trader::balanceCurrent), 110);
  // The journal's other line.
  CashRun other;
  b.cash(other, kLedger, b.carriageCharged, kJournal, "Enter Enter \"REFUND\" Enter \"-55\" Enter");
  EXPECT_DOUBLE_EQ(b.ctx.journalImbalance, 0);
  EXPECT_EQ(b.problems(), "");
}

// ---- Balance forward ---------------------------------------------------------------

TEST(BalanceForward, TheBucketsBeforeTheEntry) {
  AgedCustomer b;
  EXPECT_DOUBLE_EQ(b.bucket(0), 100);
  EXPECT_DOUBLE_EQ(b.bucket(1), 50);
  EXPECT_DOUBLE_EQ(b.bucket(2), 0);
  EXPECT_DOUBLE_EQ(b.bucket(3), 20);
}

TEST(BalanceForward, AutomaticAgeingSettlesTheOldestFirstAndLeavesTheExcessCurrent) {
  AgedCustomer b;
  CashRun r;
  b.cash(r, kSales, b.balanceForward, kReceipt, "\"R5\" Enter Enter F8 \"200\" Enter Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(b.bucket(3), 0);
  EXPECT_DOUBLE_EQ(b.bucket(2), 0);
  EXPECT_DOUBLE_EQ(b.bucket(1), 0);
  EXPECT_DOUBLE_EQ(b.bucket(0), -30);
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.balanceForward), trans::amount), -200);
  EXPECT_EQ(b.problems(), "");
}

TEST(BalanceForward, ManualAmountsMustAgreeWithTheirTotal) {
  AgedCustomer b;
  CashRun r;
  b.cash(r, kSales, b.balanceForward, kReceipt,
         "\"R6\" Enter Enter F3 \"60\" Enter F4 \"50\" Enter F10 \"100\" Enter F10 \"110\" Enter "
         "Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed("Out of Balance"));
  EXPECT_DOUBLE_EQ(b.bucket(0), 40);
  EXPECT_DOUBLE_EQ(b.bucket(1), 0);
  EXPECT_DOUBLE_EQ(b.bucket(3), 20);
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.balanceForward), trans::amount), -110);
  EXPECT_EQ(b.problems(), "");
}

TEST(BalanceForward, OneManualAmountNeedsNoTotal) {
  AgedCustomer b;
  CashRun r;
  b.cash(r, kSales, b.balanceForward, kReceipt, "\"R8\" Enter Enter F6 \"20\" Enter F10 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(b.bucket(3), 0);
  EXPECT_EQ(b.problems(), "");
}

// ---- The age of a date ---------------------------------------------------------------

// The entry's buckets: 0 the next period's balance, 1..4 the age buckets.
TEST(AgeBuckets, MonthlyAndWeeklyAndInTheNextPeriod) {
  CashBooks b;
  cashjournal::Entry e(b.ctx, b.lib);
  e.today = kToday;
  struct Case {
    bool weekly, nextPeriod;
    std::string date;
    int bucket;
  };
  const Case cases[] = {
      {false, false, kToday, 1},
      {false, false, DateCode(26, 5, 31), 2},
      {false, false, DateCode(26, 4, 1), 3},
      {false, false, DateCode(25, 12, 1), 4},  // older than 90 days stays in the last
      {false, true, kToday, 0},
      {false, true, DateCode(26, 5, 1), 1},
      {true, false, DateCode(26, 6, 9), 1},
      {true, false, DateCode(26, 6, 8), 2},
      {true, false, DateCode(26, 6, 1), 3},
      {true, false, DateCode(26, 5, 1), 4},
  };
  for (const Case& c : cases) {
    e.weekly = c.weekly;
    // A next period started today: what is dated from today on is its own.
    setText(b.ctx.systemRecord, sys::nextPeriodStart, c.nextPeriod ? kToday : std::string(kNoDate));
    EXPECT_EQ(cashjournal::ageBucketOf(e, c.date), c.bucket)
        << (c.weekly ? "weekly " : "monthly ") << formatDate(b.ctx, c.date);
  }
}

// ---- The Ledger ---------------------------------------------------------------------

TEST(LedgerEntry, AReceiptAndABalancedJournal) {
  CashBooks b;
  CashRun r;
  b.cash(r, kLedger, b.carriageCharged, kReceipt,
         "\"L1\" Enter Enter \"FREIGHT\" Enter \"30\" Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  const std::string rec = b.lastTransaction(b.carriageCharged);
  EXPECT_EQ(trans::typeNumber(rec), trans::kCashEntry);
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::amount), -30);
  EXPECT_EQ(textAt(rec, trans::cash::description), "FREIGHT            ");
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.carriageCharged), ledger::actualThisYear), -30);
  EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), 30);
  EXPECT_EQ(b.ctx.lastDescription, "FREIGHT");
  EXPECT_EQ(b.problems(), "");

  // A journal moves 25 from one account to another; its lines balance.
  CashRun j1, j2;
  b.cash(j1, kLedger, b.carriageInwards, kJournal,
         "\"J9\" Enter Enter \"RECLASS\" Enter \"25\" Enter");
  EXPECT_DOUBLE_EQ(b.ctx.journalImbalance, 25);
  // Stored with the line, for a session that comes after this one.
  EXPECT_DOUBLE_EQ(storedJournalImbalance(b.storedSystem()), 25);
  EXPECT_EQ(b.ctx.lastReference, "J9");  // a journal keeps its reference
  b.cash(j2, kLedger, b.carriageCharged, kJournal, "Enter Enter Enter \"-25\" Enter");
  EXPECT_DOUBLE_EQ(b.ctx.journalImbalance, 0);
  EXPECT_DOUBLE_EQ(storedJournalImbalance(b.storedSystem()), 0);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.carriageCharged), ledger::actualThisYear), -55);
  EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), 30);  // journals leave the bank alone
  EXPECT_EQ(b.problems(), "");
}

TEST(LedgerEntry, TheBalanceIsProtectedOutsideSupervisorMode) {
  CashBooks b;
  CashRun r;
  b.ctx.supervisorMode = kFalse;
  b.cash(r, kLedger, b.bank, kPayment, "\"1\" Enter Enter Enter");
  EXPECT_NE(b.sys.h.row(13).find("Protected"), std::string::npos) << b.sys.h.row(13);
  b.ctx.supervisorMode = kTrue;
  CashRun s;
  b.cash(s, kLedger, b.bank, kPayment, "\"1\" Enter Enter Enter");
  EXPECT_EQ(b.sys.h.row(13).find("Protected"), std::string::npos) << b.sys.h.row(13);
}

// ---- The questions ----------------------------------------------------------------------

TEST(Questions, DatesAndRestartStoreNothingUntilTheEntryIsMade) {
  struct Case {
    const char* name;
    int book, action;
    std::string keys;
    const char* message;  // shown on the way, or empty
  };
  CashBooks probe;
  const Case cases[] = {
      {"Restart at the reference", kSales, kReceipt, "Esc", ""},
      {"Restart at the date goes back to the reference", kSales, kReceipt, "\"R1\" Enter Esc Esc",
       ""},
      {"a date after today", kSales, kReceipt, "\"R1\" Enter \"160626\" Enter Esc Esc",
       "Transactions dated beyond Today's Date are not allowed."},
      {"Restart in the item list", kSales, kReceipt, "\"R1\" Enter Enter \"10\" Enter F9", ""},
      {"Restart at the discount", kPurchases, kPayment, "\"C1\" Enter Enter \"10\" Enter F10 Esc",
       ""},
      {"Restart in the balance-forward menu", kSales, kReceipt, "\"R1\" Enter Enter F9", ""},
      {"the new period not done", kSales, kReceipt, "F10",
       "The Book is in a Different Month to Today's Date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CashBooks b;
    b.document(b.customer, 100, 10);
    const double account = c.book == kPurchases ? b.supplier
                           : std::string(c.name).find("balance-forward") != std::string::npos
                               ? b.balanceForward
                               : b.customer;
    if (std::string(c.name) == "the new period not done")
      b.changeBook(kSales,
                   [](std::string& r) { setText(r, book::monthUpToDate, DateCode(26, 5, 31)); });
    const test::BooksSnapshot before = test::snapshotBooks(b.sys.dir.path());
    CashRun r;
    b.cash(r, c.book, account, c.action, c.keys);
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    if (*c.message) {
      EXPECT_TRUE(r.display.showed(c.message));
    }
    EXPECT_TRUE(test::snapshotBooks(b.sys.dir.path()) == before)
        << test::describeDifference(before, test::snapshotBooks(b.sys.dir.path()));
  }
}

TEST(Questions, TheNextPeriod) {
  CashBooks b;
  b.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, DateCode(26, 6, 10)); });
  const long invoice = b.document(b.customer, 100, 10);  // dated today: the next period's
  // A journal may not be dated in the next period.
  const test::BooksSnapshot before = test::snapshotBooks(b.sys.dir.path());
  CashRun j;
  b.cash(j, kSales, b.customer, kJournal, "\"J1\" Enter Enter Esc Esc");
  EXPECT_TRUE(
      j.display.showed("Journals are not allowed in the Next Period until the Current "
                       "Period is ended"));
  EXPECT_TRUE(test::snapshotBooks(b.sys.dir.path()) == before);

  // A receipt is the next period's, its postings too.
  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt, "\"R1\" Enter Enter \"110\" Enter F7 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(invoice)), 0);
  EXPECT_DOUBLE_EQ(amountAt(b.account(b.customer), trader::salesNextPeriod), 0);
  EXPECT_DOUBLE_EQ(b.pending(0, 1, kBankColumn), 110);
  EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), 0);
  EXPECT_EQ(b.problems(), "");
}

TEST(Questions, TheNextReference) {
  struct Case {
    const char* typed;
    const char* next;
  };
  const Case cases[] = {{"CHQ0099", "CHQ0100"}, {"A 12", "A013"}, {"", "1"},
                        {"99", "100"},          {"AB", "AB1"},    {"R9Z", "R9Z1"}};
  for (const Case& c : cases)
    EXPECT_EQ(cashjournal::incrementReference(c.typed), c.next) << c.typed;

  // A reference of "-" is kept as typed and leaves the cheque number alone.
  CashBooks b;
  b.ctx.lastChequeNumber = "500";
  CashRun r;
  b.cash(r, kLedger, b.carriageInwards, kPayment, "\"-\" Enter Enter \"POST\" Enter \"3\" Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(b.ctx.lastReference, "-");
  EXPECT_EQ(b.ctx.lastChequeNumber, "500");
}

// ---- Cash accounting ---------------------------------------------------------------------

// Under cash accounting the tax of an invoice waits in the account of tax not
// yet received (or paid) until the invoice is settled; each settlement moves
// its share to the tax account and into the tax analysis.
TEST(CashAccounting, EachSettlementMovesItsShareOfTheTax) {
  CashBooks b("UK");
  b.changeSystem([](std::string& s) { setText(s, sys::cashAccounting, "CASH ACCOUNTING"); });
  const long sale = b.document(b.customer, 100, 10);  // 110.00, tax 10.00
  const long buy = b.document(b.supplier, 200, 20);   // 220.00, tax 20.00
  auto taxFigure = [&](Field f) {
    return amountAt(readRecord(b.lib, "ANALYSIS", analysis::taxCodeElement(3) + 1).record(), f);
  };
  const double salesTaxBefore = taxFigure(analysis::tax::amountA);
  const double purchaseTaxBefore = taxFigure(analysis::tax::amountB);
  ASSERT_DOUBLE_EQ(b.pending(3, 0, 1), -10);
  ASSERT_DOUBLE_EQ(b.pending(3, 0, 0), 20);

  // Half of the sale received: half its tax is received.
  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt,
         "\"R1\" Enter Enter \"55\" Enter F8 \"55\" Enter F10 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.customer), trans::settlement::cashTax), -5);
  EXPECT_DOUBLE_EQ(b.pending(3, 0, 1), -5);
  EXPECT_DOUBLE_EQ(b.pending(1, 0, 1), -5);
  EXPECT_DOUBLE_EQ(taxFigure(analysis::tax::amountA), salesTaxBefore + 5);
  EXPECT_EQ(b.problems(), "");

  // The rest by Auto moves the rest of the tax.
  CashRun r2;
  b.cash(r2, kSales, b.customer, kReceipt, "\"R2\" Enter Enter \"55\" Enter F7 Enter");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(sale)), 0);
  EXPECT_DOUBLE_EQ(b.pending(3, 0, 1), 0);
  EXPECT_DOUBLE_EQ(b.pending(1, 0, 1), -10);
  EXPECT_DOUBLE_EQ(taxFigure(analysis::tax::amountA), salesTaxBefore + 10);

  // Half of the purchase paid: half its tax is paid, on the supplier's side.
  CashRun p;
  b.cash(p, kPurchases, b.supplier, kPayment, "\"C1\" Enter Enter \"110\" Enter F7 Enter");
  ASSERT_EQ(p.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(outstandingOf(b.transaction(buy)), -110);
  EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.supplier), trans::settlement::cashTax), 10);
  EXPECT_DOUBLE_EQ(b.pending(3, 0, 0), 10);
  EXPECT_DOUBLE_EQ(b.pending(1, 0, 0), 10);
  EXPECT_DOUBLE_EQ(taxFigure(analysis::tax::amountB), purchaseTaxBefore + 10);
  EXPECT_EQ(b.problems(), "");
}

// ---- Cheques --------------------------------------------------------------------------------

TEST(Cheques, ALedgerChequeIsStoredThenPrintedWithItsRemittance) {
  CashBooks b("US");
  CashRun r;
  b.cash(r, kLedger, b.carriageInwards, 4,
         "\"1001\" Enter Enter \"ACME FREIGHT AND HAULAGE INC\" Enter \"1234.56\" Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  const std::string rec = b.lastTransaction(b.carriageInwards);
  EXPECT_EQ(textAt(rec, trans::cash::description), "ACME FREIGHT AND HA");
  EXPECT_DOUBLE_EQ(amountAt(rec, trans::amount), 1234.56);
  const std::string printed = r.printout.text();
  // The words run onto a second line after 43 characters.
  EXPECT_NE(printed.find("    ONE THOUSAND TWO HUNDRED AND THIRTY FOUR     "), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("\n    DOLLARS AND 56 CENTS\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("*****1234.56"), std::string::npos) << printed;
  EXPECT_NE(printed.find("ACME FREIGHT AND HAULAGE INC"), std::string::npos) << printed;
  EXPECT_EQ(b.ctx.lastChequeNumber, "1002");
  EXPECT_EQ(b.problems(), "");
}

// ---- What goes wrong -----------------------------------------------------------------------

TEST(Failures, ABrokenChainRecordsNothing) {
  TwoInvoices b;
  std::string a = b.account(b.customer);
  setUInt2(a, acct::lastTransaction, static_cast<double>(b.first));  // the chain goes on beyond
  ASSERT_EQ(writeRecord(b.lib, "ACCOUNT", static_cast<long>(b.customer), 1, a), StoreStatus::Okay);
  ASSERT_EQ(b.lib.store->commit(), StoreStatus::Okay);
  const test::BooksSnapshot before = test::snapshotBooks(b.sys.dir.path());
  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt, "\"R1\" Enter Enter \"10\" Enter F10 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed("Transactions may be missing ... Please print a History"));
  EXPECT_TRUE(test::snapshotBooks(b.sys.dir.path()) == before);
}

TEST(Failures, AFailureOnTheWayLeavesTheBooksAsTheyWerePlusTheFailureMark) {
  const char* const kNotWritten = "The Receipt was not stored: the Books could not be written";
  const std::vector<test::FaultRow<TwoInvoices>> failures = {
      // Unreadable at the start: nothing was entered yet.
      {"the account's read",
       [](TwoInvoices& b) {
         b.lib.store->injectFault({"ACCOUNT", 'R', static_cast<long>(b.customer)});
       },
       "Error in Loading Files from Disk"},
      {"the account's write",
       [](TwoInvoices& b) {
         b.lib.store->injectFault({"ACCOUNT", 'W', static_cast<long>(b.customer)});
       },
       kNotWritten},
      {"an item's write",
       [](TwoInvoices& b) {
         b.lib.store->injectFault({"TRANS", 'W', b.second, 0});
       },
       kNotWritten},
      {"the transaction map's write",
       [](TwoInvoices& b) {
         b.lib.store->injectFault({"TMAP", 'W', -1, 0});
       },
       kNotWritten},
      {"the POST write",
       [](TwoInvoices& b) {
         b.lib.store->injectFault({"POST", 'W', -1, 0});
       },
       kNotWritten},
      {"a full transaction space",
       [](TwoInvoices& b) {
         const double used = uint2At(b.ctx.systemRecord, sys::transactionsInUse);
         b.changeSystem([used](std::string& s) { setUInt2(s, sys::transactionCapacity, used); });
       },
       "Neglected .... Transaction space is full"},
  };
  test::runFaultTable<TwoInvoices>(
      failures, {}, [](TwoInvoices& b, const test::FaultRow<TwoInvoices>& f) {
        CashRun r;
        // 200 received: both invoices paid and a remainder of 35 to store.
        b.cash(r, kSales, b.customer, kReceipt, "\"R7\" Enter Enter \"200\" Enter F7 Enter");
        ASSERT_EQ(r.next.names(), "KEDAMENU");
        EXPECT_TRUE(r.display.showed(f.message));
        EXPECT_DOUBLE_EQ(r.next.started.at(0).second.postingTotals[post::entry(0, 0, kBankColumn)],
                         0);
        b.lib.store->clearFaults();
        EXPECT_EQ(b.problems(), "");
      });
}

// The commit of the receipt fails: the user is told it was not stored, and
// it was not.
TEST(Failures, ACommitThatFailsKeepsNothingAndReloadsTheBooks) {
  TwoInvoices b;
  b.lib.loaderPhase = LoaderPhase::Running;
  const test::BooksSnapshot before = test::snapshotBooks(b.sys.dir.path());
  b.lib.store->injectFault({"", 'C', -1, 1});
  CashRun r;
  b.cash(r, kSales, b.customer, kReceipt, "\"R7\" Enter Enter \"200\" Enter F7 Enter");
  b.lib.store->clearFaults();
  EXPECT_EQ(r.next.names(), "KEDALOAD");
  EXPECT_TRUE(r.display.showed("The Receipt was not stored: the Books could not be written"));
  test::expectAsBeforeWithTheFailureMark(before, b.sys.dir.path());
  EXPECT_EQ(b.problems(), "");
}

}  // namespace
}  // namespace keda
