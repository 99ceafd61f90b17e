// The settings screen of KEDAHEAD on the trading company's Books, worked by key
// scripts: what the Supervisor's answers store in SYSTEM and the Sales Book
// record, the password answers (kept, refused, changed - and only ever kept as
// hashes), the national differences of letterhead line 4 and the tax analysis,
// and the ways that store nothing: Restart, the keys running out, a user
// without the Supervisor's password and a write the store refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/passwordhash.h"
#include "frame/records/book.h"
#include "frame/records/centredtitle.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/system.h"
#include "tests/heading/kedahead_fixture.h"
#include "tests/support/crash.h"

namespace keda {
namespace {

using test::HeadRun;
using test::TradingBooks;

std::string typed(const std::string& text) { return "\"" + text + "\" Enter "; }

// From the letterhead's first line to the end, in the UK with the cash
// accounting question answered `cash`; the financial year starts in April.
std::string ukRest(const std::string& cash = "F8 ") {
  return typed("12 HIGH STREET") + typed("NEWTOWN") + typed("NT4 2AB") + typed("GB123456789") +
         cash + typed("30 DAYS NET") + typed("INV100") + "F8 F10 F10 " + typed("4");
}

TEST(Settings, TheSupervisorsAnswersAreStoredWhole) {
  TradingBooks t;
  const std::string operatorHashBefore = textAt(t.ctx.systemRecord, sys::operatorHash);
  HeadRun r;
  // The Operator's password typed again in small letters stays; the
  // Supervisor's gets the first three characters of "NEWX".
  test::runKedahead(t, r, test::kSettings,
                    typed("NEW TITLE") + typed("opr") + typed("NEWX") + ukRest());
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(r.menuContext().currentBook, 0);

  const std::string s = test::storedSystem(t);
  EXPECT_EQ(s, t.ctx.systemRecord);
  EXPECT_EQ(textAt(s, sys::title), centredTitle("NEW TITLE"));
  EXPECT_EQ(textAt(s, sys::operatorHash), operatorHashBefore);
  EXPECT_TRUE(passwordMatches(textAt(s, sys::supervisorHash), "new"));
  EXPECT_FALSE(passwordMatches(textAt(s, sys::supervisorHash), "SUP"));
  // No password stands in the clear.
  EXPECT_EQ(textAt(s, sys::operatorPassword), "   ");
  EXPECT_EQ(textAt(s, sys::supervisorPassword), "   ");
  EXPECT_EQ(s.find("NEW", 248), std::string::npos);
  EXPECT_EQ(textAt(s, sys::letterhead1), fitText("12 HIGH STREET", 30));
  EXPECT_EQ(textAt(s, sys::letterhead2), centredTitle("NEWTOWN"));
  EXPECT_EQ(textAt(s, sys::letterhead3), centredTitle("NT4 2AB"));
  EXPECT_EQ(textAt(s, sys::letterhead4), fitText("GB123456789(CASH ACCOUNTING)", 30));
  EXPECT_EQ(textAt(s, sys::cashAccounting), "CASH ACCOUNTING");
  EXPECT_EQ(textAt(s, sys::tradingTerms), fitText("30 DAYS NET", 30));
  EXPECT_EQ(nextInvoiceNumber(s), "INV100");
  EXPECT_EQ(smallAt(s, sys::discountColumn), 1);
  EXPECT_EQ(smallAt(s, sys::salesAnalysisCodes), 0);
  EXPECT_EQ(textAt(s, sys::hardDisk), "Y");
  EXPECT_EQ(textAt(test::storedBook(t, kSales), book::salesTaxApplies), "N");
  EXPECT_EQ(test::storedBook(t, kSales), t.ctx.bookRecords[kSales]);
  EXPECT_EQ(smallAt(s, sys::yearFirstMonth), 4);
  EXPECT_EQ(t.sys.h.at(22, 36, 5), "APRIL");
  test::expectConsistent(t);
}

TEST(Settings, TheScreenShowsEachAnswerBesideItsLabel) {
  TradingBooks t;
  HeadRun r;
  // The keys run out at the sales analysis question: the screen as it is then.
  test::runKedahead(t, r, test::kSettings,
                    typed("NEW TITLE") + typed("opr") + typed("sup") + typed("12 HIGH STREET") +
                        "Enter Enter " + typed("GB1") + "F10 " + typed("30 DAYS NET") +
                        typed("INV100") + "F8");
  const std::string bar = "\xb3 ";
  auto row = [&](int n) { return trimRight(t.sys.h.at(n, 14, 52)); };
  EXPECT_EQ(row(9), "Database Title......" + bar + "NEW TITLE");
  EXPECT_EQ(row(10), "Operator's Password." + bar + "***");
  EXPECT_EQ(row(11), "Supervisor Password." + bar + "***");
  EXPECT_EQ(row(12), "Letterhead Line 1..." + bar + "12 HIGH STREET");
  EXPECT_EQ(row(15), "VAT Registration No." + bar + "GB1");
  EXPECT_EQ(row(16), "Trading Terms......." + bar + "30 DAYS NET");
  EXPECT_EQ(row(18), "Next Invoice Number." + bar + "INV100");
  EXPECT_EQ(row(19), "Show Discount Column" + bar + "YES");
  EXPECT_EQ(t.sys.h.at(21, 14, 22), "Sales VAT Applies..." + bar);
  EXPECT_NE(t.sys.h.row(2).find("Do you want Sales Analysis on Invoices ?"), std::string::npos);
  // Nothing was stored: the keys ran out before the last answer.
  EXPECT_EQ(nextInvoiceNumber(test::storedSystem(t)), nextInvoiceNumber(t.ctx.systemRecord));
  EXPECT_NE(nextInvoiceNumber(test::storedSystem(t)), "INV100");
}

// Refused answers are explained and asked again; what is finally accepted is
// stored as a hash only.
TEST(Settings, PasswordAnswersAreCheckedBeforeTheyAreTaken) {
  TradingBooks t;
  HeadRun r;
  test::runKedahead(t, r, test::kSettings,
                    "Enter " + typed("ABA") +  // first and last alike
                        typed("sup") +         // the Supervisor's own
                        typed("X Z") +         // a blank inside
                        typed("xyz") +         // taken
                        typed("XYZ") +         // now the Operator's
                        typed("Sup") +         // the Supervisor's, kept
                        ukRest());
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed("The First & Last characters must be different"));
  EXPECT_TRUE(r.display.showed("The Operator's and the Supervisor's passwords must differ"));
  EXPECT_TRUE(r.display.showed("A password holds no blanks"));
  const std::string s = test::storedSystem(t);
  EXPECT_TRUE(passwordMatches(textAt(s, sys::operatorHash), "XYZ"));
  EXPECT_FALSE(passwordMatches(textAt(s, sys::operatorHash), "OPR"));
  EXPECT_TRUE(passwordMatches(textAt(s, sys::supervisorHash), "SUP"));
  EXPECT_EQ(s.find("XYZ"), std::string::npos);
  EXPECT_EQ(s.find("xyz"), std::string::npos);
  test::expectConsistent(t);
}

// Restart goes back a step, at the title it leaves; the keys running out
// before the last answer is like the terminal being closed. None of these
// stores anything.
TEST(Settings, RestartAndAnUnfinishedScreenStoreNothing) {
  struct Case {
    const char* name;
    std::string keys;
    int status;
  };
  const std::vector<Case> cases = {
      {"Restart at the title", "Esc", 0},
      {"Restart at each password, then at the title",
       typed("NEW TITLE") + typed("xyz") + "F9 F9 Esc", 0},
      {"Restart at letterhead line 2 goes to the start",
       typed("NEW TITLE") + typed("opr") + typed("sup") + typed("NEW LINE 1") + "Esc Esc", 0},
      {"Restarts from the discount question back to the start",
       typed("NEW TITLE") + typed("opr") + typed("sup") + typed("L1") + typed("L2") + typed("L3") +
           typed("GB9") + "F8 " + typed("NEW TERMS") + typed("INV9") + "F9 Esc Esc Esc Esc",
       0},
      {"The keys run out at the last question",
       typed("NEW TITLE") + typed("xyz") + typed("sup") +
           ukRest().substr(0, ukRest().size() - typed("4").size()),
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingBooks t;
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    const std::string systemBefore = t.ctx.systemRecord;
    HeadRun r;
    test::runKedahead(t, r, test::kSettings, c.keys);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(r.next.names(), "KEDAMENU");
    }
    const test::BooksSnapshot after = test::snapshotBooks(t.sys.dir.path());
    EXPECT_TRUE(after == before) << test::describeDifference(before, after);
    EXPECT_EQ(t.ctx.systemRecord, systemBefore);
  }
}

// Restart back to the start of the screen shows and proposes the answers
// given so far; Enter then keeps them.
TEST(Settings, RestartToTheStartKeepsTheAnswersGivenSoFar) {
  TradingBooks t;
  HeadRun r;
  test::runKedahead(t, r, test::kSettings,
                    typed("NEW TITLE") + typed("opr") + "Esc Esc " +  // back from the passwords
                        "Enter " + typed("opr") + typed("sup") + typed("12 HIGH STREET") +
                        "Esc " +  // back from letterhead line 2
                        "Enter " + typed("opr") + typed("sup") + "Enter " + typed("NEWTOWN") +
                        typed("NT4 2AB") + typed("GB123456789") + "F8 " + typed("30 DAYS NET") +
                        typed("INV100") + "F8 F10 F10 Enter");
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  const std::string s = test::storedSystem(t);
  EXPECT_EQ(textAt(s, sys::title), centredTitle("NEW TITLE"));
  EXPECT_EQ(textAt(s, sys::letterhead1), fitText("12 HIGH STREET", 30));
  EXPECT_EQ(textAt(s, sys::letterhead2), centredTitle("NEWTOWN"));
  test::expectConsistent(t);
}

TEST(Settings, WithoutTheSupervisorsPasswordTheyCanOnlyBeLookedAt) {
  TradingBooks t;
  const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
  HeadRun r;
  test::runKedahead(t, r, test::kSettings, "Enter", {.supervisor = false});
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(r.display.showed("The Supervisor's Password is needed to change these items"));
  EXPECT_TRUE(test::snapshotBooks(t.sys.dir.path()) == before);
}

TEST(Settings, TheSettingsStayOnTheScreenForTheOperator) {
  TradingBooks t;
  HeadRun r;
  // The keys run out while the Operator reads the screen.
  test::runKedahead(t, r, test::kSettings, "", {.supervisor = false});
  const std::string bar = "\xb3 ";
  EXPECT_EQ(
      t.sys.h.at(9, 14, 22 + 30),
      "Database Title......" + bar + fitText(trimBoth(textAt(t.ctx.systemRecord, sys::title)), 30));
  EXPECT_EQ(t.sys.h.at(10, 14, 25), "Operator's Password." + bar + "***");
  EXPECT_EQ(t.sys.h.at(18, 14, 22) + trimRight(t.sys.h.at(18, 36, 30)),
            "Next Invoice Number." + bar + nextInvoiceNumber(t.ctx.systemRecord));
  EXPECT_NE(t.sys.h.row(1).find("The Supervisor's Password is needed to change these items"),
            std::string::npos);
}

// A write the store refuses keeps none of the settings; the failure mark is
// stored, and the program leaves as usual.
TEST(Settings, ARefusedWriteLeavesTheOldSettings) {
  for (const char* section : {"LEDGER", "SYSTEM"}) {
    SCOPED_TRACE(section);
    TradingBooks t;
    const test::BooksSnapshot before = test::snapshotBooks(t.sys.dir.path());
    t.lib.store->injectFault({section, 'W', -1, 1});
    HeadRun r;
    test::runKedahead(t, r, test::kSettings,
                      typed("NEW TITLE") + typed("opr") + typed("sup") + ukRest());
    t.lib.store->clearFaults();
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    EXPECT_TRUE(r.display.showed("The Settings were not stored: the Books could not be written"));
    test::expectAsBeforeWithTheFailureMark(before, t.sys.dir.path());
    EXPECT_EQ(textAt(t.ctx.systemRecord, sys::title),
              textAt(before.records.at({"SYSTEM", 0}), sys::title));
    test::expectConsistent(t);
  }
}

// Letterhead line 4, the cash accounting mark and the tax analysis in each
// country; the sales analysis question is not asked when job cards are kept.
TEST(Settings, LetterheadLine4AndTheTaxAnalysisFollowTheCountry) {
  struct Case {
    const char* country;
    bool jobCards;
    std::string keys;  // from letterhead line 4 to the end
    std::string line4, label;
    std::string taxFlag;
    int analysis;
  };
  const std::string tail = typed("TERMS") + typed("9");
  const std::vector<Case> cases = {
      // A previous mark is cleared by No.
      {"UK", false, typed("GB123") + "F10 " + tail + "F10 F8 F8", fitText("GB123", 30),
       "VAT Registration No.", "Y", 1},
      {"NZ", false, typed("123-456-7890") + tail + "F10 F8 F10", fitText("123-456-7890", 30),
       "GST Registration No.", "N", 1},
      {"US", false, typed("STATE ID 42") + tail + "F10 F10", centredTitle("STATE ID 42"),
       "Letterhead Line 4...", "Y", 0},
      {"AUST", true, typed("ABN 1") + tail + "F10 F10", centredTitle("ABN 1"),
       "Letterhead Line 4...", "N", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    TradingBooks t(c.country);
    t.ctx.jobCardsEnabled = c.jobCards ? kTrue : kFalse;
    t.changeSystem([](std::string& s) {
      setText(s, sys::letterhead4, fitText("OLD NUMBER (CASH ACCOUNTING)", 30));
    });
    HeadRun r;
    test::runKedahead(
        t, r, test::kSettings,
        "Enter " + typed("opr") + typed("sup") + "Enter Enter Enter " + c.keys + " Enter");
    ASSERT_EQ(r.next.names(), "KEDAMENU");
    const std::string s = test::storedSystem(t);
    EXPECT_EQ(textAt(s, sys::letterhead4), c.line4);
    EXPECT_EQ(textAt(test::storedBook(t, kSales), book::salesTaxApplies), c.taxFlag);
    EXPECT_EQ(smallAt(s, sys::salesAnalysisCodes), c.analysis);
    EXPECT_EQ(nextInvoiceNumber(s), "9");
    EXPECT_EQ(t.sys.h.at(15, 14, 20), c.label);
    test::expectConsistent(t);
  }
}

// The settings stored by the keda binary, cut off at each write in turn:
// the Books hold the old settings or the new ones, never part of them.
TEST(SettingsCrash, TheSettingsAreWholeOrAbsent) {
  test::CrashCase c;
  c.name = "ChangeTheSettings";
  c.makeBooks = test::booksWith([](test::System&) {});
  c.leadIn = "\"SUP\" Enter F8 F4";  // the password, Utility, Heading
  c.action = typed("CRASH TITLE") + typed("opr") + typed("sup") + ukRest();
  EXPECT_GT(test::runCrashCase(c), 0);
}

}  // namespace
}  // namespace keda
