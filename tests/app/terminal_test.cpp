// keda in a real terminal: log in, the main program's title screen, a fatal
// error and the loader's take-over, and leaving the system.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/demo_session.h"
#include "tests/support/harness.h"
#include "tests/support/tmux.h"

namespace keda {
namespace {

std::string newBooks(const test::TempDir& dir) {
  std::string books = dir.str() + "B";
  std::string init = "printf 'OPR\\nSUP\\n' | " KEDA_BINARY " init " + books +
                     " --title 'TERMINAL TEST' --passwords-from-stdin --today " + test::kDemoDay +
                     " >/dev/null";
  EXPECT_EQ(std::system(init.c_str()), 0);
  return books;
}

TEST(Terminal, LoginTitleScreenAndLeave) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t(test::kedaOn(books));
  ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
  EXPECT_TRUE(t.waitFor("TERMINAL TEST")) << t.screen();
  t.send("sup", true);
  EXPECT_TRUE(t.waitFor("***")) << t.screen();
  EXPECT_EQ(t.screen().find("sup"), std::string::npos);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
  t.send("F10");
  EXPECT_EQ(t.waitForExit(), 0) << t.screen();
}

// While keda runs on the Books nothing else gets in - another keda, the
// check, the rebuild - whatever is done to the files beside BOOKS.DB.
TEST(Terminal, TheBooksInUseAreRefusedWhateverIsBesideThem) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t(test::kedaOn(books));
  ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
  // Everything in the folder but the Books themselves is removed.
  for (const auto& entry : std::filesystem::directory_iterator(books))
    if (entry.path().filename() != "BOOKS.DB") std::filesystem::remove_all(entry.path());
  std::ofstream(dir.path() / "keys") << "\"OPR\" Enter\n";
  for (const std::string& command :
       {"check " + books, "rebuild " + books,
        "--data " + books + " --today 15062026 --keys " + dir.str() + "keys"}) {
    const test::CommandResult r = test::runCommand(KEDA_BINARY " " + command);
    const std::string& out = r.out;
    EXPECT_EQ(r.status, 2) << command << "\n" << out;
    EXPECT_NE(out.find("are in use by another keda"), std::string::npos) << command << "\n" << out;
  }
  t.send("OPR", true);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
  t.send("F10");
  EXPECT_EQ(t.waitForExit(), 0) << t.screen();
}

TEST(Terminal, FatalErrorIsShownAndTheLoaderTakesOver) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t("KEDA_PROGRAM_FAULT=KEDAMAIN " + test::kedaOn(books));
  ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
  t.send("OPR", true);
  t.send("Enter");
  EXPECT_TRUE(t.waitFor("Error Code 5 has occured ... Please Rebuild the Books")) << t.screen();
  ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
  t.send("F10");
  EXPECT_EQ(t.waitForExit(), 0) << t.screen();
}

TEST(Terminal, WrongPasswordsEndTheProgram) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = newBooks(dir);
  test::Tmux t(test::kedaOn(books));
  for (const char* p : {"AAA", "BBB", "CCC"}) {
    ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
    t.send(p, true);
    t.send("Enter");
    t.waitFor("Incorrect Password", 3);
  }
  EXPECT_TRUE(t.waitFor("three wrong passwords: the system ends", 10)) << t.screen();
  EXPECT_EQ(t.waitForExit(60), 1) << t.screen();
  // Once the terminal is restored the reason stays on it.
  EXPECT_NE(t.screen().find("keda: the password was wrong three times: the system was not entered"),
            std::string::npos)
      << t.screen();
}

// The parameters of every colour and attribute sequence of a captured screen
// ("\x1b[30;46m" gives 30 and 46).
std::set<int> attributeCodes(const std::string& picture) {
  std::set<int> codes;
  const std::regex sequence("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(picture.begin(), picture.end(), sequence);
       it != std::sregex_iterator(); ++it) {
    std::stringstream params((*it)[1].str());
    for (std::string p; std::getline(params, p, ';');)
      if (!p.empty()) codes.insert(std::stoi(p));
  }
  return codes;
}

// The colour setting: in colour the prompt stands in red (colour 4) and the
// highlighted key labels black on cyan; without it the screen keeps the
// terminal's own colours and the labels are in inverse video.
TEST(Terminal, TheColourSettingChoosesColourOrMonochrome) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    test::TempDir dir;
    std::string books = newBooks(dir);
    const std::string settings = books + "/SETTINGS.INI";
    std::stringstream text;
    text << std::ifstream(settings).rdbuf();
    std::ofstream(settings) << std::regex_replace(
        text.str(), std::regex("colourScreen = yes"),
        colour ? "colourScreen = yes" : "colourScreen = no");
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(t.waitFor("Please enter your Password")) << t.screen();
    t.send("OPR", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("10Finish")) << t.screen();
    const std::set<int> codes = attributeCodes(t.screenWithAttributes());
    EXPECT_EQ(codes.count(31), colour ? 1u : 0u);  // red
    EXPECT_EQ(codes.count(46), colour ? 1u : 0u);  // cyan background
    EXPECT_EQ(codes.count(7), colour ? 0u : 1u);   // inverse video
    if (!colour) {
      for (int code : codes)
        EXPECT_FALSE((code >= 30 && code <= 37) || (code >= 40 && code <= 47)) << code;
    }
    t.send("F10");
    EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  }
}

// A user's session on the demo company: open the Sales Book, move, look at a
// card, insert a customer with its fields, find it again, and leave. The Books
// are consistent afterwards.
TEST(Terminal, SessionOnTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  ASSERT_FALSE(books.empty());
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    t.send("F4");  // the Sales Book
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1")) << t.screen();
    t.send("Down");
    t.send("Down");
    t.send("F8");  // the card of the third customer
    ASSERT_TRUE(t.waitFor("Customer.....")) << t.screen();
    EXPECT_TRUE(t.waitFor("Total Due")) << t.screen();
    t.send("F8");  // Clear
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("Right");  // an empty line in the right column
    t.send("S-F3");   // Insert
    ASSERT_TRUE(t.waitFor("Customer Number.....")) << t.screen();
    t.send("ZED001", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Title to Show on Page")) << t.screen();
    t.send("ZEDCO LTD", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Address Line 1")) << t.screen();
    t.send("1 ZED ROAD", true);
    // Accept what the other eleven fields of a new customer propose.
    for (int i = 0; i < 12; ++i) t.send("Enter");
    ASSERT_TRUE(t.waitFor("ZEDCO LTD                   \u2502")) << t.screen();
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("Home");
    t.send("F7");  // Search
    ASSERT_TRUE(t.waitFor("Text to search for")) << t.screen();
    t.send("zedco", true);
    t.send("Enter");
    t.send("F8");
    ASSERT_TRUE(t.waitFor("Customer.....ZED001")) << t.screen();
    EXPECT_TRUE(t.waitFor("1 ZED ROAD")) << t.screen();
    t.send("F8");
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("F10");  // close the Book
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F10");  // leave the system
    EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("113 accounts"), std::string::npos) << check.output;
}

// Laying out the demo company in a real terminal: a supplier inserted (every
// later Book's page lines move on), then a customer, and a product moved to
// the next page. Each Book still shows its accounts, and the Books are
// consistent afterwards.
TEST(Terminal, LayingOutTheDemoCompany) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string books = test::makeDemoBooks(dir);
  ASSERT_FALSE(books.empty());
  {
    test::Tmux t(test::kedaOn(books));
    ASSERT_TRUE(test::enterSystem(t)) << t.screen();
    t.send("F3");  // the Purchases Book: ten suppliers on lines 0..9
    ASSERT_TRUE(t.waitFor("PURCHASES BOOK Page1")) << t.screen();
    for (int i = 0; i < 10; ++i) t.send("Down");
    t.send("S-F3");
    ASSERT_TRUE(t.waitFor("Supplier Number.....")) << t.screen();
    t.send("ZED001", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Title to Show on Page")) << t.screen();
    t.send("ZED SUPPLIES", true);
    // Accept what the ten further fields of a new supplier propose.
    for (int i = 0; i < 11; ++i) t.send("Enter");
    ASSERT_TRUE(t.waitFor("ZED SUPPLIES                \u2502")) << t.screen();
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F4");  // the Sales Book, whose lines have all moved on
    ASSERT_TRUE(t.waitFor("SALES BOOK Page1")) << t.screen();
    EXPECT_TRUE(t.waitFor("ABBEY BUILDERS LTD")) << t.screen();
    t.send("Right");  // line 18, then the empty line under it
    t.send("Down");
    t.send("S-F3");
    ASSERT_TRUE(t.waitFor("Customer Number.....")) << t.screen();
    t.send("ZED002", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Title to Show on Page")) << t.screen();
    t.send("ZEDCO CUSTOMER", true);
    t.send("Enter");
    ASSERT_TRUE(t.waitFor("Address Line 1")) << t.screen();
    t.send("1 ZED ROAD", true);
    for (int i = 0; i < 12; ++i) t.send("Enter");
    ASSERT_TRUE(t.waitFor("ZEDCO CUSTOMER              \u2502")) << t.screen();
    ASSERT_TRUE(t.waitFor("8View")) << t.screen();
    EXPECT_TRUE(t.waitFor("WESTEND HARDWARE")) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F6");  // the Inventory Book: the first product to the next page
    ASSERT_TRUE(t.waitFor("INVENTORY BOOK Page1")) << t.screen();
    t.send("F6");
    ASSERT_TRUE(t.waitFor("6PUT")) << t.screen();
    t.send("Right");
    t.send("Right");
    ASSERT_TRUE(t.waitFor("INVENTORY BOOK Page2")) << t.screen();
    t.send("F6");
    ASSERT_TRUE(t.waitFor("6Move")) << t.screen();
    EXPECT_TRUE(t.waitFor("CLAW HAMMER 16OZ")) << t.screen();
    t.send("Left");  // back on the first page, which no longer holds it
    ASSERT_TRUE(t.waitFor("INVENTORY BOOK Page1")) << t.screen();
    EXPECT_TRUE(t.waitFor("WOOD SCREWS 4X40 BOX 200")) << t.screen();
    EXPECT_EQ(t.screen().find("CLAW HAMMER"), std::string::npos) << t.screen();
    t.send("F10");
    ASSERT_TRUE(t.waitFor("Select the Book you require")) << t.screen();
    t.send("F10");
    EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  }
  const test::CheckResult check = test::checkBooksWhenFree(books);
  EXPECT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("114 accounts"), std::string::npos) << check.output;
}

}  // namespace
}  // namespace keda
