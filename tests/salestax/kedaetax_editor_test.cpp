// The table editor of KEDAETAX, worked by key scripts from the title screen's
// utilities: a row of each table edited and stored (and nothing else of
// ANALYSIS with it), Restart stepping back one question, the zero rate of tax
// codes 1 and 2, the choice of tables offered, the movement over a table's
// screens, and the failures: a row the store refuses stays as it was - on
// the disk, in memory and on the screen - and a commit that fails hands over
// to the loader with nothing changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/text.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "tests/salestax/salestax_books.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

using test::AnalysisBooks;
using test::TaxRun;

// Every ANALYSIS record as stored.
std::vector<std::string> storedAnalysis(AnalysisBooks& t) {
  std::vector<std::string> all;
  for (size_t e = 0; e < t.ctx.analysisTable.size(); ++e)
    all.push_back(t.stored(static_cast<int>(e)));
  return all;
}

struct RowRecord {
  std::string label;
  double first, second, third;
};

void expectRecord(const std::string& rec, const RowRecord& want) {
  EXPECT_EQ(textAt(rec, analysis::label), fitText(want.label, 10));
  EXPECT_DOUBLE_EQ(amountAt(rec, Field{11, 5}), want.first);
  EXPECT_DOUBLE_EQ(amountAt(rec, Field{16, 5}), want.second);
  EXPECT_DOUBLE_EQ(amountAt(rec, Field{21, 5}), want.third);
}

// The text of a table row on the editor's screen (rows 6..21, column 11).
std::string shownRow(AnalysisBooks& t, int screenRow) { return t.sys.h.at(screenRow, 11, 55); }

struct EditCase {
  const char* name;
  std::string keys;  // from the choice of tables to the Finish of the list
  int element;       // the row edited
  RowRecord stored;
  int screenRow;      // where the row stands on its screen
  std::string shown;  // what it shows there afterwards
};

// Each table: the cursor moved to a row (a screen down where the table has
// more than one), the row edited, Finish.
TEST(TableEditor, EachTableStoresTheEditedRowAndNothingElse) {
  const std::vector<EditCase> cases = {
      {"tax code 3",
       "F6 Down Down F8 \"STD RATE\" Enter \"17.5\" Enter \"100\" Enter \"20\" Enter",
       analysis::taxCodeElement(3),
       {"STD RATE", 17.5, 100, 20},
       8,
       "   3  STD RATE        17.50        100.00         20.00"},
      {"staff line 18",
       "F7 PgDn Down F8 \"J SMITH\" Enter \"12.5\" Enter \"30\" Enter \"7.5\" Enter",
       analysis::staffElement(18),
       {"J SMITH", 12.5, 30, 7.5},
       7,
       "  18  J SMITH         12.50         30.00          7.50"},
      {"sales category 35",
       "F8 PgDn PgDn Down Down F8 \"TIMBER\" Enter \"2.5\" Enter \"1234.56\" Enter \"-12.34\" "
       "Enter",
       analysis::salesCategoryElement(35),
       {"TIMBER", 2.5, 1234.56, -12.34},
       8,
       "  35  TIMBER           2.50       1234.56        -12.34"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisBooks t("UK");
    t.ctx.jobCardsEnabled = kTrue;
    const std::vector<std::string> before = storedAnalysis(t);
    TaxRun r;
    t.editor(r, c.keys + " F10");
    EXPECT_EQ(r.next.names(), "KEDAMENU");
    const std::string rec = t.stored(c.element);
    expectRecord(rec, c.stored);
    EXPECT_EQ(t.ctx.analysisTable.at(static_cast<size_t>(c.element)), rec);
    // The rest of the record is carried as it was.
    EXPECT_EQ(rec.substr(25), before[static_cast<size_t>(c.element)].substr(25));
    EXPECT_EQ(shownRow(t, c.screenRow), c.shown);
    const std::vector<std::string> after = storedAnalysis(t);
    for (size_t e = 0; e < after.size(); ++e) {
      if (static_cast<int>(e) != c.element) {
        EXPECT_EQ(after[e], before[e]) << "element " << e;
      }
    }
    EXPECT_EQ(t.problems(), "");
  }
}

// Restart at an amount goes back to the question before, which proposes what
// was typed; Restart at the label gives the edit up and stores nothing.
TEST(TableEditor, RestartStepsBackOneQuestion) {
  AnalysisBooks t("UK");
  TaxRun r;
  // Code 4: the label kept, 7 as the rate, Restart at the sales tax (back to
  // the rate, proposing 7: changed to 8), then Restart at the purchase tax
  // and at the sales tax (back to the rate again, kept), and on to the end.
  t.editor(r,
           "F6 Down Down Down F8 Enter \"7\" Enter Esc Backspace \"8\" Enter \"50\" Enter Esc Esc "
           "Enter Enter \"4\" Enter F10");
  expectRecord(t.stored(analysis::taxCodeElement(4)), {"REDUCED", 8, 50, 4});

  const std::vector<std::string> before = storedAnalysis(t);
  TaxRun again;
  t.editor(again, "F6 Down F8 \"NEW NAME\" Enter Esc Esc F10");
  EXPECT_EQ(storedAnalysis(t), before);
  EXPECT_EQ(shownRow(t, 7), "   2  EXEMPT           0.00          0.00          0.00");
}

// Codes 1 and 2 are zero-rated: another rate is refused and asked again.
TEST(TableEditor, CodesOneAndTwoKeepAZeroRate) {
  AnalysisBooks t("UK");
  TaxRun r;
  t.editor(r, "F6 Down F8 Enter \"5\" Enter \"0\" Enter \"10\" Enter Enter F10");
  EXPECT_TRUE(r.display.showed("Codes 1 & 2 must be Zero Rate"));
  expectRecord(t.stored(analysis::taxCodeElement(2)), {"EXEMPT", 0, 10, 0});
  // Code 3 takes any rate up to 100.
  TaxRun other;
  t.editor(other, "F6 Down Down F8 Enter \"5\" Enter Enter Enter F10");
  EXPECT_FALSE(other.display.showed("Codes 1 & 2 must be Zero Rate"));
  expectRecord(t.stored(analysis::taxCodeElement(3)), {"STANDARD", 5, 0, 0});
}

struct OfferCase {
  const char* country;
  const char* salesTax;
  bool jobCards;
  bool taxTable;
  const char* bar;  // F6 and F7 on the bar of the choice of tables
};

// The tax table is offered where it is in use, the staff table with the job
// cards; a key not offered only beeps and the choice stays.
TEST(TableEditor, TheTablesOffered) {
  for (const OfferCase c : {OfferCase{"UK", "N", false, true, "6VAT            "},
                            OfferCase{"AUST", "Y", true, true, "6GST    7Staff  "},
                            OfferCase{"AUST", "N", false, false, "                "}}) {
    SCOPED_TRACE(c.country);
    AnalysisBooks t(c.country);
    t.ctx.jobCardsEnabled = c.jobCards ? kTrue : kFalse;
    t.changeBook(kSales, [&](std::string& b) { setText(b, book::salesTaxApplies, c.salesTax); });
    TaxRun choice;
    t.editor(choice, "");
    EXPECT_EQ(t.sys.h.at(25, 41, 16), c.bar);
    EXPECT_EQ(t.sys.h.at(13, c.jobCards ? 24 : 27, 30).substr(0, c.jobCards ? 11 : 4),
              c.jobCards ? "Staff, GST " : (std::string(c.country) == "UK" ? "VAT " : "GST "));

    struct Key {
      const char* key;
      bool offered;
      const char* heading;  // the start of the table's heading at row 5
    };
    for (const Key k : {Key{"F6", c.taxTable, "Code"}, Key{"F7", c.jobCards, "LINE"}}) {
      SCOPED_TRACE(k.key);
      TaxRun r;
      const int beepsBefore = t.lib.beeps;
      t.editor(r, k.key);
      EXPECT_EQ(t.lib.beeps - beepsBefore, k.offered ? 0 : 1);
      EXPECT_EQ(t.sys.h.at(5, 11, 4) == k.heading, k.offered) << t.sys.h.row(5);
    }
  }
}

// The cursor moves a row or a screen at a time, Home goes to the first row;
// past either end the bell sounds. A place left in the context by a Book is
// not the editor's: a table starts at its first row.
TEST(TableEditor, MovingOverTheScreensOfATable) {
  AnalysisBooks t("UK");
  t.ctx.currentPage = 7;
  t.ctx.currentLine = 30;
  TaxRun r;
  const int beepsBefore = t.lib.beeps;
  t.editor(r, "F8 Up PgDn PgDn PgDn PgDn Down Down Up");
  EXPECT_EQ(t.lib.beeps - beepsBefore, 2);  // above the first row, below the last screen
  EXPECT_EQ(t.sys.h.at(6, 11, 4), "  49");
  EXPECT_EQ(t.ctx.currentPage, 3);
  EXPECT_EQ(t.ctx.currentLine, 1);
  EXPECT_EQ(t.sys.h.at(7, 8, 1), t.ctx.rowMarkLeft);
  EXPECT_EQ(t.sys.h.at(7, 72, 1), t.ctx.rowMarkRight);
  EXPECT_EQ(t.sys.h.at(6, 8, 1), " ");
  EXPECT_EQ(t.sys.h.at(5, 11, 58), "Line.................Rate %.....Sales Value...Gross Profit");

  TaxRun home;
  t.editor(home, "F8 PgDn Down Down Home");
  EXPECT_EQ(t.sys.h.at(6, 11, 4), "   1");
  EXPECT_EQ(t.sys.h.at(6, 8, 1), t.ctx.rowMarkLeft);
  EXPECT_EQ(t.sys.h.at(8, 8, 1), " ");
}

// The store refuses the row once: the old row stays on the disk, in memory
// and on the screen, and the user is told; the same edit again is stored.
TEST(TableEditor, ARowTheStoreRefusesStaysAsItWas) {
  AnalysisBooks t("UK");
  const int element = analysis::taxCodeElement(3);
  const std::string old = t.stored(element);
  t.lib.store->injectFault({"ANALYSIS", 'W', analysis::recordOfElement(element), 1});
  const std::string edit = "Down Down F8 \"HIGH\" Enter \"25\" Enter Enter Enter";
  TaxRun r;
  t.editor(r, "F6 " + edit);
  EXPECT_TRUE(r.display.showed("The Books could not be written: the row was not changed"));
  EXPECT_EQ(t.stored(element), old);
  EXPECT_EQ(t.ctx.analysisTable.at(static_cast<size_t>(element)), old);
  EXPECT_EQ(shownRow(t, 8), "   3  STANDARD        20.00          0.00          0.00");
  EXPECT_EQ(t.problems(), "");

  TaxRun again;
  t.editor(again, "F6 " + edit + " F10");
  expectRecord(t.stored(element), {"HIGH", 25, 0, 0});
  EXPECT_EQ(shownRow(t, 8), "   3  HIGH            25.00          0.00          0.00");
}

// The row was written but the commit failed: nothing of it is kept, the row
// in memory is the old one, the Books are marked and the loader takes over.
TEST(TableEditor, ACommitThatFailsKeepsNothingAndHandsOverToTheLoader) {
  AnalysisBooks t("UK");
  t.lib.loaderPhase = LoaderPhase::Running;
  const int element = analysis::salesCategoryElement(1);
  const std::string old = t.ctx.analysisTable.at(static_cast<size_t>(element));
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  t.lib.store->injectFault({"", 'C', -1, 1});
  TaxRun r;
  t.editor(r, "F8 F8 \"LOST\" Enter \"1\" Enter \"2\" Enter \"3\" Enter F10");
  EXPECT_EQ(r.next.names(), "KEDALOAD");
  EXPECT_TRUE(r.display.showed("The Books could not be written: the last change was not stored"));
  EXPECT_EQ(t.ctx.analysisTable.at(static_cast<size_t>(element)), old);
  test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
}

}  // namespace
}  // namespace keda
