// Stocktakes (KEDASTKE) on the trading company's Books, started as the main
// program starts it from the Inventory Book's reports page and worked by a
// key script. The cases check what was stored - the products field by field,
// the POST records, the Inventory Book's date and the SYSTEM record - and the
// exception report, and each ends with a clean check of the Books, double
// entry included. Then the ways a stocktake ends early or fails: nothing of it
// is stored unless all of it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/post.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "tests/support/crash.h"
#include "tests/support/golden.h"
#include "tests/support/trading.h"

namespace keda {
namespace {

using test::TradingBooks;

const std::string kToday = DateCode(26, 6, 15);
constexpr const char* kAll = "F10 ";     // print every product
constexpr const char* kChanges = "F8 ";  // print only the changes

struct Session {
  test::StandIns next;
  test::RecordingDisplay display;
  ReportCapture report;
  int status = 0;
};

// Starts KEDASTKE as the main program does from the Inventory Book's reports
// page, over page lines first..last, with the keys given.
void stocktake(TradingBooks& t, Session& r, const std::string& keys, int first = 1,
               int last = 32767) {
  r.next.add(t.sys, "KEDAMENU");
  r.next.add(t.sys, "KEDALOAD");
  t.ctx.currentBook = kInventory;
  t.ctx.currentSection = kReportsSection;
  t.ctx.actionCode = 1;
  t.ctx.rangeFirst = first;
  t.ctx.rangeLast = last;
  t.ctx.outputDevice = "Printer";
  t.lib.display = &r.display;
  t.lib.report.capture = &r.report;
  r.status = t.sys.run("KEDASTKE", keys);
  t.lib.display = nullptr;
  t.lib.report.capture = nullptr;
}

void expectConsistent(TradingBooks& t) {
  std::ostringstream out;
  EXPECT_EQ(checkBooks(t.lib, out), 0) << out.str();
}

// The four totals of POST record r as stored.
std::vector<double> postRecord(TradingBooks& t, int r) {
  const RecordRead rec = readRecord(t.lib, "POST", r);
  std::vector<double> v;
  for (int k = 0; k < post::kKinds; ++k)
    v.push_back(rec.ok() ? amountAt(rec.record(), post::kindAmount(k)) : 0);
  return v;
}

// A product with its figures on hand; its value is 0 unless given, so that
// the stock account still agrees with the products.
std::function<void(std::string&)> productFields(double onHand, double value, double cost) {
  return [=](std::string& r) {
    for (int pos = 49; pos <= 89; pos += 5) setAmount(r, Field{pos, 5}, 0);
    setAmount(r, product::quantityOnHand, onHand);
    setAmount(r, product::valueOnHand, value);
    for (Field f : {product::soldThisMonth, product::soldLastMonth, product::soldMonthBefore,
                    product::lastPurchaseQuantity})
      setInt2(r, f, 0);
    setSmall(r, product::discountClass, 1);
    setSmall(r, product::leadTime, 0);
    setAmount(r, product::costPrice, cost);
    setText(r, product::lastPurchaseDate, kNoDate);
    setSmall(r, product::taxCode, 1);
    setText(r, product::unit, "EACH");
  };
}

double addProduct(TradingBooks& t, int section, int line, const std::string& number,
                  const std::string& title, double onHand = 0, double cost = 1) {
  test::NewAccount a;
  a.book = kInventory;
  a.section = section;
  a.line = line;
  a.number = number;
  a.title = title;
  a.fill = productFields(onHand, 0, cost);
  return test::addAccount(t.sys, a);
}

// Gives a product new figures on hand; the stock account moves with its value
// (against the profit brought forward), as the Books would have it.
void revalue(TradingBooks& t, double recno, double onHand, double value, double cost) {
  std::string p = t.account(recno);
  const double change = value - amountAt(p, product::valueOnHand);
  setAmount(p, product::quantityOnHand, onHand);
  setAmount(p, product::valueOnHand, value);
  setAmount(p, product::costPrice, cost);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(recno), 1, p), StoreStatus::Okay);
  std::string stock = t.account(t.stock);
  std::string profit = t.account(t.profitForward);
  for (Field f : {ledger::yearOpeningBalance, ledger::actualThisYear}) {
    setAmount(stock, f, amountAt(stock, f) + change);
    setAmount(profit, f, amountAt(profit, f) - change);
  }
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.stock), 1, stock), StoreStatus::Okay);
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.profitForward), 1, profit),
            StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
  expectConsistent(t);
}

// The page-line record number of an Inventory line.
int pageLineOf(TradingBooks& t, int section, int page, int line) {
  return pageLinePosition(t.lib, pageline::keyOf(kInventory, section, page, line));
}

// The report line of a product: its six figures (new, old and variance of the
// quantity, then of the value). Empty when the product is not on the report.
std::vector<double> reportFigures(const Session& r, const std::string& number) {
  for (const std::string& line : r.report.lines) {
    if (line.rfind(fitText(number, 10) + "  ", 0) != 0) continue;
    std::istringstream in(line.substr(41));
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    return v;
  }
  return {};
}

// The figures of a total line whose label starts with `label`.
std::vector<double> totalFigures(const Session& r, const std::string& label) {
  std::vector<double> v;
  for (const std::string& line : r.report.lines) {
    if (line.rfind(std::string(12, ' ') + label, 0) != 0) continue;
    std::istringstream in(line.substr(81));
    double x;
    while (in >> x) v.push_back(x);
    return v;
  }
  return v;
}

// ---- Counting ----------------------------------------------------------------------

// Started from the Inventory Book's reports page, the entry window stands over
// the page's lists: inside its frame (rows 9-19, columns 16-65) nothing of them
// shows, its two edge columns included.
TEST(Stocktake, TheWindowHidesThePageBehindIt) {
  TradingBooks t;
  // The Inventory Book, its reports page, the stocktake, the whole Book, every
  // product printed: the keys end at the first product's quantity.
  EXPECT_EQ(t.sys.run("KEDAMAIN", "F6 End Down Down Down Down F8 F8 F10"), -1);
  const test::Headless& h = t.sys.h;
  ASSERT_NE(h.row(2).find("Stocktake Quantity"), std::string::npos) << h.lib.screen.picture();
  for (int row = 9; row <= 19; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(h.at(row, 16, 1), " ") << h.lib.screen.picture();
    EXPECT_EQ(h.at(row, 65, 1), " ");
  }
  EXPECT_EQ(h.at(8, 15, 1), "\xc9");
  EXPECT_EQ(h.at(20, 66, 1), "\xbc");
  EXPECT_EQ(h.at(9, 16, 31), "  Product Number....\xb3P001      ");
  EXPECT_EQ(h.at(13, 16, 50), " " + std::string(48, '\xc4') + " ");
}

TEST(Stocktake, StoresTheChangedProductsThePostingsAndSystem) {
  TradingBooks t;
  const std::string seedTrayBefore = t.account(t.product2);
  const std::string hammerBefore = t.account(t.product1);
  Session r;
  // The hammer: 25 counted at the average cost (3.00); the seed trays: the
  // quantity proposed (none) at the last cost in.
  stocktake(t, r, std::string(kAll) + "\"25\" Enter F7 Enter F5");
  EXPECT_EQ(r.next.names(), "KEDAMENU");

  // The window as the user last saw it: the seed trays, and the change so far.
  // Previous figures stand at column 41, the stocktake's at 53.
  auto figures = [](const std::string& previous, const std::string& counted) {
    return std::string(4, ' ') + fitText(std::string(10 - previous.size(), ' ') + previous, 10) +
           "  " + std::string(10 - counted.size(), ' ') + counted;
  };
  const test::Headless& h = t.sys.h;
  EXPECT_EQ(h.at(9, 18, 29), "Product Number....\xb3P002      ");
  EXPECT_EQ(h.at(10, 18, 28), "Title.............\xb3SEED TRAY");
  EXPECT_EQ(h.at(12, 36, 27), "\xb3      Previous   Stocktake");
  EXPECT_EQ(h.at(14, 18, 45), "Last In Unit Cost.\xb3" + figures("2.50", "2.50"));
  EXPECT_EQ(h.at(15, 18, 45), "Average Unit Cost.\xb3" + figures("0.00", ""));
  EXPECT_EQ(h.at(16, 18, 45), "Quantity on Hand..\xb3" + figures("0.00", "0.00"));
  EXPECT_EQ(h.at(17, 18, 45), "Value on Hand.....\xb3" + figures("0.00", "0.00"));
  EXPECT_EQ(h.at(19, 18, 45), "Progressive Change\xb3" + figures("", "15.00"));
  EXPECT_EQ(h.at(11, 17, 48), std::string(48, '\xc4'));

  // The hammer takes the count, and only that; the seed trays are not written.
  std::string hammer = t.account(t.product1);
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::quantityOnHand), 25);
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::valueOnHand), 75);
  setAmount(hammer, product::quantityOnHand, 20);
  setAmount(hammer, product::valueOnHand, 60);
  EXPECT_EQ(hammer, hammerBefore);
  EXPECT_EQ(t.account(t.product2), seedTrayBefore);

  // The stock account up by the change, the closing stock down; the other
  // columns' POST records are written as they stand.
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, -15, 15}));
  for (int rec = 1; rec <= 3; ++rec)
    EXPECT_EQ(readRecord(t.lib, "POST", rec).record().size(), 20u) << "POST " << rec;
  const std::string s = readRecord(t.lib, "SYSTEM", 0).record();
  EXPECT_TRUE(flagAt(s, sys::postingsPending));
  EXPECT_FALSE(flagAt(s, sys::storeFailed));
  EXPECT_EQ(textAt(readRecord(t.lib, "LEDGER", kInventory).record(), book::monthUpToDate), kToday);

  // Both products on the report, the unchanged one with nothing to vary.
  EXPECT_EQ(reportFigures(r, "P001"), (std::vector<double>{25, 20, 5, 75, 60, 15}));
  EXPECT_EQ(reportFigures(r, "P002"), (std::vector<double>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(totalFigures(r, "GRAND TOTAL"), (std::vector<double>{75, 60, 15}));
  expectConsistent(t);
}

// The unit-cost menu and the counted value it gives, one product each.
TEST(Stocktake, TheUnitCostMenuValuesTheCount) {
  struct Case {
    const char* name;
    double onHand, value, cost;  // the product before
    const char* keys;            // from the quantity on
    double quantity, countedValue;
    const char* message;  // shown on the way, or ""
  };
  const Case cases[] = {
      {"a special cost", 20, 60, 3, "\"18\" Enter F3 \"3.10\" Enter", 18, 55.80, ""},
      // Half a cent rounds up.
      {"1.5 units at 0.25", 0, 0, 1, "\"1.5\" Enter F3 \"0.25\" Enter", 1.5, 0.38, ""},
      {"the last cost in", 20, 60, 3.40, "\"10\" Enter F5", 10, 34, ""},
      // 7 worth 10.00 average 1.43; seven of them 10.01.
      {"the average cost rounded", 7, 10, 1, "Enter F7", 7, 10.01, ""},
      // Nothing on hand: the average cost is 0.
      {"the average of nothing on hand", 0, 0, 2.5, "\"4\" Enter F7", 4, 0, ""},
      // Restart at the special cost shows the menu again.
      {"restart at the special cost", 20, 60, 3, "\"5\" Enter F3 Esc F5", 5, 15, ""},
      // Restart on the menu asks the quantity again.
      {"restart on the menu", 20, 60, 3, "\"5\" Enter F9 \"6\" Enter F5", 6, 18, ""},
      {"a negative cost", 20, 60, 3, "\"5\" Enter F3 \"-1\" Enter F7", 5, 15,
       "Negative Costs are not allowed"},
      {"a negative last cost in", 20, 60, -2, "\"5\" Enter F5 F3 \"2\" Enter", 5, 10,
       "Negative Costs are not allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    revalue(t, t.product1, c.onHand, c.value, c.cost);
    expectConsistent(t);
    Session r;
    // Only the first product: the range ends at its line.
    const int line = pageLineOf(t, 1, 0, 0);
    stocktake(t, r, std::string(kAll) + c.keys, line, line);
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    if (*c.message) {
      EXPECT_TRUE(r.display.showed(c.message));
    }
    const std::string p = t.account(t.product1);
    EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), c.quantity);
    EXPECT_DOUBLE_EQ(amountAt(p, product::valueOnHand), c.countedValue);
    const double change = c.countedValue - c.value;
    const std::vector<double> post = postRecord(t, 4);
    EXPECT_NEAR(post[2], -change, 1e-9);
    EXPECT_NEAR(post[3], change, 1e-9);
    const std::vector<double> figures = reportFigures(r, "P001");
    ASSERT_EQ(figures.size(), 6u);
    EXPECT_DOUBLE_EQ(figures[3], c.countedValue);
    EXPECT_NEAR(figures[5], change, 1e-9);
    expectConsistent(t);
  }
}

// With only the changes printed, a product counted as it stands is left off
// the report and not written.
TEST(Stocktake, OnlyTheChangesLeaveUnchangedProductsOffTheReport) {
  TradingBooks t;
  // 4 on hand worth 10.00: four at the average cost of 2.50 are no change.
  const double tins = addProduct(t, 1, 2, "P003", "PAINT TIN");
  revalue(t, tins, 4, 10, 2);
  Session r;
  stocktake(t, r, std::string(kChanges) + "Enter F7 \"1\" Enter F3 \"2\" Enter Enter F7");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(reportFigures(r, "P001").empty());
  EXPECT_EQ(reportFigures(r, "P002"), (std::vector<double>{1, 0, 1, 2, 0, 2}));
  EXPECT_TRUE(reportFigures(r, "P003").empty());
  EXPECT_DOUBLE_EQ(amountAt(t.account(t.product1), product::valueOnHand), 60);
  EXPECT_DOUBLE_EQ(amountAt(t.account(tins), product::valueOnHand), 10);
  EXPECT_EQ(totalFigures(r, "GRAND TOTAL"), (std::vector<double>{2, 0, 2}));
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, -2, 2}));
  expectConsistent(t);
}

// The range of page lines: from its first line to its last, in page order,
// with a subtotal where a section ends and where the range ends.
TEST(Stocktake, TheRangeIsCountedInPageOrderWithSectionSubtotals) {
  TradingBooks t;
  test::labelSection(t.sys, kInventory, 1, "HARDWARE");
  test::labelSection(t.sys, kInventory, 2, "GARDENING TOOLS");
  addProduct(t, 2, 0, "G001", "SPADE");
  addProduct(t, 2, 1, "G002", "RAKE");
  addProduct(t, 2, 2, "G003", "HOE");
  Session r;
  // From the seed trays to the rake: each counted as 2 at 1.00.
  const std::string each = "\"2\" Enter F3 \"1\" Enter ";
  stocktake(t, r, std::string(kAll) + each + each + each, pageLineOf(t, 1, 0, 1),
            pageLineOf(t, 2, 0, 1));
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  std::vector<std::string> numbers;
  for (const std::string& line : r.report.lines)
    if (line.rfind("PRODUCT", 0) != 0 && (line[0] == 'P' || line[0] == 'G'))
      numbers.push_back(line.substr(0, 4));
  EXPECT_EQ(numbers, (std::vector<std::string>{"P002", "G001", "G002"}));
  EXPECT_EQ(totalFigures(r, "TOTAL FOR HARDWARE"), (std::vector<double>{2, 0, 2}));
  // The label is cut to ten characters.
  EXPECT_EQ(totalFigures(r, "TOTAL FOR GARDENING "), (std::vector<double>{4, 0, 4}));
  EXPECT_EQ(totalFigures(r, "GRAND TOTAL"), (std::vector<double>{6, 0, 6}));
  EXPECT_DOUBLE_EQ(amountAt(t.account(t.product1), product::quantityOnHand), 20);
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, -6, 6}));
  expectConsistent(t);
}

// ---- Ending early ------------------------------------------------------------------

// Restart at the question leaves at once: nothing written, nothing printed.
TEST(Stocktake, RestartAtTheQuestionLeavesTheBooksUntouched) {
  TradingBooks t;
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  Session r;
  stocktake(t, r, "F9");
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.report.lines.empty());
  const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
}

// Restart at the first quantity ends the pass: zero totals are printed, and
// the POST and SYSTEM records and the Book's date are written.
TEST(Stocktake, RestartAtTheFirstQuantityStillFinishes) {
  TradingBooks t;
  t.changeBook(kInventory, [](std::string& b) { setText(b, book::monthUpToDate, kNoDate); });
  Session r;
  stocktake(t, r, std::string(kAll) + "Esc");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(totalFigures(r, "TOTAL FOR "), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(totalFigures(r, "GRAND TOTAL"), (std::vector<double>{0, 0, 0}));
  EXPECT_EQ(r.report.lines.back(), "\f");
  EXPECT_TRUE(flagAt(readRecord(t.lib, "SYSTEM", 0).record(), sys::postingsPending));
  EXPECT_EQ(postRecord(t, 4), (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(textAt(readRecord(t.lib, "LEDGER", kInventory).record(), book::monthUpToDate), kToday);
  EXPECT_DOUBLE_EQ(amountAt(t.account(t.product1), product::quantityOnHand), 20);
  expectConsistent(t);
}

// The session ends while a product waits for its count: the products counted
// before it are not stored either.
TEST(Stocktake, AStocktakeCutOffHalfWayStoresNothing) {
  TradingBooks t;
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  Session r;
  stocktake(t, r, std::string(kAll) + "\"25\" Enter F7");
  EXPECT_EQ(r.status, -1);
  EXPECT_TRUE(r.next.names().empty());
  const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  expectConsistent(t);
}

// ---- Failures ----------------------------------------------------------------------

// A product that cannot be read is passed over; the rest are counted.
TEST(Stocktake, AProductThatCannotBeReadIsPassedOver) {
  TradingBooks t;
  t.lib.store->injectFault({"ACCOUNT", 'R', static_cast<long>(t.product1)});
  Session r;
  stocktake(t, r, std::string(kAll) + "\"3\" Enter F5");
  t.lib.store->clearFaults();
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(reportFigures(r, "P001").empty());
  EXPECT_EQ(reportFigures(r, "P002"), (std::vector<double>{3, 0, 3, 7.5, 0, 7.5}));
  EXPECT_DOUBLE_EQ(amountAt(t.account(t.product2), product::valueOnHand), 7.5);
  expectConsistent(t);
}

// A write that fails gives the whole stocktake up: the Books are as they were
// but for the failure mark, and no report is printed.
TEST(Stocktake, AFailedWriteKeepsNothingOfTheStocktake) {
  const std::vector<std::pair<const char*, std::function<void(TradingBooks&)>>> failures = {
      {"the second product's write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"ACCOUNT", 'W', static_cast<long>(t.product2)});
       }},
      {"the POST write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"POST", 'W', 4});
       }},
      {"the Book records' write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"LEDGER", 'W', -1, 0});
       }},
      {"the SYSTEM write",
       [](TradingBooks& t) {
         t.lib.store->injectFault({"SYSTEM", 'W', 0, 1});
       }},
  };
  for (const auto& [name, arrange] : failures) {
    SCOPED_TRACE(name);
    TradingBooks t;
    arrange(t);
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    const std::string systemBefore = t.ctx.systemRecord;
    Session r;
    stocktake(t, r, std::string(kAll) + "\"25\" Enter F7 \"4\" Enter F5");
    t.lib.store->clearFaults();
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_TRUE(r.display.showed("The Stocktake was not stored: the Books could not be written"));
    EXPECT_TRUE(r.report.lines.empty());
    test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
    std::string memory = r.next.started.at(0).second.systemRecord;
    setFlag(memory, sys::storeFailed, false);
    EXPECT_EQ(memory, systemBefore);
    EXPECT_DOUBLE_EQ(r.next.started.at(0).second.postingTotals[post::entry(3, 0, 3)], 0);
    expectConsistent(t);
  }
}

// The commit fails: nothing is kept and the Books are reloaded.
TEST(Stocktake, ACommitThatFailsKeepsNothingAndReloadsTheBooks) {
  TradingBooks t;
  t.lib.loaderPhase = LoaderPhase::Running;
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  t.lib.store->injectFault({"", 'C', -1, 1});
  Session r;
  stocktake(t, r, std::string(kAll) + "\"25\" Enter F7 Enter F5");
  t.lib.store->clearFaults();
  EXPECT_EQ(r.next.names(), "KEDALOAD");
  EXPECT_TRUE(r.display.showed("The Stocktake was not stored: the Books could not be written"));
  EXPECT_TRUE(r.report.lines.empty());
  test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
}

// ---- The exception report ----------------------------------------------------------

// Two sections of products, sixty-two in all, so that the report runs onto a
// second page; every product counted, a quarter of them as they stand.
TEST(StocktakeReport, MatchesTheGoldenFile) {
  TradingBooks t;
  test::labelSection(t.sys, kInventory, 1, "HARDWARE");
  test::labelSection(t.sys, kInventory, 2, "GARDEN");
  std::string keys = std::string(kAll) + "\"25\" Enter F7 \"2\" Enter F5 ";
  for (int i = 0; i < 60; ++i) {
    const int section = i < 30 ? 1 : 2;
    const int line = i < 30 ? 2 + i : i - 30;
    char number[8];
    std::snprintf(number, sizeof number, "X%03d", i + 1);
    addProduct(t, section, line, number, "ITEM NUMBER " + std::to_string(i + 1));
    keys += "\"" + std::to_string(i % 4) + "\" Enter F3 \"1.25\" Enter ";
  }
  Session r;
  stocktake(t, r, keys);
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  // The second page starts with a form feed and its own heading.
  int pages = 0;
  for (const std::string& line : r.report.lines)
    if (line.find("STOCKTAKE EXCEPTION REPORT PRINTED ON 15-Jun-26   PAGE") != std::string::npos)
      ++pages;
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(r.report.headingMarks, 2);
  test::expectGolden("stocktake", "stocktake_report", test::goldenText(r.report.lines));
  expectConsistent(t);
}

}  // namespace
}  // namespace keda
