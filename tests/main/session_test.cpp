// A working session in the Sales Book through the keys alone - accounts
// inserted, changed, moved to another section, closed and inserted again - and
// the Books are consistent afterwards.
#include <gtest/gtest.h>

#include <sstream>

#include "books/check.h"
#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "tests/support/harness.h"
#include "tests/support/system.h"

namespace keda {
namespace {

// A new customer on the cursor line: number, title, and the proposals of the
// twelve further fields that a new customer is asked for.
std::string insertCustomer(const std::string& number, const std::string& title) {
  std::string keys = "S-F3 \"" + number + "\" Enter \"" + title + "\" Enter";
  for (int i = 0; i < 12; ++i) keys += " Enter";
  return keys + "\n";
}

// Page lines that hold an account: "section/line number title".
std::vector<std::string> accountLines(test::System& sys) {
  std::vector<std::string> out;
  for (long r = 1; r <= sys.h.ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(sys.h.lib, r, line) != StoreStatus::Okay ||
        uint2At(line, pageline::account) == 0)
      continue;
    out.push_back(std::to_string(smallAt(line, pageline::section)) + "/" +
                  std::to_string(smallAt(line, pageline::line)) + " " +
                  trimRight(textAt(line, pageline::number)) + " " +
                  trimRight(textAt(line, pageline::title)));
  }
  return out;
}

TEST(Session, KeysAloneLeaveConsistentBooks) {
  test::System sys;
  sys.h.ctx.currentBook = kSales;
  sys.h.ctx.currentSection = 1;
  sys.h.lib.loaderPhase = LoaderPhase::Running;  // as after the password
  std::string keys = insertCustomer("C001", "ALPHA") + insertCustomer("C002", "BETA") +
                     insertCustomer("C003", "GAMMA") +
                     // Change the title of GAMMA on line 2.
                     "Up S-F4 Down F8 \"GAMMA LTD\" Enter F10\n"
                     // Label section 2 and move BETA there.
                     "PgDn S-F7 \"OTHERS\" Enter PgUp\n"
                     "Down F6 PgDn F6\n"
                     // Close ALPHA on line 0 of section 1, and put DELTA in its place.
                     "PgUp S-F5 F8\n" +
                     insertCustomer("C004", "DELTA") +
                     // Close the Book and leave the system.
                     "F10 F10\n";
  EXPECT_EQ(sys.run("KEDAMAIN", keys), 0) << sys.h.lib.screen.picture();

  EXPECT_EQ(accountLines(sys),
            (std::vector<std::string>{"1/0 C004 DELTA", "1/2 C003 GAMMA LTD", "2/0 C002 BETA"}));
  std::ostringstream report;
  EXPECT_EQ(checkBooks(sys.h.lib, report), 0) << report.str();
}

// The terminal closes right after an account was inserted and another closed:
// what is on disk is whole, account map and counters included.
TEST(Session, BooksAreWholeAfterEveryFinishedOperation) {
  test::System sys;
  sys.h.ctx.currentBook = kSales;
  sys.h.ctx.currentSection = 1;
  sys.run("KEDAMAIN", insertCustomer("C001", "ALPHA") + insertCustomer("C002", "BETA") +
                          "Up S-F5 F8\n");  // close BETA; the keys end inside the Book
  std::ostringstream report;
  EXPECT_EQ(checkBooks(sys.h.lib, report), 0) << report.str();
  EXPECT_EQ(accountLines(sys), std::vector<std::string>{"1/0 C001 ALPHA"});
}

// A write that fails while an account is stored leaves nothing of it: the store
// goes back to the last commit, and the user is told.
TEST(Session, AFailedStoreLeavesNothingOfTheAccount) {
  for (const char* section : {"ACCOUNT", "PAGES", "AMAP", "SYSTEM"}) {
    SCOPED_TRACE(section);
    test::System sys;
    sys.h.ctx.currentBook = kSales;
    sys.h.ctx.currentSection = 1;
    test::RecordingDisplay display;
    sys.h.lib.display = &display;
    sys.h.lib.store->injectFault({section, 'W', -1});
    sys.run("KEDAMAIN", insertCustomer("C001", "ALPHA"));
    sys.h.lib.store->clearFaults();
    EXPECT_TRUE(display.showed("The Books could not be written: nothing was stored"));
    EXPECT_TRUE(accountLines(sys).empty());
    EXPECT_EQ(int2At(sys.h.ctx.bookRecords[kSales], book::accountCount), 0);
    std::ostringstream report;
    EXPECT_EQ(checkBooks(sys.h.lib, report), 0) << report.str();
  }
}

}  // namespace
}  // namespace keda
