// Test support: sessions on the demo company in a real terminal.
#include "tests/support/demo_session.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace keda::test {

namespace {

// Builds and runs keda command lines, and drives keda in a Tmux terminal by sending keys and
// waiting for screen texts. makeDemoBooks comes first, and the path it answers goes into the
// command builders and the check. In the terminal, enterSystem must succeed before openBook, and
// the helpers there answer false as soon as an awaited text fails to appear.
std::string runCommand(const std::string& command, int& status) {
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char line[256] = {};
  while (p && fgets(line, sizeof line, p)) out += line;
  // pclose gives a wait status, not an exit code, so the caller has to unpack it; -1 also stands
  // for a command whose pipe could not be opened.
  status = p ? pclose(p) : -1;
  return out;
}

}  // namespace

std::string makeDemoBooks(const TempDir& dir) {
  const std::string books = dir.str() + "demo";
  const std::string command = KEDA_BINARY " demo " + books + " --today " + kDemoDay + " >/dev/null";
  if (std::system(command.c_str()) != 0) return "";
  return books;
}

std::string kedaOn(const std::string& books, const std::string& day) {
  return KEDA_BINARY " --data " + books + " --today " + day;
}

std::string reportOnDisplay(const std::string& program, int book, int action,
                            const std::string& books) {
  return std::string("KEDA_TODAY=") + kDemoDay + " " + KEDA_REPORT_ON_DISPLAY + " " + program +
         " " + std::to_string(book) + " " + std::to_string(action) + " " + books;
}

bool enterSystem(Tmux& t, const std::string& password) {
  if (!t.waitFor("Please enter your Password")) return false;
  t.send(password, true);
  t.send("Enter");
  return t.waitFor("Select the Book you require");
}

bool openBook(Tmux& t, int book) {
  static const char* const kNames[] = {"", "PURCHASES", "SALES", "LEDGER", "INVENTORY"};
  if (book < 1 || book > 4) return false;
  // Books 1 to 4 are on F3 to F6.
  t.send("F" + std::to_string(book + 2));
  return t.waitFor(std::string(kNames[book]) + " BOOK Page1");
}

bool spoolTwoOfTheFirstProduct(Tmux& t) {
  // Each key, and what the screen must show before the next.
  const std::pair<const char*, const char*> steps[] = {
      {"F7", "Customer's Order Number"},
      {"Enter", "Delivery Instructions Line 1"},
      {"Enter", "Delivery Instructions Line 2"},
      {"Enter", "Move Up or Down to the required line"},
      {"F8", "INVENTORY BOOK Page1"},     // a product for the first line
      {"F8", "Required Sales Category"},  // Proceed on the first product
      {"F8", "Quantity Supplied"},
  };
  // Stops at the first text that does not appear, so that no later key lands on a screen it was
  // not meant for.
  for (const auto& [key, then] : steps) {
    t.send(key);
    if (!t.waitFor(then)) return false;
  }
  t.send("2", true);
  t.send("Enter");
  if (!t.waitFor("Select Method of Pricing")) return false;
  t.send("F8");  // the normal price
  if (!t.waitFor("VAT Amount")) return false;
  t.send("Enter");  // the tax as reckoned
  return t.waitFor("Move Up or Down to the required line");
}

long CheckResult::transactions() const {
  const size_t comma = output.find(", ");
  // Reads the number after the first comma and space, so "12 accounts, 57 transactions" would give
  // 57; without a comma the answer is -1.
  return comma == std::string::npos ? -1 : std::atol(output.c_str() + comma + 2);
}

CheckResult checkBooksWhenFree(const std::string& books) {
  CheckResult r;
  // Up to 40 tries half a second apart, about 20 seconds of waiting; if the Books stay in use
  // throughout, the last result is answered with status 2.
  for (int tries = 0; tries < 40; ++tries) {
    int status = 0;
    r.output = runCommand(KEDA_BINARY " check " + books + " 2>&1", status);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r.status != 2) break;  // 2: in use by the keda that is ending
    std::system("sleep 0.5");
  }
  return r;
}

}  // namespace keda::test
