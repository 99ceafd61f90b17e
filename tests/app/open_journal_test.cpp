// A journal left on one side: the user enters one line of a journal on the
// demo company and the session is cut off there (the key script runs out, as
// when the terminal is closed). The next session still knows the journal is
// open - the title screen says what it needs, leaving the system asks first
// (or, under strictBalance, is refused) and the check reports it - until a
// second line balances it, which is stored too.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/demo_session.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

constexpr const char* kLogin = "\"OPR\" Enter ";
// The Ledger Book, then Journal on its first account (SALES - GOODS): a line
// of 12.50 debited, reference J1, today's date.
constexpr const char* kFirstLine = "F5 F9 \"J1\" Enter Enter \"MOVE\" Enter \"12.50\" Enter ";
constexpr const char* kNeeds = "The Journal needs -12.50 to Balance";
constexpr const char* kTitlePrompt = "Select the Book you require";

struct Session {
  int status = -1;
  std::string screens;  // every screen shown, the last one at the end
  // The last screen of the run.
  std::string last() const {
    const size_t end = screens.rfind("----");
    const size_t start = end == std::string::npos ? end : screens.rfind("----", end - 1);
    return screens.substr(start == std::string::npos ? 0 : start,
                          end == std::string::npos ? end : end - start);
  }
};

// A session on the Books from a key script; it ends where the keys run out.
Session run(const test::TempDir& dir, const std::string& books, const std::string& keys) {
  const std::string file = dir.str() + "keys";
  std::ofstream(file, std::ios::binary) << keys << "\n";
  const test::CommandResult r = test::runCommand(test::kedaOn(books) + " --keys " + file);
  Session s;
  s.screens = r.out;
  s.status = r.status;
  return s;
}

// The demo company with the first line of a journal stored and the session
// that stored it cut off in the Ledger Book.
std::string booksWithAnOpenJournal(const test::TempDir& dir) {
  const std::string books = test::makeDemoBooks(dir);
  if (books.empty()) return "";
  const Session cut = run(dir, books, std::string(kLogin) + kFirstLine);
  EXPECT_EQ(cut.status, 0) << cut.screens;
  // Back on the Ledger's page: the line was stored.
  EXPECT_NE(cut.last().find("LEDGER BOOK Page1"), std::string::npos) << cut.last();
  return books;
}

void setStrictBalance(const std::string& books) {
  const std::string settings = books + "/SETTINGS.INI";
  std::ifstream in(settings);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find("strictBalance = no");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 18, "strictBalance = yes");
  std::ofstream(settings, std::ios::binary) << text;
}

TEST(OpenJournal, ALineLeftOnOneSideIsShownInTheNextSessionsUntilItIsBalanced) {
  test::TempDir dir;
  const std::string books = booksWithAnOpenJournal(dir);
  ASSERT_FALSE(books.empty());
  const test::CheckResult open = test::checkBooksWhenFree(books);
  EXPECT_EQ(open.status, 1) << open.output;
  EXPECT_EQ(open.output, "A journal is open: it needs -12.50 to balance\n1 inconsistency found\n");

  // The next session: the title screen says it; leaving asks, and No stays.
  // Then the balancing line on the next account (SALES - JOBS), and back to
  // the title screen.
  const Session next =
      run(dir, books,
          std::string(kLogin) +
              "snap F10 snap F10 snap "
              "F5 Down F9 \"J1\" Enter Enter \"MOVE\" Enter \"-12.50\" Enter snap F10");
  EXPECT_EQ(next.status, 0) << next.screens;
  const size_t shown = next.screens.find(kNeeds);
  ASSERT_NE(shown, std::string::npos) << next.screens;
  const size_t asked = next.screens.find("Are you sure you wish to Exit ?", shown);
  ASSERT_NE(asked, std::string::npos) << next.screens;
  EXPECT_NE(next.screens.rfind("The Journal is 12.50 Out of Balance", asked), std::string::npos)
      << next.screens;
  EXPECT_NE(next.screens.find("LEDGER BOOK Page1", asked), std::string::npos) << next.screens;
  EXPECT_NE(next.last().find(kTitlePrompt), std::string::npos) << next.last();
  EXPECT_EQ(next.last().find("The Journal needs"), std::string::npos) << next.last();

  // The balance is stored: a further session shows nothing, and the Books
  // are consistent.
  const Session later = run(dir, books, std::string(kLogin) + "snap");
  EXPECT_NE(later.screens.find(kTitlePrompt), std::string::npos) << later.screens;
  EXPECT_EQ(later.screens.find("The Journal needs"), std::string::npos) << later.screens;
  const test::CheckResult balanced = test::checkBooksWhenFree(books);
  EXPECT_EQ(balanced.status, 0) << balanced.output;
}

// Under strictBalance the later session does not let the user leave while
// the journal is open: the message, no question, and the title screen stays.
TEST(OpenJournal, StrictBalanceRefusesToLeaveALaterSessionWithTheJournalOpen) {
  test::TempDir dir;
  const std::string books = booksWithAnOpenJournal(dir);
  ASSERT_FALSE(books.empty());
  setStrictBalance(books);
  const Session next = run(dir, books, std::string(kLogin) + "F10 snap F5 snap");
  EXPECT_EQ(next.status, 0) << next.screens;
  const size_t refused = next.screens.find("The Journal is 12.50 Out of Balance");
  ASSERT_NE(refused, std::string::npos) << next.screens;
  EXPECT_EQ(next.screens.find("Are you sure you wish to Exit ?"), std::string::npos)
      << next.screens;
  EXPECT_NE(next.screens.find(kNeeds), std::string::npos) << next.screens;
  EXPECT_NE(next.last().find("LEDGER BOOK Page1"), std::string::npos) << next.last();
}

}  // namespace
}  // namespace keda
