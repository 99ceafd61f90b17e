// The price-list import (KEDAREAD) on the trading company's Books, worked by a
// key script: known products updated, unknown ones made in the section named
// for them with their page lines, malformed lines reported and passed over,
// and an import that cannot be stored whole leaving the Books as before. Each
// case ends with a clean check of the Books.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/records/amap.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/pagedir.h"
#include "frame/records/pagelines.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "programs/priceimport/import.h"
#include "tests/priceimport/kedaread_fixture.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

using priceimport::kLastLine;
using priceimport::kLastPage;
using test::ReadRun;
using test::TradingBooks;

int inventoryCount(TradingBooks& t) {
  return int2At(t.ctx.bookRecords[kInventory], book::accountCount);
}

double accountsInUse(TradingBooks& t) {
  return uint2At(readRecord(t.lib, "SYSTEM", 0).record(), sys::accountsInUse);
}

std::string storedLabel(TradingBooks& t, int section) {
  return textAt(
      readRecord(t.lib, "ANALYSIS", analysis::sectionLabelRecord(kInventory, section)).record(),
      analysis::label);
}

std::string productLines(int first, int count) {
  std::string text;
  for (int i = first; i < first + count; ++i)
    text += "N" + std::to_string(i) + ",NEW PRODUCT " + std::to_string(i) + ",1,2,3,0.5,3,EACH\n";
  return text;
}

// ---- Updating and creating ----------------------------------------------------

TEST(PriceImport, UpdatesKnownProductsAndMakesNewOnesInTheNamedSection) {
  TradingBooks t;
  const int countBefore = inventoryCount(t);
  const double inUseBefore = accountsInUse(t);
  const std::string hammerBefore = t.account(t.product1);
  test::writePriceFile(t,
                       "p001,\"CLAW HAMMER, 20 OZ\",7.5,8,7.75,4.1,1,EA\n"  // in small letters
                       "NEW-ONE,,1,2,3,\n"                                  // on two lines
                       "0.5,3,BOX\n"
                       "ABCDEFGHIJK,LONG NUMBER,1,1,1,1,3,PAIR\n"  // eleven characters
                       "abcdefghijZZ,SECOND VALUES WIN,9,9,9,9,2,PACK\n");
  ReadRun r;
  runKedaread(t, r, "\"NEW LINES\" Enter");
  EXPECT_EQ(r.next.names(), "KEDAMENU");

  // P001 in place: the fields of the file, the rest as it was.
  std::string hammer = t.account(t.product1);
  EXPECT_EQ(textAt(hammer, acct::number), "P001      ");
  EXPECT_EQ(textAt(hammer, acct::title), fitText("CLAW HAMMER, 20 OZ", 28));
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::price1), 7.5);
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::price2), 8);
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::price3), 7.75);
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::costPrice), 4.1);
  EXPECT_EQ(smallAt(hammer, product::taxCode), 1);
  EXPECT_EQ(textAt(hammer, product::unit), "EA  ");
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::quantityOnHand), 20);
  EXPECT_DOUBLE_EQ(amountAt(hammer, product::valueOnHand), 60);
  for (Field f : {product::price1, product::price2, product::price3, product::costPrice,
                  product::taxCode, product::unit, acct::title})
    setText(hammer, f, textAt(hammerBefore, f));
  EXPECT_EQ(hammer, hammerBefore);
  EXPECT_EQ(textAt(test::lineOf(t, "P001"), pageline::title), fitText("CLAW HAMMER, 20 OZ", 28));

  // The first section without a label takes the name; the new products stand
  // on its first lines, in file order, with page lines pointing at them.
  EXPECT_EQ(storedLabel(t, 2), "NEW LINES ");
  EXPECT_EQ(sectionLabel(t.ctx, kInventory, 2), "NEW LINES ");
  struct New {
    const char* number;
    const char* title;
    double price1, cost;
    int taxCode;
    const char* unit;
  };
  const New made[] = {{"NEW-ONE", "NO TITLE", 1, 0.5, 3, "BOX "},
                      {"ABCDEFGHIJ", "SECOND VALUES WIN", 9, 9, 2, "PACK"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(made[i].number);
    const std::string line = test::lineOf(t, made[i].number);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(textAt(line, pageline::key), pageline::keyOf(kInventory, 2, 0, i));
    EXPECT_EQ(textAt(line, pageline::title), fitText(made[i].title, 28));
    const double recno = uint2At(line, pageline::account);
    const std::string p = t.account(recno);
    EXPECT_EQ(smallAt(p, acct::book), kInventory);
    EXPECT_EQ(textAt(p, acct::number), fitText(made[i].number, 10));
    EXPECT_EQ(textAt(p, acct::title), fitText(made[i].title, 28));
    EXPECT_EQ(uint2At(p, acct::positionCode), acct::positionCodeOf(2, 0, i));
    EXPECT_DOUBLE_EQ(amountAt(p, product::price1), made[i].price1);
    EXPECT_DOUBLE_EQ(amountAt(p, product::costPrice), made[i].cost);
    EXPECT_EQ(smallAt(p, product::taxCode), made[i].taxCode);
    EXPECT_EQ(textAt(p, product::unit), made[i].unit);
    EXPECT_DOUBLE_EQ(amountAt(p, product::quantityOnHand), 0);
    EXPECT_EQ(uint2At(p, acct::firstTransaction), 0);
    const std::string map =
        readRecord(t.lib, "AMAP", amap::recordOf(static_cast<long>(recno))).record();
    EXPECT_EQ(map[static_cast<size_t>(amap::charOf(static_cast<long>(recno)) - 1)], amap::kFirst);
  }
  // Two products more in the Book and in the records in use; the page
  // directory finds the new page.
  EXPECT_EQ(inventoryCount(t), countBefore + 2);
  EXPECT_EQ(int2At(readRecord(t.lib, "LEDGER", kInventory).record(), book::accountCount),
            countBefore + 2);
  EXPECT_DOUBLE_EQ(accountsInUse(t), inUseBefore + 2);
  EXPECT_GT(pageEntry(t.ctx, kInventory, 2, 0), 0);
  test::expectConsistent(t);
}

// A name that is already a label is the section used; its lines stay where
// they are and the new products take the free places after them. The 35th new
// product of a page goes to the next page: lines 34 and 35 are never used.
TEST(PriceImport, ANamedSectionIsReusedAroundItsLinesAndPagesHoldThirtyFourNewProducts) {
  TradingBooks t;
  test::writePriceFile(t, productLines(1, 33));
  ReadRun r;
  runKedaread(t, r, "\"products\" Enter");
  const std::vector<std::string> lines = test::inventoryLines(t);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(textAt(lines[0], pageline::number), "P001      ");
  EXPECT_EQ(textAt(lines[1], pageline::number), "P002      ");
  EXPECT_EQ(textAt(lines[2], pageline::number), "N1        ");
  EXPECT_EQ(textAt(lines[2], pageline::key), pageline::keyOf(kInventory, 1, 0, 2));
  EXPECT_EQ(textAt(lines[33], pageline::key), pageline::keyOf(kInventory, 1, 0, 33));
  EXPECT_EQ(textAt(lines[34], pageline::number), "N33       ");
  EXPECT_EQ(textAt(lines[34], pageline::key), pageline::keyOf(kInventory, 1, 1, 0));
  EXPECT_EQ(storedLabel(t, 2), std::string(10, ' '));
  // The progress row shows where the last product went.
  EXPECT_EQ(t.sys.h.at(18, 26, 26), "Section  1 Page  2 Line  0");
  test::expectConsistent(t);
}

// ---- What is passed over ------------------------------------------------------

TEST(PriceImport, MalformedLinesAreReportedAndNothingOfThemIsStored) {
  TradingBooks t;
  const std::string trayBefore = t.account(t.product2);
  test::writePriceFile(t,
                       "N1,FIRST,1,2,3,4,3,EA\n"
                       "P002,NOT THIS,1,2,X,4,3,EA\n"  // a price that is no number
                       "N2,SECOND,1,2,3,4,3,EA\n"
                       "N3,\"UNCLOSED,1,2,3,4,3,EA\n"
                       "N4,CUT SHORT,1,2\n");
  ReadRun r;
  runKedaread(t, r, "\"NEW\" Enter snap Enter");
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed("Error found at Line 2 of the input file"));
  EXPECT_TRUE(r.display.showed("Error found at Line 2, 4, 5 of the input file"));
  EXPECT_EQ(t.account(t.product2), trayBefore);
  EXPECT_FALSE(test::lineOf(t, "N1").empty());
  EXPECT_FALSE(test::lineOf(t, "N2").empty());
  EXPECT_TRUE(test::lineOf(t, "N3").empty());
  EXPECT_TRUE(test::lineOf(t, "N4").empty());
  test::expectConsistent(t);
}

// A page line whose account record has gone is reported with the line's
// record; the other products are imported.
TEST(PriceImport, AProductWhoseRecordHasGoneIsReportedAndPassedOver) {
  TradingBooks t;
  ASSERT_EQ(writeRecord(t.lib, "ACCOUNT", static_cast<long>(t.product2), 3, acct::freeRecord()),
            StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
  test::writePriceFile(t, "P002,GONE,1,1,1,1,1,EA\nP001,HAMMER,9,9,9,9,1,EA\n");
  ReadRun r;
  runKedaread(t, r, "\"NEW\" Enter snap Enter");
  long trayLine = 0;
  for (long n = 1; n <= t.ctx.pageLineCount; ++n) {
    std::string line;
    ASSERT_EQ(readPageLine(t.lib, n, line), StoreStatus::Okay);
    if (textAt(line, pageline::number) == fitText("P002", 10)) trayLine = n;
  }
  EXPECT_TRUE(r.display.showed("Error updating account - Do a Rebuild" +
                               numberText(static_cast<double>(trayLine))));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(acct::isMissing(readRecord(t.lib, "ACCOUNT", static_cast<long>(t.product2))));
  EXPECT_DOUBLE_EQ(amountAt(t.account(t.product1), product::price1), 9);
}

TEST(PriceImport, EscEndsTheImportAndWhatWasImportedStays) {
  TradingBooks t;
  test::writePriceFile(t, productLines(1, 5));
  ReadRun r;
  runKedaread(t, r, "\"NEW\" Enter Esc");
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_FALSE(test::lineOf(t, "N1").empty());
  EXPECT_TRUE(test::lineOf(t, "N2").empty());
  EXPECT_EQ(inventoryCount(t), 3);
  test::expectConsistent(t);
}

// Nothing is read or written when the user gives up, when no section can take
// the new products, or when there is no price file.
TEST(PriceImport, TheWaysOutBeforeTheImportChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(TradingBooks&)> arrange;
    std::string keys;
    const char* message;
  };
  const Case cases[] = {
      {"Restart at the section name",
       [](TradingBooks& t) { test::writePriceFile(t, "A,B,1,1,1,1,1,X\n"); }, "Esc", ""},
      {"no section left",
       [](TradingBooks& t) {
         test::writePriceFile(t, "A,B,1,1,1,1,1,X\n");
         for (int s = 2; s <= kLastSection; ++s)
           test::labelSection(t.sys, kInventory, s, "FULL" + std::to_string(s));
       },
       "\"OTHER\" Enter", "There are no blank sections available in which to put the new items"},
      {"no price file", [](TradingBooks&) {}, "\"NEW\" Enter",
       "The Price File PRICES.TXT could not be found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TradingBooks t;
    c.arrange(t);
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    ReadRun r;
    runKedaread(t, r, c.keys);
    EXPECT_EQ(r.next.names(), "KEDAMENU");
    if (*c.message) {
      EXPECT_TRUE(r.display.showed(c.message));
    }
    const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  }
}

// ---- Failures: nothing of the import stays -------------------------------------

// A section fills after 85 pages of 34 lines; the next takes the name with a
// number. When no section is left for it, the import cannot be stored whole
// and nothing of it is kept.
TEST(PriceImport, AFullSectionGoesOnInTheNextAndAFullBookKeepsNothing) {
  const int perSection = (kLastPage + 1) * (kLastLine + 1);
  const std::string file = productLines(1, perSection + 1);
  {
    TradingBooks t;
    test::writePriceFile(t, file);
    ReadRun r;
    runKedaread(t, r, "\"NEW ITEMS\" Enter");
    EXPECT_TRUE(r.display.showed("Changing to next Section"));
    EXPECT_EQ(storedLabel(t, 2), "NEW ITEMS ");
    EXPECT_EQ(storedLabel(t, 3), "NEW ITEM 2");
    const std::string last = test::lineOf(t, "N" + std::to_string(perSection));
    EXPECT_EQ(textAt(last, pageline::key), pageline::keyOf(kInventory, 2, kLastPage, kLastLine));
    const std::string next = test::lineOf(t, "N" + std::to_string(perSection + 1));
    EXPECT_EQ(textAt(next, pageline::key), pageline::keyOf(kInventory, 3, 0, 0));
    EXPECT_EQ(inventoryCount(t), 2 + perSection + 1);
    test::expectConsistent(t);
  }
  {
    TradingBooks t;
    test::writePriceFile(t, file);
    for (int s = 3; s <= kLastSection; ++s)
      test::labelSection(t.sys, kInventory, s, "FULL" + std::to_string(s));
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    ReadRun r;
    runKedaread(t, r, "\"NEW ITEMS\" Enter");
    EXPECT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_TRUE(
        r.display.showed("There are no blank sections available in which to put the new items"));
    const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    test::expectConsistent(t);
  }
}

// A page-line file that can take one more line: the first new product fits,
// the second does not, and the import is undone whole with a message that
// says so (the page directory cannot note a line beyond the limit).
TEST(PriceImport, APageLineFileAtItsLimitTakesNothingOfTheImport) {
  TradingBooks t;
  // Emptied lines of the Purchases Book's last sections fill the file up to
  // one line short of its limit, before the lines of the other Books.
  std::vector<std::string> lines;
  std::string line;
  for (long r = 1; r <= t.ctx.pageLineCount; ++r) {
    ASSERT_EQ(readPageLine(t.lib, r, line), StoreStatus::Okay);
    lines.push_back(line);
  }
  size_t firstOfSales = 0;
  while (firstOfSales < lines.size() && smallAt(lines[firstOfSales], pageline::book) == kPurchases)
    ++firstOfSales;
  std::vector<std::string> filler;
  for (int sec = 9; sec <= 17 && lines.size() + filler.size() < limits::kMostPageLines - 1; ++sec)
    for (int page = 0; page <= 85 && lines.size() + filler.size() < limits::kMostPageLines - 1;
         ++page)
      for (int ln = 0; ln <= 35 && lines.size() + filler.size() < limits::kMostPageLines - 1; ++ln)
        filler.push_back(makePageLine(t.lib, kPurchases, sec, page, ln, "", "", 0));
  lines.insert(lines.begin() + static_cast<long>(firstOfSales), filler.begin(), filler.end());
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_EQ(writePageLine(t.lib, static_cast<long>(i + 1), lines[i]), StoreStatus::Okay);
  ASSERT_EQ(t.lib.store->commit(), StoreStatus::Okay);
  t.ctx.pageLineCount = static_cast<int>(lines.size());
  t.ctx.pageLineCountD = t.ctx.pageLineCount;
  ASSERT_TRUE(rebuildPageDirectory(t.lib));
  ASSERT_EQ(t.ctx.pageLineCount, limits::kMostPageLines - 1);

  test::writePriceFile(t, productLines(1, 2));
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  ReadRun r;
  runKedaread(t, r, "\"NEW\" Enter");
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed(priceimport::kNoRoomForProducts));
  const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
  EXPECT_TRUE(after == before) << test::describeDifference(before, after);
  test::expectConsistent(t);
}

// A price given to more than the cent is rounded, and the report says where.
TEST(PriceImport, PricesBeyondTheCentAreRoundedAndReported) {
  TradingBooks t;
  test::writePriceFile(t,
                       "N1,FIRST,1.234,2,3,4,3,EA\n"
                       "N2,SECOND,1.50,2.000,3,4,3,EA\n"  // noughts only: nothing to say
                       "N3,THIRD,1,2,3,0.125,3,EA\n");
  ReadRun r;
  runKedaread(t, r, "\"NEW\" Enter snap Enter");
  EXPECT_TRUE(r.display.showed("Prices rounded to the cent at Line 1, 3 of the input file"));
  const std::string first = t.account(uint2At(test::lineOf(t, "N1"), pageline::account));
  EXPECT_EQ(amountAt(first, product::price1), 1.23);
  const std::string third = t.account(uint2At(test::lineOf(t, "N3"), pageline::account));
  EXPECT_EQ(amountAt(third, product::costPrice), 0.13);
  test::expectConsistent(t);
}

// A record that cannot be read or written on the way: the Books are as before
// the import but for the failure mark, whatever record it was.
TEST(PriceImport, AStoreFailureLeavesTheBooksAsTheyWerePlusTheFailureMark) {
  auto fault = [](StoreFault f) { return [f](TradingBooks& t) { t.lib.store->injectFault(f); }; };
  const std::string notWritten = "The Price List was not imported: the Books could not be written";
  const std::string notRead = "The Price List was not imported: the Books could not be read";
  const std::vector<test::FaultRow<TradingBooks>> failures = {
      {"a product's ACCOUNT write", fault({"ACCOUNT", 'W', -1, 0}), notWritten},
      {"a page-line write", fault({"PAGES", 'W', -1, 0}), notWritten},
      {"the section label's write", fault({"ANALYSIS", 'W', -1, 0}), notWritten},
      {"the account map's write", fault({"AMAP", 'W', -1, 0}), notWritten},
      {"the Book records' write", fault({"LEDGER", 'W', -1, 0}), notWritten},
      {"the counters' SYSTEM write", fault({"SYSTEM", 'W', 0, 1}), notWritten},
      {"a page-line read", fault({"PAGES", 'R', -1, 0}), notRead},
  };
  test::runFaultTable<TradingBooks>(
      failures,
      [](TradingBooks& t) {
        test::writePriceFile(t, "P001,HAMMER,9,9,9,9,1,EA\nN1,NEW,1,1,1,1,1,EA\n");
      },
      [](TradingBooks& t, const test::FaultRow<TradingBooks>& f) {
        ReadRun r;
        runKedaread(t, r, "\"NEW\" Enter");
        EXPECT_EQ(r.next.names(), "KEDAMENU");
        EXPECT_TRUE(r.display.showed(f.message));
        t.lib.store->clearFaults();
        test::expectConsistent(t);
      });
}

TEST(PriceImport, ACommitThatFailsKeepsNothingAndReloadsTheBooks) {
  TradingBooks t;
  t.lib.loaderPhase = LoaderPhase::Running;
  test::writePriceFile(t, "N1,NEW,1,1,1,1,1,EA\n");
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  t.lib.store->injectFault({"", 'C', -1, 1});
  ReadRun r;
  runKedaread(t, r, "\"NEW\" Enter");
  t.lib.store->clearFaults();
  EXPECT_EQ(r.next.names(), "KEDALOAD");
  test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
}

// The import in the keda binary, cut off at each of its writes in turn: the
// Books hold all of it or none of it, and check clean.
TEST(PriceImportCrash, AnImportOfAFewLinesIsWholeOrAbsent) {
  test::CrashCase c;
  c.name = "ImportAPriceList";
  c.makeBooks = test::booksWith([](test::System& sys) {
    test::addAccount(sys, {kInventory, 1, 0, 0, "I1", "WIDGET", {}});
    std::ofstream(sys.dir.path() / "PRICES.TXT")
        << "I1,WIDGET LARGE,2,3,4,1,3,EACH\nI2,GADGET,5,6,7,2,3,BOX\nI3,,1,1,1,1,1,M\n";
  });
  // The password, the Inventory Book's reports page and its entry 18.
  c.leadIn = "\"SUP\" Enter F6 End Right Down";
  c.action = "F8 \"NEW ITEMS\" Enter";
  EXPECT_GT(test::runCrashCase(c), 0);
}

}  // namespace
}  // namespace keda
