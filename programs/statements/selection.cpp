// The start of a run: the progress box, which accounts get a statement, and
// the message lines printed on each of them.
#include <string>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "programs/statements/statements.h"

namespace keda::statements {

namespace {

// The colour is passed in the hundreds of the row argument: 10 * 100 + 20 means colour 10 on row
// 20.
constexpr int kBoxColour = 10;
constexpr int kMessageCount = 10;

// The stored message lines in their box, rows 6..15.
void showMessageBox(Run& run) {
  Library& lib = run.lib;
  drawFrame(lib, 5, 16, 25, 58, 1);
  // The frame's inside is blanked first: the coloured field leaves a column
  // free on each side, which would otherwise show what stood behind the box.
  fillBox(lib, 6, 15, 26, 57);
  // Columns 27 to 56 hold 30 characters, the same length to which the text is cut below and that
  // the input field asks for.
  fillBox(lib, kBoxColour * 100 + 6, 15, 27, 56);
  for (int i = 1; i <= kMessageCount; ++i)
    printAt(lib, run.ctx.statementMessages[static_cast<size_t>(i)].substr(0, 30),
            kBoxColour * 100 + 5 + i, 27);
}

}  // namespace

// Any setting other than the two named keeps the defaults of Form. The US layout needs both the
// pre-printed form and the country, so a US installation on other paper gets the ordinary layout.
Form formOf(const ChainContext& ctx) {
  Form f;
  if (ctx.statementForm == "PREPRINTED") {
    f.setting = 1;
    f.length = 51;
    f.letterhead = true;
    f.plainPaper = false;
    f.usLayout = ctx.country == "US";
  } else if (ctx.statementForm == "LETTERHEAD") {
    f.setting = 2;
    f.letterhead = false;
  }
  return f;
}

// The sign turns the Purchases Book's balances round, so a stored -120.00 shows as 120.00 and
// later code can treat both books alike.
Figures figuresOf(const std::string& account, int sign) {
  Figures f;
  f.current = sign * amountAt(account, trader::balanceCurrent);
  for (int b = 1; b <= 3; ++b)
    f.aged[static_cast<size_t>(b - 1)] = sign * amountAt(account, trader::ageBucket(b));
  f.broughtForward = sign * amountAt(account, trader::broughtForward);
  return f;
}

bool chosen(Choice choice, const Figures& f) {
  // Credits count as well as debts; only amounts within a cent of zero are passed over.
  auto some = [](double v) { return v > kCent || v < -kCent; };
  switch (choice) {
    case Choice::Current: return some(f.total());
    case Choice::FirstAge: return some(f.total() - f.current);
    // The ages are netted before the test: 50.00 in one and -50.00 in the other give no statement.
    case Choice::SecondAge: return some(f.aged[1] + f.aged[2]);
    case Choice::ThirdAge: return some(f.aged[2]);
    // An account brought forward at 100.00 and since paid down to nothing is still active, though
    // Choice::Current would leave it out.
    case Choice::Active: return some(f.total()) || some(f.broughtForward);
    case Choice::All: return true;
  }
  return true;
}

void showStatementsBox(Run& run) {
  Library& lib = run.lib;
  drawFrame(lib, 18, 22, 25, 58, 0);
  fillBox(lib, kBoxColour * 100 + 19, 21, 26, 57);
  printAt(lib, "     Printing Statements    ", kBoxColour * 100 + 20, 28);
  refreshScreen(lib);
}

std::string choiceText(const Run& run) {
  const auto& l = run.ageLabels;
  const std::string parts = "(Current & Over)(" + l[0] + " Day & Over) (" + l[1] +
                            " Day & Over) (" + l[2] + " Day & Over) (All Active)" +
                            "    (All Accounts)  ";
  // Choice values are menu positions, the first being 3, and every text is 16 characters long:
  // position 5 starts at (5 - 3) * 16 = 32. This holds only while each age label has two
  // characters, hence the blank in " 7".
  const size_t at = static_cast<size_t>(static_cast<int>(run.choice) - 3) * 16;
  return " Statements " + parts.substr(at, 16);
}

bool askChoice(Run& run) {
  const auto& l = run.ageLabels;
  // The "*" entries take up positions too, which makes Current 3, All 8 and Finish 10. Moving an
  // entry changes the Choice value that the cast below produces.
  const std::string labels =
      "*|*|Current|" + l[0] + "+Day|" + l[1] + "+Day|" + l[2] + "+Day|Active|All|*|Finish|";
  const int k = menu(run.lib, labels, "Select All Accounts, Active Only, Age or Finish");
  if (k == 10) return false;
  run.choice = static_cast<Choice>(k);
  printAt(run.lib, choiceText(run), kBoxColour * 100 + 21, 28);
  return true;
}

bool askMessages(Run& run) {
  auto& stored = run.ctx.statementMessages;
  showMessageBox(run);
  int i = 1;
  while (i <= kMessageCount) {
    const std::string& text = stored[static_cast<size_t>(i)];
    // On a blank line Enter accepts "No More" and so ends the entry.
    const std::string proposed = trimBoth(text).empty() ? "No More" : text;
    // Proposed: Enter keeps the line, typing replaces it.
    const std::string answer =
        inputField(run.lib, "A00030Statement Message Line" + numberText(i), proposed);
    if (answer == "RESTART") {
      if (i == 1) return false;
      --i;
      stored[static_cast<size_t>(i)].clear();
      showMessageBox(run);
      continue;
    }
    if (answer == "FINISH" || answer == "No More") break;
    stored[static_cast<size_t>(i)] = answer;
    showMessageBox(run);
    ++i;
  }
  // The lines from the one that ended the entry on are blank.
  for (int k = i; k <= kMessageCount; ++k) stored[static_cast<size_t>(k)].clear();
  run.messages.clear();
  for (int k = 1; k < i; ++k) run.messages.push_back(stored[static_cast<size_t>(k)]);
  return true;
}

}  // namespace keda::statements
