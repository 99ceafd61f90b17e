// Stock transfers (KEDATRNF) on the trading company's Books, started as the
// main program starts it on a product's line (Inward or Outward) and worked
// by a key script. Each case checks what was stored - the product's fields,
// the transaction field by field, the Inventory column's POST record and the
// SYSTEM record - and ends with a clean check of the Books, double entry
// included. Then: the Restart steps, answers refused with their messages, and
// a failure on the way that leaves the Books as they were but for the
// failure mark.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/post.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "tests/support/crash.h"
#include "tests/support/trading.h"

namespace keda {
namespace {

using test::TradingBooks;

const std::string kToday = DateCode(26, 6, 15);

// A date typed DDMMYY as its date code.
std::string typedDateCode(const std::string& ddmmyy) {
  return DateCode(std::stoi(ddmmyy.substr(4, 2)), std::stoi(ddmmyy.substr(2, 2)),
                  std::stoi(ddmmyy.substr(0, 2)));
}

struct Outcome {
  test::StandIns next;
  test::RecordingDisplay display;
  int status = 0;
};

// Starts KEDATRNF on the product as the main program does for Outward
// (action 1) or Inward (action 2), with the keys given.
void transfer(TradingBooks& t, Outcome& o, double product, int action, const std::string& keys) {
  o.next.add(t.sys, "KEDAMENU");
  o.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = kInventory;
  t.ctx.currentSection = 1;
  t.ctx.currentPage = 0;
  t.ctx.currentLine = product == t.product1 ? 0 : 1;
  t.ctx.actionCode = action;
  t.ctx.selectedAccount = product;
  t.lib.display = &o.display;
  o.status = t.sys.run("KEDATRNF", keys);
  t.lib.display = nullptr;
}

void expectConsistent(TradingBooks& t) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << out.str();
}

std::string storedSystem(TradingBooks& t) { return readRecord(t.lib, "SYSTEM", 0).record(); }

// The four totals of POST record r as stored.
std::vector<double> postRecord(TradingBooks& t, int r) {
  const RecordRead rec = readRecord(t.lib, "POST", r);
  std::vector<double> v;
  for (int k = 0; k < post::kKinds; ++k)
    v.push_back(rec.ok() ? amountAt(rec.record(), post::kindAmount(k)) : 0);
  return v;
}

// The question on the prompt line, without its proposed answer.
std::string promptAsked(TradingBooks& t) {
  const std::string row = trimBoth(t.sys.h.row(2));
  for (const char* p :
       {"Reference Number", "Transaction Date", "Quantity Transferred", "Unit Cost"})
    if (row.rfind(p, 0) == 0) return p;
  return row;
}

std::string lastTransactionOf(TradingBooks& t, double recno) {
  const double last = uint2At(t.account(recno), acct::lastTransaction);
  return last == 0 ? "" : readRecord(t.lib, "TRANS", static_cast<long>(last)).record();
}

// ---- Goods in ---------------------------------------------------------------------

TEST(GoodsIn, StoresTheProductTheTransactionThePostingsAndSystem) {
  TradingBooks t;
  const double inUse = uint2At(t.ctx.systemRecord, sys::transactionsInUse);
  Outcome o;
  transfer(t, o, t.product1, 2, "\"GR12\" Enter Enter \"10\" Enter \"3.6\" Enter");
  EXPECT_EQ(o.next.names(), "KEDAMENU");

  // The frame as the user last saw it.
  const test::Headless& h = t.sys.h;
  EXPECT_EQ(h.at(8, 17, 31), "Title............\xb3 CLAW HAMMER ");
  EXPECT_EQ(h.at(9, 36, 10), "GR12      ");
  EXPECT_EQ(h.at(10, 37, 9), "15-Jun-26");
  EXPECT_EQ(h.at(11, 17, 34), "Details..........\xb3GOODS INTO STOCK");
  EXPECT_EQ(h.at(12, 36, 10), "     10.00");
  EXPECT_EQ(h.at(13, 36, 10), "     36.00");
  EXPECT_EQ(h.at(2, 33, 14), " Storing Data ");

  // The product: 20 at 3.00 and 10 at 3.60 on hand; the last goods received.
  const std::string p = t.account(t.product1);
  EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 30);
  EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 96);
  EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), 3.6);
  EXPECT_EQ(int2At(p, product::lastPurchaseQuantity), 10);
  EXPECT_EQ(textAt(p, product::lastPurchaseDate), kToday);

  // The goods-in transaction, the product's first.
  const double tn = uint2At(p, acct::lastTransaction);
  EXPECT_EQ(uint2At(p, acct::firstTransaction), tn);
  const std::string tr = readRecord(t.lib, "TRANS", static_cast<long>(tn)).record();
  ASSERT_EQ(tr.size(), 38u);
  EXPECT_EQ(trans::typeNumber(tr), trans::kGoodsIn);
  EXPECT_EQ(trans::bookOf(tr), kInventory);
  EXPECT_EQ(uint2At(tr, trans::account), t.product1);
  EXPECT_EQ(uint2At(tr, trans::next), 0);
  EXPECT_EQ(textAt(tr, trans::date), kToday);
  EXPECT_EQ(unpackReference(textAt(tr, trans::reference)), "GR12");
  EXPECT_DOUBLE_EQ(amountAt(tr, trans::amount), -36);
  EXPECT_DOUBLE_EQ(amountAt(tr, trans::goodsIn::quantity), -10);
  EXPECT_EQ(textAt(tr, trans::goodsIn::text), "INWARD TRANSFER");
  const std::string map = readRecord(t.lib, "TMAP", 1).record();
  EXPECT_EQ(map[static_cast<size_t>(tn - 1)], trans::typeCode(trans::kGoodsIn));

  // Both sides of the stock movement wait for the Ledger: the stock account
  // up, the closing stock down.
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, -36, 36}));
  EXPECT_DOUBLE_EQ(t.ctx.postingTotals[post::entry(3, 0, 3)], 36);
  EXPECT_DOUBLE_EQ(t.ctx.postingTotals[post::entry(2, 0, 3)], -36);

  const std::string s = storedSystem(t);
  EXPECT_FALSE(flagAt(s, sys::updateInProgress));
  EXPECT_NE(smallAt(s, sys::transactionLogDue), 0);
  EXPECT_TRUE(flagAt(s, sys::postingsPending));
  EXPECT_FALSE(flagAt(s, sys::storeFailed));
  EXPECT_EQ(uint2At(s, sys::transactionsInUse), inUse + 1);
  EXPECT_EQ(smallAt(s, sys::lowestFreeTmap), 1);
  const std::string inventory = readRecord(t.lib, "LEDGER", kInventory).record();
  EXPECT_EQ(textAt(inventory, book::monthUpToDate), kToday);
  // The next transfer proposes this reference.
  EXPECT_EQ(t.ctx.lastReference, "GR12");
  expectConsistent(t);
}

// What goods in leave in the product's last-received fields.
TEST(GoodsIn, TheLastReceivedFieldsFollowTheQuantityAndTheCost) {
  struct Case {
    const char* name;
    const char* quantity;
    const char* unitCost;
    double costValue, costPrice;  // the product's unit cost after
    int lastQuantity;             // the product's last-received quantity after
  };
  const Case cases[] = {
      // Without a cost the unit cost stays; the stock's value does not move.
      {"a zero cost", "5", "", 0, 3.00, 5},
      // 0.3 at 0.05 is worth 0.02 to the cent, and so 0.07 a unit; no whole
      // unit was received.
      {"a value rounded to the cent", "0.3", "0.05", 0.02, 0.07, 0},
      // Part of a unit is not a quantity received.
      {"a quantity with a fraction", "2.75", "2", 5.50, 2.00, 2},
      // Too large for the last-received field, which keeps what it held.
      {"a quantity of 30000", "30000", "1", 30000, 1.00, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    std::string p = t.account(t.product1);
    setInt2(p, product::lastPurchaseQuantity, 7);
    ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.product1), 1, p),
              StoreStatus::Okay);
    ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
    Outcome o;
    transfer(t, o, t.product1, 2,
             std::string("\"GR1\" Enter Enter \"") + c.quantity + "\" Enter \"" + c.unitCost +
                 "\" Enter");
    ASSERT_EQ(o.next.names(), "KEDAMENU");
    p = t.account(t.product1);
    const double q = std::stod(c.quantity);
    EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 20 + q);
    EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 60 + c.costValue);
    EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), c.costPrice);
    EXPECT_EQ(int2At(p, product::lastPurchaseQuantity), c.lastQuantity);
    EXPECT_EQ(textAt(p, product::lastPurchaseDate), kToday);
    const std::string tr = lastTransactionOf(t, t.product1);
    EXPECT_DOUBLE_EQ(amountAt(tr, trans::amount), -c.costValue);
    EXPECT_DOUBLE_EQ(amountAt(tr, trans::goodsIn::quantity), -q);
    EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, -c.costValue, c.costValue}));
    expectConsistent(t);
  }
}

// A second transfer on the product goes on from the first in its chain, and
// Enter at the reference takes the first one's reference again.
TEST(GoodsIn, ASecondTransferChainsOnFromTheFirstWithItsReference) {
  TradingBooks t;
  Outcome first;
  transfer(t, first, t.product1, 2, "\"GR9\" Enter Enter \"1\" Enter \"3\" Enter");
  ASSERT_EQ(first.next.names(), "KEDAMENU");
  const double t1 = uint2At(t.account(t.product1), acct::lastTransaction);
  Outcome second;
  transfer(t, second, t.product1, 1, "Enter Enter \"2\" Enter");
  ASSERT_EQ(second.next.names(), "KEDAMENU");
  const std::string p = t.account(t.product1);
  const double t2 = uint2At(p, acct::lastTransaction);
  EXPECT_NE(t2, t1);
  EXPECT_EQ(uint2At(p, acct::firstTransaction), t1);
  EXPECT_EQ(uint2At(readRecord(t.lib, "TRANS", static_cast<long>(t1)).record(), trans::next), t2);
  const std::string tr = readRecord(t.lib, "TRANS", static_cast<long>(t2)).record();
  EXPECT_EQ(unpackReference(textAt(tr, trans::reference)), "GR9");
  // 21 on hand worth 63.00: two out at the average of 3.00.
  EXPECT_DOUBLE_EQ(amountAt(tr, trans::amount), 6);
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, 3, -3}));
  expectConsistent(t);
}

// ---- Goods out --------------------------------------------------------------------

TEST(GoodsOut, AreCostedAtTheAverageCostOrElseAtTheUnitCost) {
  struct Case {
    const char* name;
    double onHand, value, unitCost;
    const char* quantity;
    double costValue;
  };
  const Case cases[] = {
      {"at the average cost", 20, 60, 2.50, "4", 12.00},
      {"an average rounded to the cent", 3, 10, 2.50, "1", 3.33},
      {"nothing on hand: at the unit cost", 0, 0, 2.50, "3", 7.50},
      {"a quantity but no value: at the unit cost", 5, 0, 2.50, "2", 5.00},
      {"a value but no quantity: at the unit cost", 0, 8, 2.50, "2", 5.00},
      // More than is on hand leaves the quantity and the value below nothing.
      {"more than on hand", 20, 60, 2.50, "25", 75.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    // The product's value and the stock account move together, so the
    // control account keeps agreeing with the products; the stock account
    // opened the year with it (as it did with the other product's), against
    // the profit brought forward.
    std::string p = t.account(t.product2);
    setAmount(p, product::quantityOnHand, c.onHand);
    setAmount(p, product::valueOnHand, c.value);
    setAmount(p, product::costPrice, c.unitCost);
    ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.product2), 1, p),
              StoreStatus::Okay);
    auto open = [](std::string& a, double by) {
      for (Field f : {ledger::yearOpeningBalance, ledger::actualThisYear})
        setAmount(a, f, amountAt(a, f) + by);
    };
    std::string stock = t.account(t.stock);
    open(stock, c.value);
    std::string forward = t.account(t.profitForward);
    open(forward, -c.value);
    ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.stock), 1, stock),
              StoreStatus::Okay);
    ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.profitForward), 1, forward),
              StoreStatus::Okay);
    ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
    expectConsistent(t);  // the fixture itself

    const double inUse = uint2At(t.ctx.systemRecord, sys::transactionsInUse);
    Outcome o;
    transfer(t, o, t.product2, 1, std::string("\"USE1\" Enter Enter \"") + c.quantity + "\" Enter");
    ASSERT_EQ(o.next.names(), "KEDAMENU");
    const double q = std::stod(c.quantity);
    EXPECT_EQ(t.sys.h.at(11, 35, 20), "GOODS OUT FROM STOCK");
    EXPECT_EQ(t.sys.h.at(12, 36, 10), formatNumber(-q, 10, 2));
    EXPECT_EQ(t.sys.h.at(13, 36, 10), formatNumber(-c.costValue, 10, 2));

    p = t.account(t.product2);
    EXPECT_NEAR(amountAt(p, product::quantityOnHand), c.onHand - q, 1e-9);
    EXPECT_NEAR(amountAt(p, product::valueOnHand), c.value - c.costValue, 1e-9);
    // Goods out leave the last goods received alone.
    EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), c.unitCost);

    // The goods-out transaction, with the signs of goods leaving.
    const std::string tr = lastTransactionOf(t, t.product2);
    ASSERT_EQ(tr.size(), 38u);
    EXPECT_EQ(trans::typeNumber(tr), trans::kGoodsOut);
    EXPECT_EQ(trans::bookOf(tr), kInventory);
    EXPECT_EQ(uint2At(tr, trans::account), t.product2);
    EXPECT_EQ(uint2At(tr, trans::next), 0);
    EXPECT_EQ(textAt(tr, trans::date), kToday);
    EXPECT_EQ(unpackReference(textAt(tr, trans::reference)), "USE1");
    EXPECT_DOUBLE_EQ(amountAt(tr, trans::amount), c.costValue);
    EXPECT_DOUBLE_EQ(amountAt(tr, trans::goodsOut::quantity), q);
    EXPECT_DOUBLE_EQ(amountAt(tr, trans::goodsOut::cost), c.costValue);
    EXPECT_DOUBLE_EQ(amountAt(tr, trans::goodsOut::tax), 0);
    EXPECT_EQ(smallAt(tr, trans::goodsOut::salesCategory), 0);
    EXPECT_EQ(uint2At(tr, trans::goodsOut::customer), 0);
    EXPECT_EQ(textAt(tr, trans::goodsOut::mark127), "\x7f");
    EXPECT_EQ(textAt(tr, trans::goodsOut::endMark), "\x1b");

    EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, c.costValue, -c.costValue}));
    EXPECT_EQ(uint2At(storedSystem(t), sys::transactionsInUse), inUse + 1);
    expectConsistent(t);
  }
}

// Off a hard disk, goods out keep no transaction: the product and the
// postings change, the transaction count does not.
TEST(GoodsOut, OffAHardDiskStoreNoTransaction) {
  TradingBooks t;
  t.ctx.storageType = "FLOPPY DISK";
  const std::string before = t.account(t.product1);
  const double inUse = uint2At(t.ctx.systemRecord, sys::transactionsInUse);
  Outcome o;
  transfer(t, o, t.product1, 1, "\"USE2\" Enter Enter \"5\" Enter");
  ASSERT_EQ(o.next.names(), "KEDAMENU");
  const std::string p = t.account(t.product1);
  EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 15);
  EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), 45);
  EXPECT_EQ(textAt(p, acct::firstTransaction), textAt(before, acct::firstTransaction));
  EXPECT_EQ(textAt(p, acct::lastTransaction), textAt(before, acct::lastTransaction));
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, 15, -15}));
  const std::string s = storedSystem(t);
  EXPECT_EQ(uint2At(s, sys::transactionsInUse), inUse);
  EXPECT_TRUE(flagAt(s, sys::postingsPending));
  EXPECT_FALSE(flagAt(s, sys::updateInProgress));
  expectConsistent(t);
}

// ---- Periods ----------------------------------------------------------------------

// With the next period open, a transfer dated in it waits in POST record 9;
// one dated before it in record 4.
TEST(Transfers, DatedInTheNextPeriodWaitInItsPostRecord) {
  struct Case {
    const char* date;
    int record;
  };
  for (const Case c : {Case{"100626", 9}, Case{"010626", 9}, Case{"310526", 4}}) {
    SCOPED_TRACE(c.date);
    TradingBooks t;
    t.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, DateCode(26, 6, 1)); });
    Outcome o;
    transfer(t, o, t.product1, 2,
             std::string("\"GR2\" Enter \"") + c.date + "\" Enter \"2\" Enter \"4\" Enter");
    ASSERT_EQ(o.next.names(), "KEDAMENU");
    EXPECT_EQ(postRecord(t, c.record), (std::vector<double>{0, 0, -8, 8}));
    EXPECT_EQ(postRecord(t, 13 - c.record), (std::vector<double>{0, 0, 0, 0}));
    const std::string tr = lastTransactionOf(t, t.product1);
    EXPECT_EQ(textAt(tr, trans::date), typedDateCode(c.date));
    expectConsistent(t);
  }
}

// ---- Started from the main program -------------------------------------------------

// Inward and Outward on a product's line of the Inventory Book start the
// transfer of that product, and the user comes back to the Books.
TEST(Transfers, StartFromTheProductsLineOfTheInventoryBook) {
  struct Case {
    const char* name;
    const char* keys;
    double quantity, value;  // the second product's after
    const char* direction;
  };
  const Case cases[] = {
      {"Inward", "Down F5 \"GR3\" Enter Enter \"4\" Enter \"2.5\" Enter", 4, 10,
       "GOODS INTO STOCK"},
      {"Outward", "Down F4 \"USE3\" Enter Enter \"4\" Enter", -4, -10, "GOODS OUT FROM STOCK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    test::StandIns menu;
    menu.add(t.sys, "KEDAMENU");
    t.ctx.currentBook = kInventory;
    t.ctx.currentSection = 1;
    t.ctx.currentPage = 0;
    t.ctx.currentLine = 0;
    t.sys.run("KEDAMAIN", c.keys);
    ASSERT_EQ(menu.names(), "KEDAMENU");
    const ChainContext& after = menu.started.at(0).second;
    EXPECT_EQ(after.currentBook, kInventory);
    EXPECT_EQ(after.currentLine, 1);
    EXPECT_EQ(after.selectedAccount, t.product2);
    EXPECT_EQ(t.sys.h.at(11, 35, static_cast<int>(std::string(c.direction).size())), c.direction);
    EXPECT_DOUBLE_EQ(amountAt(t.account(t.product2), product::quantityOnHand), c.quantity);
    EXPECT_DOUBLE_EQ(amountAt(t.account(t.product2), product::valueOnHand), c.value);
    EXPECT_DOUBLE_EQ(amountAt(t.account(t.product1), product::quantityOnHand), 20);
    expectConsistent(t);
  }
}

// ---- Restart and refused answers --------------------------------------------------

// Restart goes one question back; at the reference it leaves the program and
// nothing is stored.
TEST(Transfers, RestartGoesOneQuestionBack) {
  struct Case {
    const char* keys;
    const char* prompt;  // where the user is when the keys run out
  };
  const Case cases[] = {
      {"\"GR4\" Enter Esc", "Reference Number"},
      {"\"GR4\" Enter Enter Esc", "Transaction Date"},
      {"\"GR4\" Enter Enter \"3\" Enter Esc", "Quantity Transferred"},
      {"\"GR4\" Enter Enter \"3\" Enter Esc Esc Esc", "Reference Number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TradingBooks t;
    Outcome o;
    transfer(t, o, t.product1, 2, c.keys);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(o.next.names(), "");
    EXPECT_EQ(promptAsked(t), c.prompt);
  }

  // Restart at the reference leaves at once; so does a walk back to it.
  for (const char* keys : {"Esc", "\"GR4\" Enter Enter \"3\" Enter Esc Esc Esc Esc"}) {
    SCOPED_TRACE(keys);
    TradingBooks t;
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    Outcome o;
    transfer(t, o, t.product1, 2, keys);
    EXPECT_EQ(o.next.names(), "KEDAMENU");
    const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    expectConsistent(t);
  }

  // Answers given again after Restart are the ones stored.
  TradingBooks t;
  Outcome o;
  transfer(t, o, t.product1, 2,
           "\"GR4\" Enter Enter \"3\" Enter Esc Esc Esc \"GR5\" Enter \"140626\" Enter \"6\" Enter "
           "\"1.5\" Enter");
  ASSERT_EQ(o.next.names(), "KEDAMENU");
  const std::string tr = lastTransactionOf(t, t.product1);
  EXPECT_EQ(unpackReference(textAt(tr, trans::reference)), "GR5");
  EXPECT_EQ(textAt(tr, trans::date), DateCode(26, 6, 14));
  EXPECT_DOUBLE_EQ(amountAt(tr, trans::goodsIn::quantity), -6);
  EXPECT_DOUBLE_EQ(amountAt(tr, trans::amount), -9);
  expectConsistent(t);
}

// An answer that cannot be taken is explained and asked again; nothing is
// stored while the user is still answering.
TEST(Transfers, RefusedAnswersAreExplainedAndAskedAgain) {
  struct Case {
    const char* keys;
    const char* message;
    const char* prompt;
  };
  const Case cases[] = {
      {"\"GR6\" Enter \"160626\" Enter", "Transactions dated beyond Today's Date are not allowed.",
       "Transaction Date"},
      {"\"GR6\" Enter \"150627\" Enter", "Transactions dated beyond Today's Date are not allowed.",
       "Transaction Date"},
      {"\"GR6\" Enter Enter \"0\" Enter", "The Quantity Transferred must be more than 0",
       "Quantity Transferred"},
      {"\"GR6\" Enter Enter Enter", "The Quantity Transferred must be more than 0",
       "Quantity Transferred"},
      {"\"GR6\" Enter Enter \"-2\" Enter", "The Quantity Transferred must be more than 0",
       "Quantity Transferred"},
      {"\"GR6\" Enter Enter \"2\" Enter \"-1\" Enter", "The Unit Cost cannot be less than 0",
       "Unit Cost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TradingBooks t;
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    Outcome o;
    transfer(t, o, t.product1, 2, c.keys);
    EXPECT_EQ(o.status, -1);
    EXPECT_EQ(trimBoth(t.sys.h.row(1)), c.message);
    EXPECT_EQ(promptAsked(t), c.prompt);
    const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    expectConsistent(t);
  }

  // A good date after a refused one is taken.
  TradingBooks t;
  Outcome o;
  transfer(t, o, t.product1, 1, "\"USE6\" Enter \"160626\" Enter \"150626\" Enter \"1\" Enter");
  ASSERT_EQ(o.next.names(), "KEDAMENU");
  EXPECT_DOUBLE_EQ(amountAt(t.account(t.product1), product::quantityOnHand), 19);
  expectConsistent(t);
}

// ---- Failures ---------------------------------------------------------------------

// A failure while storing: the Books are exactly as before the transfer but
// for the failure mark in SYSTEM, and the program leaves as usual.
TEST(Transfers, AFailureOnTheWayLeavesTheBooksAsTheyWerePlusTheFailureMark) {
  const char* const kNotWritten = "The Transfer was not stored: the Books could not be written";
  const std::vector<test::FaultRow<TradingBooks>> failures = {
      // Unreadable at the start: nothing was entered yet.
      {"the product's ACCOUNT read",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"ACCOUNT", 'R', static_cast<long>(t.product1)});
       },
       "Error in Loading Files from Disk"},
      {"the product's ACCOUNT write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"ACCOUNT", 'W', static_cast<long>(t.product1)});
       },
       kNotWritten},
      {"the transaction's write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"TRANS", 'W', -1, 0});
       },
       kNotWritten},
      {"the transaction map's write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"TMAP", 'W', -1, 0});
       },
       kNotWritten},
      {"the POST write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"POST", 'W', -1, 0});
       },
       kNotWritten},
      {"the Book records' write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"LEDGER", 'W', -1, 0});
       },
       kNotWritten},
      {"the busy mark's SYSTEM write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"SYSTEM", 'W', 0, 1});
       },
       kNotWritten},
      {"a full transaction space",
       [](TradingBooks& t) {
         const double inUse = uint2At(t.ctx.systemRecord, sys::transactionsInUse);
         t.changeSystem([inUse](std::string& s) { setUInt2(s, sys::transactionCapacity, inUse); });
       },
       "NEGLECTED .... TRANSACTION SPACE IS FULL"},
  };
  test::runFaultTable<TradingBooks>(
      failures, {}, [](TradingBooks& t, const test::FaultRow<TradingBooks>& f) {
        const std::string systemBefore = t.ctx.systemRecord;
        Outcome o;
        transfer(t, o, t.product1, 2, "\"GR7\" Enter Enter \"10\" Enter \"3.6\" Enter");
        ASSERT_EQ(o.next.names(), "KEDAMENU");
        EXPECT_TRUE(o.display.showed(f.message));
        // The context is back as before, but for the mark.
        std::string memory = o.next.started.at(0).second.systemRecord;
        EXPECT_TRUE(flagAt(memory, sys::storeFailed));
        setFlag(memory, sys::storeFailed, false);
        EXPECT_EQ(memory, systemBefore);
        EXPECT_DOUBLE_EQ(o.next.started.at(0).second.postingTotals[post::entry(3, 0, 3)], 0);
        t.lib.store->clearFaults();
        expectConsistent(t);
      });
}

// The commit of the transfer fails: nothing of it is kept, the failure is
// marked on the SYSTEM record as stored, and the Books are reloaded.
TEST(Transfers, ACommitThatFailsKeepsNothingAndReloadsTheBooks) {
  TradingBooks t;
  t.lib.loaderPhase = LoaderPhase::Running;
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  t.lib.store->injectFault({"", 'C', -1, 1});
  Outcome o;
  transfer(t, o, t.product1, 2, "\"GR8\" Enter Enter \"10\" Enter \"3.6\" Enter");
  t.lib.store->clearFaults();
  EXPECT_EQ(o.next.names(), "KEDALOAD");
  EXPECT_TRUE(o.display.showed("The Transfer was not stored: the Books could not be written"));
  test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
}

}  // namespace
}  // namespace keda
