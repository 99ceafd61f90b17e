// Test support for sessions in a real terminal on the demo company: the demo
// made in a temporary folder, the password typed at the loader, and
// `keda check` once the keda on the Books has ended and let go of them.
#pragma once

#include <string>

#include "tests/support/harness.h"
#include "tests/support/tmux.h"

namespace keda::test {

// The working date of the tests on the demo company (DDMMYYYY): fixed, so
// that no test depends on the day it runs.
inline constexpr const char* kDemoDay = "15062026";

// The demo company made in dir/demo, dated kDemoDay; answers its folder.
std::string makeDemoBooks(const TempDir& dir);

// The command that starts keda on the Books on the given working date.
std::string kedaOn(const std::string& books, const std::string& day = kDemoDay);

// The command that starts a report program directly on the Display (see
// report_on_display.cpp), on kDemoDay.
std::string reportOnDisplay(const std::string& program, int book, int action,
                            const std::string& books);

// Types the Operator's password at the loader; true when the title screen
// ("Select the Book you require") came.
bool enterSystem(Tmux& t, const std::string& password = "OPR");

// From the title screen, opens Book b (1 Purchases .. 4 Inventory: F3 .. F6)
// and waits for its first page; true when it came.
bool openBook(Tmux& t, int book);

// At an invoice's mode menu ("Select Invoice Print, Spool to Disk or Manual
// Entry"): Spool, no order number or delivery lines, then 2 of the Inventory
// Book's first product at the customer's price and the tax as reckoned, up to
// the form again; true when every step came (Process is the caller's).
bool spoolTwoOfTheFirstProduct(Tmux& t);

struct CheckResult {
  int status = -1;     // the exit status of keda check
  std::string output;  // what it printed
  // The transactions it counted ("Books are consistent: N accounts, M
  // transactions"); -1 when it did not say.
  long transactions() const;
};

// `keda check` on the Books, waiting (up to 20 s) while a keda whose terminal
// has been closed still holds them.
CheckResult checkBooksWhenFree(const std::string& books);

}  // namespace keda::test
