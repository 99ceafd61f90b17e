// What an amount typed in the cash journal may be set against: an offset
// against an outstanding item, a manual amount into an age bucket, and the
// discount. An answer of the wrong sign or beyond what is outstanding is
// refused with its reason and asked again, and leaves nothing behind: the
// entry ends as the accepted answer alone would leave it - the open items,
// the account's age buckets, the entry's transaction - and the Books check
// clean.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "programs/cashjournal/cashjournal.h"
#include "tests/cashjournal/cash_books.h"

namespace keda {
namespace {

using cashjournal::Offset;
using test::AgedCustomer;
using test::CashBooks;
using test::CashRun;
using test::outstandingOf;

// Tests the rule that judges an offset, first on its own and then through whole cash journal
// entries driven by keystrokes. A table row with a refusal runs on two fresh sets of Books: one
// stops at the refused answer to see the question still standing, the other goes on to the
// accepted answer and compares the account, its items and its last transaction with what that
// answer alone should leave. The last test covers money paid back and spread automatically. A
// journal on a customer must get its Ledger line before the Books are checked.
constexpr int kReceipt = 1, kPayment = 2, kJournal = 3;
constexpr int kBankColumn = 2;

// The rule sees two signed numbers, both as on the account. An amount is accepted when it moves
// the outstanding figure towards zero without passing it: a receipt typed as 293.65 counts as
// -293.65 against 293.64, a cent too much.
TEST(OffsetRule, AnOffsetRunsAgainstWhatIsOutstandingAndTakesNoMore) {
  struct Case {
    const char* what;
    double outstanding;  // as on the account
    int sign;            // -1 receipt, +1 payment or debit journal
    double typed;
    Offset verdict;
  };
  // Zero is accepted, since it changes nothing. With nothing outstanding there is no sign to run
  // against, so 10 and -10 both come out as TooMuch and not as WrongSign.
  const Case cases[] = {
      {"a receipt settling an invoice", 293.64, -1, 293.64, Offset::Accepted},
      {"a receipt paying part of it", 293.64, -1, 100, Offset::Accepted},
      {"nothing", 293.64, -1, 0, Offset::Accepted},
      {"a receipt of the invoice's own sign", 293.64, -1, -100, Offset::WrongSign},
      {"a receipt a cent beyond the invoice", 293.64, -1, 293.65, Offset::TooMuch},
      {"a receipt taking a credit note", -55, -1, -55, Offset::Accepted},
      {"a receipt adding to a credit note", -55, -1, 55, Offset::WrongSign},
      {"a receipt beyond a credit note", -55, -1, -55.01, Offset::TooMuch},
      {"a payment settling a supplier's invoice", -220, 1, 220, Offset::Accepted},
      {"a payment adding to a supplier's invoice", -220, 1, -220, Offset::WrongSign},
      {"a payment beyond a supplier's invoice", -220, 1, 250, Offset::TooMuch},
      {"a payment taking a supplier's credit note", 55, 1, -55, Offset::Accepted},
      {"a payment adding to a supplier's credit note", 55, 1, 55, Offset::WrongSign},
      {"a debit journal taking a customer's credit note", -55, 1, 55, Offset::Accepted},
      {"a debit journal adding to an invoice", 110, 1, 10, Offset::WrongSign},
      {"anything against nothing", 0, -1, 10, Offset::TooMuch},
      {"the other sign against nothing", 0, -1, -10, Offset::TooMuch},
  };
  // The sign turns what was typed into its effect on the account: a receipt of -55 against a
  // credit note becomes +55 against -55, which clears it.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(cashjournal::judgeOffset(c.outstanding, c.sign * c.typed)),
              static_cast<int>(c.verdict))
        << c.what;
}

// A refused answer: the keys up to it, the question that must be asked again
// with the reason on the message row, and the keys that end the entry.
struct Refusal {
  // Ends with the Enter that gives the refused answer. Where nothing is refused, it holds the
  // whole entry.
  std::string keys;
  std::string question;  // empty: nothing is refused
  std::string message;
  // Starts at the question asked again, so its first key answers that question; a bare Enter there
  // takes the amount that clears the item.
  std::string rest;
};

// Runs the keys up to the refused answer: the question is asked again and the
// reason stands on the message row above it.
template <typename Books>
void expectAskedAgain(int book, double Books::*account, int action, const Refusal& f,
                      const std::function<void(Books&)>& arrange = {}) {
  // A row without a refusal has no repeated question to look for, and its keys would run the entry
  // to its end.
  if (f.question.empty()) return;
  // These Books are thrown away with the entry unfinished, so the caller needs a set of its own
  // for the complete run.
  Books b;
  if (arrange) arrange(b);
  CashRun r;
  b.cash(r, book, b.*account, action, f.keys);
  EXPECT_NE(b.sys.h.row(2).find(f.question), std::string::npos) << b.sys.h.row(2);
  EXPECT_NE(b.sys.h.row(1).find(f.message), std::string::npos) << b.sys.h.row(1);
}

// A journal line on a customer is followed by its other line on a Ledger
// account, so that the Ledger balances again.
void balanceTheJournal(CashBooks& b, int action) {
  // Receipts and payments need no second line here; their other side is looked for in the bank
  // column instead.
  if (action != kJournal) return;
  CashRun other;
  // The line typed is the imbalance with its sign turned: after a customer line of 10 the amount
  // is -10.00. The number is formatted to a width of 12, so its padding is trimmed before it goes
  // between the quotes.
  b.cash(other, kLedger, b.carriageCharged, kJournal,
         "Enter Enter \"OTHER LINE\" Enter \"" +
             trimBoth(formatNumber(-b.ctx.journalImbalance, 12, 2)) + "\" Enter");
  EXPECT_DOUBLE_EQ(b.ctx.journalImbalance, 0);
}

// ---- Open items ------------------------------------------------------------------------

struct Document {
  // Both figures are given as positive numbers for a credit note too; 50 and 5 with action 2 stand
  // at -55 on a customer's account.
  double net, tax;
  int action = 1;  // 1 invoice, 2 credit note
  // A document without a date counts as Current: the undated invoice of 110 and a journal of 10
  // left on account make 120 in the first bucket.
  std::optional<std::array<int, 3>> on = std::nullopt;
};

// Counts the transactions on the account's chain that hold an amount left on account. The callback
// returns true each time so that the walk goes on to the chain's end.
int remaindersOf(CashBooks& b, double account) {
  int n = 0;
  walkChain(b.lib, b.account(account), account, [&](long, const std::string& rec) {
    if (trans::isRemainder(rec)) ++n;
    return true;
  });
  return n;
}

// Each row is an entry with one refused answer. The expected figures are those of the accepted
// answer, so a refused amount that had been partly applied would show up in an item, a bucket or
// the transaction.
TEST(OffsetRefused, AgainstAnItemOfTheOtherSignOrBeyondWhatIsOutstanding) {
  const std::array<int, 3> may{2026, 5, 10};  // a 30 Day item
  struct Case {
    const char* name;
    bool supplier;
    int action;
    std::vector<Document> documents;
    Refusal refusal;
    // In the order of the documents, one figure for each; the sizes are compared before the
    // figures are.
    std::vector<double> left;     // each document's outstanding amount after, as on the account
    // Written as what is owed, positive for customer and supplier alike; the check turns the sign
    // for a supplier, whose account holds debts as negative amounts.
    std::array<double, 4> aged;   // the account's buckets: current, 30, 60, 90 Day
    // Signed as stored: negative for a receipt, positive for a payment. The discount carries the
    // same sign and is taken out of the amount, so a receipt of 110 with 5 discount is -105 and
    // -5, which together still clear the invoice of 110.
    double amount, discount = 0;  // the entry's transaction
    // Is 1 only for the journal given up with Esc, whose 10 was set against no item.
    int remainders = 0;
  };
  // Where a credit note is settled along with an invoice, the offsets must add up to the sum
  // typed: 110 less 55 uses up the receipt of 55, and 220 less 55 the payment of 165.
  const Case cases[] = {
      {"a receipt typed as a debit against a customer's invoice",
       false,
       kReceipt,
       {{266.95, 26.69, 1, may}},
       {"\"R1\" Enter Enter \"293.64\" Enter F8 \"-100\" Enter", "Amount Credited this Invoice",
        "That Amount would add to this Invoice; 293.64 clears it", "Enter F10 Enter"},
       {0},
       {0, 0, 0, 0},
       -293.64},
      {"a receipt offset beyond the invoice, then in part",
       false,
       kReceipt,
       {{266.95, 26.69, 1, may}},
       {"\"R1\" Enter Enter \"200\" Enter F8 \"300\" Enter", "Amount Credited this Invoice",
        "That Amount is more than the 293.64 Outstanding on this Invoice",
        "\"200\" Enter F10 Enter"},
       {93.64},
       {0, 93.64, 0, 0},
       -200},
      {"a receipt adding to a customer's credit note",
       false,
       kReceipt,
       {{100, 10}, {50, 5, 2}},
       {"\"R1\" Enter Enter \"55\" Enter F8 Enter F8 \"55\" Enter", "Amount Credited this Credit",
        "That Amount would add to this Credit; -55.00 clears it", "\"-55\" Enter F10 Enter"},
       {0, 0},
       {0, 0, 0, 0},
       -55},
      {"a payment typed as a credit against a supplier's invoice",
       true,
       kPayment,
       {{200, 20}},
       {"\"C1\" Enter Enter \"220\" Enter F8 \"-220\" Enter", "Amount Debited this Invoice",
        "That Amount would add to this Invoice; 220.00 clears it", "Enter F10 Enter"},
       {0},
       {0, 0, 0, 0},
       220},
      {"a payment beyond a supplier's invoice",
       true,
       kPayment,
       {{200, 20}},
       {"\"C1\" Enter Enter \"220\" Enter F8 \"250\" Enter", "Amount Debited this Invoice",
        "That Amount is more than the 220.00 Outstanding on this Invoice", "Enter F10 Enter"},
       {0},
       {0, 0, 0, 0},
       220},
      {"a payment adding to a supplier's credit note",
       true,
       kPayment,
       {{200, 20}, {50, 5, 2}},
       {"\"C1\" Enter Enter \"165\" Enter F8 Enter F8 \"55\" Enter", "Amount Debited this Credit",
        "That Amount would add to this Credit; -55.00 clears it", "\"-55\" Enter F10 Enter"},
       {0, 0},
       {0, 0, 0, 0},
       165},
      {"a debit journal adding to an invoice, given up: it stays on account",
       false,
       kJournal,
       {{100, 10}},
       {"\"J1\" Enter Enter \"10\" Enter F8 \"10\" Enter", "Amount Debited this Invoice",
        "That Amount would add to this Invoice; -110.00 clears it", "Esc F10"},
       {110},
       {120, 0, 0, 0},
       10,
       0,
       1},
      {"a discount of the receipt's other sign",
       false,
       kReceipt,
       {{100, 10}},
       {"\"R1\" Enter Enter \"110\" Enter F7 \"-5\" Enter", "Discount Amount",
        "That Discount would add to the Amount, not reduce it", "\"5\" Enter"},
       {0},
       {0, 0, 0, 0},
       -105,
       -5},
      {"a discount beyond the receipt",
       false,
       kReceipt,
       {{100, 10}},
       {"\"R1\" Enter Enter \"110\" Enter F7 \"120\" Enter", "Discount Amount",
        "That Discount is more than the Amount of 110.00", "\"5\" Enter"},
       {0},
       {0, 0, 0, 0},
       -105,
       -5},
      {"a discount of the payment's other sign",
       true,
       kPayment,
       {{200, 20}},
       {"\"C1\" Enter Enter \"220\" Enter F7 \"-5\" Enter", "Discount Amount",
        "That Discount would add to the Amount, not reduce it", "\"5\" Enter"},
       {0},
       {0, 0, 0, 0},
       215,
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int book = c.supplier ? kPurchases : kSales;
    double CashBooks::*const account = c.supplier ? &CashBooks::supplier : &CashBooks::customer;
    // Stores the row's documents and returns their record numbers, by which the items are found
    // again after the entry. Both sets of Books are prepared through it, so they start alike.
    std::function<std::vector<long>(CashBooks&)> arrange = [&](CashBooks& b) {
      std::vector<long> items;
      for (const Document& d : c.documents)
        items.push_back(b.document(b.*account, d.net, d.tax, d.action, d.on));
      return items;
    };
    expectAskedAgain<CashBooks>(book, account, c.action, c.refusal,
                                [&](CashBooks& b) { arrange(b); });

    // The refused answer is given again in this run, ahead of the accepted one, so anything it
    // left behind would be in the figures below.
    CashBooks b;
    const std::vector<long> items = arrange(b);
    CashRun r;
    b.cash(r, book, b.*account, c.action, c.refusal.keys + " " + c.refusal.rest);
    // Stops the test unless the entry ended by going to the menu, since the figures of an entry
    // still open would mean nothing.
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_TRUE(r.display.showed(c.refusal.message));
    ASSERT_EQ(items.size(), c.left.size());
    for (size_t i = 0; i < items.size(); ++i)
      EXPECT_NEAR(outstandingOf(b.transaction(items[i])), c.left[i], 0.001) << "item " << i;
    const std::string a = b.account(b.*account);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(amountAt(a, trader::ageBucket(k)), (c.supplier ? -1 : 1) * c.aged.at(k), 0.001)
          << "bucket " << k;
    const std::string rec = b.lastTransaction(b.*account);
    EXPECT_NEAR(amountAt(rec, trans::amount), c.amount, 0.001);
    EXPECT_NEAR(amountAt(rec, trans::settlement::discount), c.discount, 0.001);
    EXPECT_EQ(remaindersOf(b, b.*account), c.remainders);
    // The bank takes the opposite sign of the transaction: a receipt stored as -200 puts 200 in
    // the column. A journal moves no money through the bank, so it is left out.
    if (c.action != kJournal) {
      EXPECT_NEAR(b.pending(0, 0, kBankColumn), -c.amount, 0.001);
    }
    // Has to come before the check of the Books, because a customer line alone leaves the Ledger
    // out of balance.
    balanceTheJournal(b, c.action);
    EXPECT_EQ(b.problems(), "");
  }
}

// ---- Balance forward -------------------------------------------------------------------

// The aged customer owes 100 now, 50 from May and 20 from March; the supplier,
// kept balance forward, is owed 220 now.
struct AgedBooks : AgedCustomer {
  // The account is read after the invoice is stored, so that writing it back with the open-item
  // flag off keeps the new balance of 220. Failures are reported with EXPECT because the ASSERT
  // macros return, which a constructor does not allow.
  AgedBooks() {
    document(supplier, 200, 20);
    std::string a = account(supplier);
    setFlag(a, trader::openItem, false);
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", static_cast<long>(supplier), 3, a), StoreStatus::Okay);
    EXPECT_EQ(lib.store->commit(), StoreStatus::Okay);
  }
};

// The buckets start at 100, 50, 0 and 20. The 30 and 90 Day balances take no more than stands in
// them, but Current may be passed: a receipt of 150 leaves it at -50.
TEST(OffsetRefused, IntoAnAgeBucketOfTheOtherSignOrBeyondWhatStandsInIt) {
  struct Case {
    const char* name;
    bool supplier;
    int action;
    Refusal refusal;
    std::array<double, 4> aged;  // current, 30, 60, 90 Day
    double amount, discount = 0;
  };
  // A journal may add to Current, since a new charge belongs there (100 and 25 make 125), but not
  // to an older balance. In the discount row 100 clears Current while the transaction holds -96
  // and a discount of -4.
  const Case cases[] = {
      {"a receipt typed as a debit into the 30 Day balance",
       false,
       kReceipt,
       {"\"R1\" Enter Enter F4 \"-50\" Enter", "30 Day Amount",
        "That Amount would add to the 30 Day balance; 50.00 clears it", "\"50\" Enter F10 Enter"},
       {100, 0, 0, 20},
       -50},
      {"a receipt beyond the 90 Day balance",
       false,
       kReceipt,
       {"\"R1\" Enter Enter F6 \"30\" Enter", "90 Day Amount",
        "That Amount is more than the 20.00 in the 90 Day balance", "\"20\" Enter F10 Enter"},
       {100, 50, 0, 0},
       -20},
      {"a receipt typed as a debit into the Current balance",
       false,
       kReceipt,
       {"\"R1\" Enter Enter F3 \"-10\" Enter", "Current Amount",
        "That Amount would add to the Current balance; 100.00 clears it", "\"10\" Enter F10 Enter"},
       {90, 50, 0, 20},
       -10},
      {"a receipt beyond the Current balance stays on account",
       false,
       kReceipt,
       {"\"R1\" Enter Enter F3 \"150\" Enter F10 Enter", "", "", ""},
       {-50, 50, 0, 20},
       -150},
      {"a journal's charge is the Current balance's",
       false,
       kJournal,
       {"\"J1\" Enter Enter F3 \"25\" Enter F10", "", "", ""},
       {125, 50, 0, 20},
       25},
      {"a journal adding to the 30 Day balance",
       false,
       kJournal,
       {"\"J1\" Enter Enter F4 \"25\" Enter", "30 Day Amount",
        "That Amount would add to the 30 Day balance; -50.00 clears it", "\"-50\" Enter F10"},
       {100, 0, 0, 20},
       -50},
      {"a payment typed as a credit into a supplier's Current balance",
       true,
       kPayment,
       {"\"C1\" Enter Enter F3 \"-220\" Enter", "Current Amount",
        "That Amount would add to the Current balance; 220.00 clears it",
        "\"220\" Enter F10 Enter"},
       {0, 0, 0, 0},
       220},
      {"a discount beyond the receipt",
       false,
       kReceipt,
       {"\"R1\" Enter Enter F3 \"100\" Enter F10 \"150\" Enter", "Discount Amount",
        "That Discount is more than the Amount of 100.00", "\"4\" Enter"},
       {0, 50, 0, 20},
       -96,
       -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int book = c.supplier ? kPurchases : kSales;
    double AgedBooks::*const account =
        c.supplier ? &AgedBooks::supplier : &AgedBooks::balanceForward;
    // Needs no arranging, as the constructor of these Books already sets up the balances.
    expectAskedAgain<AgedBooks>(book, account, c.action, c.refusal);

    AgedBooks b;
    CashRun r;
    b.cash(r, book, b.*account, c.action, c.refusal.keys + " " + c.refusal.rest);
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    // A row that expects no refusal must not have shown one at any time during the entry, even if
    // the final figures are right.
    if (c.refusal.question.empty()) {
      EXPECT_FALSE(r.display.showed("That Amount"));
    } else {
      EXPECT_TRUE(r.display.showed(c.refusal.message));
    }
    const std::string a = b.account(b.*account);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(amountAt(a, trader::ageBucket(k)), (c.supplier ? -1 : 1) * c.aged.at(k), 0.001)
          << "bucket " << k;
    const std::string rec = b.lastTransaction(b.*account);
    EXPECT_NEAR(amountAt(rec, trans::amount), c.amount, 0.001);
    EXPECT_NEAR(amountAt(rec, trans::settlement::discount), c.discount, 0.001);
    balanceTheJournal(b, c.action);
    EXPECT_EQ(b.problems(), "");
  }
}

// Money paid back, a receipt of less than nothing, spread automatically: it
// settles an old credit and never adds to an old debt; the rest is today's.
TEST(AutomaticAgeing, MoneyPaidBackIsNotAddedToTheOldestDebt) {
  struct Case {
    const char* name;
    bool oldCredit;  // a credit note of 30 from April
    double paidBack;
    std::array<double, 4> aged;  // current, 30, 60, 90 Day
  };
  // Starts from 100, 50, 0 and 20. Paying back 50 against the credit of 30 settles it and adds the
  // remaining 20 to Current, making 120. Paying back 10 leaves 20 of the credit, which brings the
  // 30 Day balance from 50 down to 30.
  const Case cases[] = {
      {"no credit to settle", false, 30, {130, 50, 0, 20}},
      {"a credit settled, the rest today's", true, 50, {120, 50, 0, 20}},
      // What is left of the credit moves on to the younger debt, as Auto moves
      // any old credit.
      {"part of a credit paid back", true, 10, {100, 30, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AgedCustomer b;
    if (c.oldCredit) b.dated(2026, 4, 10, 30, 2);
    CashRun r;
    // The amount is typed as a negative receipt, so 30 paid back goes in as -30.00.
    b.cash(
        r, kSales, b.balanceForward, kReceipt,
        "\"R1\" Enter Enter F8 \"" + trimBoth(formatNumber(-c.paidBack, 12, 2)) + "\" Enter Enter");
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(b.bucket(k), c.aged.at(k), 0.001) << "bucket " << k;
    // Both signs are the reverse of an ordinary receipt's: 30 paid back is stored as +30 on the
    // account and takes 30 out of the bank.
    EXPECT_DOUBLE_EQ(amountAt(b.lastTransaction(b.balanceForward), trans::amount), c.paidBack);
    EXPECT_DOUBLE_EQ(b.pending(0, 0, kBankColumn), -c.paidBack);
    EXPECT_EQ(b.problems(), "");
  }
}

}  // namespace
}  // namespace keda
