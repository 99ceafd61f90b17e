// Every user action that writes, cut off at each of its writes in turn (as a
// power cut or a closed terminal would cut it off): afterwards the Books are
// consistent and hold the action whole or not at all. One row per action; a
// program that adds an action adds its row.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/logmarks.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "tests/support/books.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

// The answers a new account of the shipped fields is walked through after its
// number and title: the proposals of the further fields it is asked for.
std::string proposals(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += " Enter";
  return keys;
}
const std::string kSupplierFields = proposals(10);
const std::string kCustomerFields = proposals(12);

// A few accounts in every Book, enough for each action to move lines of other
// Books and pages and to find what it works on:
//   Purchases 1: P1, P2 on lines 0 and 1
//   Sales 1: C1, C2, C3 on lines 0..2 (C2 with an invoice of 15.00 and its
//            receipt, both printed by a log; C3 open item, with two invoices
//            of 10.00 and 20.00 no log has printed), C4 on page 1 (30.00 in
//            credit);
//            section 2 EXPORT is empty
//   Ledger 1: L1;  Inventory 1: I1 on page 2 (pages 0 and 1 blank)
void smallCompany(test::System& sys) {
  // Suppliers and customers owe nothing in the next period either, so that
  // their Books agree with control accounts at nothing.
  auto owesNothing = [](int book) {
    return [book](std::string& a) {
      setAmount(a, trader::nextPeriodBalance(book), 0);
      setAmount(a, trader::broughtForward, 0);
    };
  };
  test::addAccount(sys, {kPurchases, 1, 0, 0, "P1", "FIRST SUPPLIER", owesNothing(kPurchases)});
  test::addAccount(sys, {kPurchases, 1, 0, 1, "P2", "SECOND SUPPLIER", owesNothing(kPurchases)});
  test::addAccount(sys, {kSales, 1, 0, 0, "C1", "FIRST CUSTOMER", owesNothing(kSales)});
  const double c2 =
      test::addAccount(sys, {kSales, 1, 0, 1, "C2", "SECOND CUSTOMER", owesNothing(kSales)});
  test::addTransaction(sys, c2, 104, DateCode(26, 5, 4), "INV0", 15);
  test::addTransaction(sys, c2, 102, DateCode(26, 5, 20), "R0", -15, [](std::string& t) {
    setAmount(t, trans::settlement::discount, 0);  // a receipt with no discount
  });
  // C3 keeps its invoices as outstanding items: they are what it owes. C4
  // brought as much into the period in credit, so that the Sales Book adds up
  // to nothing.
  const double c3 =
      test::addAccount(sys, {kSales, 1, 0, 2, "C3", "THIRD CUSTOMER", [&](std::string& a) {
                               owesNothing(kSales)(a);
                               setFlag(a, trader::openItem, true);
                               setAmount(a, trader::balanceCurrent, 30);
                             }});
  test::addAccount(sys, {kSales, 1, 1, 0, "C4", "FOURTH CUSTOMER", [&](std::string& a) {
                           owesNothing(kSales)(a);
                           setAmount(a, trader::broughtForward, -30);
                           setAmount(a, trader::balanceCurrent, -30);
                         }});
  test::addTransaction(sys, c3, 4, DateCode(26, 6, 1), "INV1", 10);
  test::addTransaction(sys, c3, 4, DateCode(26, 6, 2), "INV2", 20);
  test::labelSection(sys, kSales, 2, "EXPORT");
  test::addAccount(sys, {kLedger, 1, 0, 0, "L1", "BANK", {}});
  test::addAccount(sys, {kInventory, 1, 2, 0, "I1", "WIDGET", {}});
}

// Made once for the whole table.
const auto kSmallCompany = test::booksWith(smallCompany);

// The small company with a Ledger account for every automatic posting, on
// line i of the section its role needs (2 the cost of sales, 4 the equity, 5
// the current assets; after L1, which stays the first account of the Ledger).
void companyWithPostingAccounts(test::System& sys) {
  smallCompany(sys);
  ChainContext& ctx = sys.h.ctx;
  struct Account {
    const char* title;
    int section;
  };
  const Account accounts[] = {{"CREDITORS", 5},     {"TAX", 5},     {"DISCOUNTS", 2},
                              {"TAX NOT DUE", 5},   {"DEBTORS", 5}, {"BANK", 5},
                              {"PROFIT", 4},        {"SALES", 2},   {"PURCHASES", 2},
                              {"CLOSING STOCK", 2}, {"STOCK", 5}};
  double ledger[11] = {};
  for (int i = 0; i < 11; ++i)
    ledger[i] = test::addAccount(
        sys, {kLedger, accounts[i].section, 0, i, "G" + std::to_string(i), accounts[i].title, {}});
  // By Book, the account of each of the four slots.
  const int slots[5][4] = {{0, 1, 2, 3}, {4, 1, 2, 3}, {5, 6, 2, 2}, {7, 8, 9, 10}, {7, 8, 9, 10}};
  for (int b = 1; b <= 5; ++b)
    for (int k = 0; k < 4; ++k)
      setUInt2(ctx.bookRecords[static_cast<size_t>(b)], book::postingSlotAt(39 + 2 * k),
               ledger[slots[b - 1][k]]);
  if (writeRecord(sys.h.lib, "LEDGER", 0, 2, "") != StoreStatus::Okay ||
      sys.h.lib.store->commit() != StoreStatus::Okay)
    throw std::runtime_error("the posting accounts cannot be stored");
}

// The company with its posting accounts and every transaction printed by a
// log: ready for a period end. With `yearFirstMonth` 7 June ends the year.
std::function<void(const std::filesystem::path&)> readyForPeriodEnd(int yearFirstMonth) {
  return test::booksWith([yearFirstMonth](test::System& sys) {
    companyWithPostingAccounts(sys);
    Library& lib = sys.h.lib;
    const long last = lib.store->lastRecord("TRANS");
    for (long t = 1; t <= last; ++t) {
      std::string rec = lib.store->read("TRANS", t).data;
      if (rec.empty() || !logmarks::awaitsLog(rec)) continue;
      rec[0] = trans::typeCode(trans::typeNumber(rec) + 100);
      std::string map = lib.store->read("TMAP", tmap::recordOf(t)).data;
      map[static_cast<size_t>(tmap::charOf(t) - 1)] = rec[0];
      if (lib.store->write("TRANS", t, rec) != StoreStatus::Okay ||
          lib.store->write("TMAP", tmap::recordOf(t), map) != StoreStatus::Okay)
        throw std::runtime_error("the transactions cannot be marked");
    }
    setSmall(sys.h.ctx.systemRecord, sys::transactionLogDue, 0);
    setSmall(sys.h.ctx.systemRecord, sys::yearFirstMonth, yearFirstMonth);
    if (writeRecord(lib, "SYSTEM", 0, 2, sys.h.ctx.systemRecord) != StoreStatus::Okay ||
        lib.store->commit() != StoreStatus::Okay)
      throw std::runtime_error("the SYSTEM record cannot be stored");
  });
}

test::CrashCase row(std::string name, std::string leadIn, std::string action) {
  test::CrashCase c;
  c.name = std::move(name);
  c.makeBooks = kSmallCompany;
  c.leadIn = "\"SUP\" Enter " + leadIn;
  c.action = std::move(action);
  return c;
}

// F3 Purchases, F4 Sales, F5 Ledger, F6 Inventory from the title screen.
const std::vector<test::CrashCase> kActions = {
    row("InsertASupplierBeforeTheOtherBooks", "F3 Down Down",
        "S-F3 \"P3\" Enter \"THIRD SUPPLIER\" Enter" + kSupplierFields),
    row("InsertACustomerOnATakenLine", "F4 Down",
        "S-F3 \"C5\" Enter \"FIFTH CUSTOMER\" Enter" + kCustomerFields),
    row("ChangeACustomersTitle", "F4", "S-F4 Down F8 \"FIRST CUSTOMER LTD\" Enter F10"),
    row("CloseACustomerWithTransactions", "F4 Down", "S-F5 F8"),
    row("MoveACustomerToAnotherSection", "F4", "F6 PgDn F6"),
    row("MoveACustomerOntoATakenLine", "F4 Down Down", "F6 Up Up F6"),
    row("AddAPageBeforeLines", "F4", "S-F2"),
    row("DeleteABlankPage", "F6", "S-F6"),
    row("LabelASection", "F4", "S-F7 \"DEBTORS\" Enter"),
    // The Ledger's reports page, entry 18, then the eleven roles that UK Books
    // without Job Cards ask for: L1 for the five of the profit and loss, PROFIT
    // (section 4, line 6) for the profit brought forward, and CREDITORS (section
    // 5, line 0) for the five of the balance sheet.
    [] {
      test::CrashCase c = row("AssignTheAutomaticPostingAccounts", "F5 End Right Down",
                              "F8 F8 F8 F8 F8 F8 PgDn PgDn PgDn Down Down Down Down Down Down F8 "
                              "PgDn F8 F8 F8 F8 F8");
      c.makeBooks = test::booksWith(companyWithPostingAccounts);
      return c;
    }(),
    // An invoice on C1 entered by hand (number A1, today's date) with a line on
    // the Ledger account L1 for 100.00, and processed: the account, its
    // transaction and analyses, the open item, the customer's balance, the
    // posting totals and SYSTEM.
    row("StoreAnInvoice", "F4", "F1 F5 \"A1\" Enter Enter F7 F8 Enter \"100\" Enter Enter F10"),
    // A stocktake from the Inventory Book's reports page (entry 5) over the
    // whole Book, every product printed: the widget counted as 5 at 2.00 each.
    // The product, the posting totals, the Book's date and SYSTEM.
    row("StoreAStocktake", "F6 End Down Down Down Down", "F8 F8 F10 \"5\" Enter F3 \"2\" Enter"),
    // Goods into stock on I1 (page 2 of the Inventory Book: Right moves to
    // the other column, then to the next page) with reference T1, today's
    // date, 4 at 2.50: the product, its transaction, the POST record, the
    // Inventory Book's date and SYSTEM.
    row("TransferGoodsIntoStock", "F6 Right Right Right Right",
        "F5 \"T1\" Enter Enter \"4\" Enter \"2.5\" Enter"),
    // A receipt of 35.00 from C3 (Receipt is F5 on its line), allocated
    // automatically over both its invoices with 5.00 left over: the items
    // paid, the remainder item, the receipt, the customer's buckets, the
    // posting totals of the control account and the bank, and SYSTEM.
    row("TakeAReceiptOverSeveralItems", "F4 Down Down",
        "F5 \"R1\" Enter Enter \"35\" Enter F7 Enter"),
    // One line of a journal on the Ledger account L1: 12.50 debited with
    // reference J1 and today's date. The account, its transaction and SYSTEM,
    // which keeps what the open journal needs.
    [] {
      test::CrashCase c = row("EnterOneLineOfAJournal", "F5",
                              "F9 \"J1\" Enter Enter \"MOVE\" Enter \"12.5\" Enter");
      c.openJournal = "A journal is open: it needs -12.50 to balance";
      return c;
    }(),
    // The transaction log from the Sales Book's reports page (entry 8), to the
    // printer: C3's two invoices marked as printed in their records and the
    // map, the next page number and the log no longer due - all of it, or
    // nothing of it.
    row("PrintTheTransactionLog", "F4 End Down Down Down Down Down Down Down", "F8 F8"),
    // After an invoice (the one above), the user leaves the system: Finish in
    // the Book, then on the title screen. The automatic postings run first,
    // and a key goes on from their screen. Each total is posted or still
    // pending, never both and never neither.
    [] {
      test::CrashCase c =
          row("PostTheTotalsOnLeavingTheSystem",
              "F4 F1 F5 \"A1\" Enter Enter F7 F8 Enter \"100\" Enter Enter F10", "F10 F10 Enter");
      c.makeBooks = test::booksWith(companyWithPostingAccounts);
      return c;
    }(),
    // NEW PER on the utilities menu (F8, then F6), Forward, Yes: every
    // account, the analyses, the Book records and SYSTEM move into July.
    [] {
      test::CrashCase c = row("EndThePeriod", "F8 F6", "F2 F8");
      c.makeBooks = readyForPeriodEnd(1);
      return c;
    }(),
    // The same when June ends the financial year, the budgets kept, the old
    // transactions kept: the profit and loss goes to the profit brought
    // forward as well.
    [] {
      test::CrashCase c = row("EndThePeriodAndTheYear", "F8 F6", "F2 F8 F10 F8");
      c.makeBooks = readyForPeriodEnd(7);
      return c;
    }(),
    // The year end removing the old transactions, its summary spooled to the
    // Disk: C2's invoice and receipt leave the chain for its balance brought
    // forward, the map frees them, SYSTEM counts them out; C3's outstanding
    // items stay.
    [] {
      test::CrashCase c = row("EndTheYearRemovingOldTransactions", "F8 F6", "F2 F8 F8 F3 F8");
      c.makeBooks = readyForPeriodEnd(7);
      return c;
    }(),
};

class CrashTest : public ::testing::TestWithParam<test::CrashCase> {};

TEST_P(CrashTest, TheActionIsWholeOrAbsent) {
  const int cut = test::runCrashCase(GetParam());
  // An action that writes is cut off at least once inside itself.
  EXPECT_GT(cut, 0);
}

INSTANTIATE_TEST_SUITE_P(MainProgram, CrashTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<test::CrashCase>& param) {
                           return param.param.name;
                         });

}  // namespace
}  // namespace keda
