// The new period screen: the choice between opening a new period and moving
// forward now, the start date of a new period, the period end's refusals and
// questions, the one operation and what it did.
#include "programs/rebuild/newperiod.h"

#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/field.h"
#include "frame/records/period.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/rebuild/oldtransactions.h"
#include "programs/rebuild/periodend.h"

namespace keda {

namespace {

constexpr int kHighlight = 1000;  // colour 10
constexpr int kTop = 6, kBottom = 19, kLeft = 10, kRight = 70, kText = 13;

void drawBox(Library& lib, const char* title) {
  clearMessages(lib);
  showKeyBar(lib, "*|*|*|*|*|*|*|*|*|*|");
  fillBox(lib, 4, 23, 1, 80);
  drawFrame(lib, kTop, kBottom, kLeft, kRight, 0);
  const int width = static_cast<int>(std::string(title).size());
  // Centres the title on column 40: "ENDING THE CURRENT PERIOD" has 25 characters and starts in
  // column 40 - 12 = 28.
  printAt(lib, title, kHighlight + kTop + 1, 40 - width / 2);
}

// Clears rows 8 to 18 and columns 11 to 69, so the frame and the title in row 7 stay.
void clearInside(Library& lib) { fillBox(lib, kTop + 2, kBottom - 1, kLeft + 1, kRight - 1); }

// The string names what runs next, so a caller has to return it for the return to the menu to
// happen.
std::string leave(Library& lib) {
  printAt(lib, "Press any Key to return to the Books", 2, 22);
  readKey(lib, -1);
  clearMessages(lib);
  return chainTo(lib, "KEDAMENU");
}

// The text ends by saying that nothing has been changed, so this belongs only on paths where no
// operation has been committed.
std::string refuse(Library& lib, const std::string& why) {
  clearInside(lib);
  clearMessages(lib);
  showKeyBar(lib, "*|*|*|*|*|*|*|*|*|*|");
  beep(lib);
  // A long message takes two rows, broken at a blank.
  std::string first = why, second;
  // Text starts in column 13 and the inside of the box ends at 69, so 56 characters fit. A blank
  // found at index 56 still leaves a first row of exactly 56.
  if (why.size() > 56) {
    const size_t cut = why.rfind(' ', 56);
    first = why.substr(0, cut);
    second = why.substr(cut + 1);
  }
  printAt(lib, first, kHighlight + 11, kText);
  if (!second.empty()) printAt(lib, second, kHighlight + 12, kText);
  printAt(lib, "Nothing has been changed.", 14, kText);
  return leave(lib);
}

std::string dateText(Library& lib, const std::string& code) { return formatDate(lib.ctx, code); }

// A date code holds year, month and day in one character each. December turns into month 1 of the
// next year, with 99 followed by 0. The day is carried over as it is, since the result serves only
// as an upper limit in openNewPeriod.
std::string addMonth(const std::string& date) {
  int y = decodeSmall(date.substr(0, 1)), m = decodeSmall(date.substr(1, 1)) + 1;
  if (m > 12) {
    m = 1;
    ++y;
  }
  return DateCode(y % 100, m, decodeSmall(date.substr(2, 1)));
}

// The summary of a removal of old transactions, to the device chosen.
void printRemoved(Library& lib, const RemovedTransactions& removed, const std::string& yearStart) {
  ChainContext& ctx = lib.ctx;
  // The blank first entry lets the Book constants index the table directly.
  static const char* const kBooks[] = {"", "PURCHASES", "SALES", "LEDGER", "INVENTORY"};
  ctx.printedLines = 0;
  reportOutput(lib, trimBoth(textAt(ctx.systemRecord, sys::title)), 80);
  reportOutput(lib, "OLD TRANSACTIONS REMOVED BEFORE " + formatDate(ctx, yearStart), 80);
  reportOutput(lib, "", -1);
  reportOutput(lib, "BOOK          TRANSACTIONS   INTO OPENING BALANCES", -1);
  reportOutput(lib, std::string(50, '-'), -1);
  for (int b = kPurchases; b <= kInventory; ++b) {
    const size_t i = static_cast<size_t>(b);
    // The name is padded to 12 characters. A longer name would make the unsigned subtraction wrap,
    // so a new Book name must not exceed 12. With 14 for the count and 24 for the amount the line
    // is 50 wide, like the rules.
    std::string line =
        std::string(kBooks[b]) + std::string(12 - std::string(kBooks[b]).size(), ' ');
    line += formatNumber(static_cast<double>(removed.count[i]), 14, 0);
    // Inventory has no amount in the last column, only its count.
    line += b == kInventory ? "" : formatNumber(removed.broughtForward[i], 24, 2);
    reportOutput(lib, line, -1);
  }
  reportOutput(lib, std::string(50, '-'), -1);
  reportOutput(lib, "TOTAL       " + formatNumber(static_cast<double>(removed.total()), 14, 0), -1);
  reportOutput(lib,
               "TRANSACTIONS KEPT " +
                   trimBoth(numberText(uint2At(ctx.systemRecord, sys::transactionsInUse))),
               -1);
  reportOutput(lib, "\f", -1);
  closeOutputChannel(lib);
}

// All checks and questions come before the operation is opened, so leaving at any of them writes
// nothing to the Books. Only then are the period end and the removal done, and the result is shown
// after the commit.
std::string endCurrentPeriod(Library& lib) {
  ChainContext& ctx = lib.ctx;
  // These three are fixed before anything is written; the questions, the plan and the closing
  // messages all work from them.
  const std::string current = currentPeriodStart(ctx);
  const std::string next = periodAfterCurrent(lib);
  const bool yearEnd = lastPeriodOfYear(ctx, current);
  clearInside(lib);
  printAt(lib, "The Period of " + periodLabel(current) + " ends and the Books move on", 9, kText);
  printAt(lib, "into the Period starting " + dateText(lib, next) + ".", 10, kText);
  if (yearEnd) printAt(lib, "The Financial Year ends with this Period.", kHighlight + 11, kText);
  printAt(lib, " Checking the Books ... Wait Please ", kHighlight + 2, 22);
  refreshScreen(lib);
  // An empty answer means that the period may end; any other text is the reason shown to the user.
  const std::string why = periodEndRefusal(lib, yearEnd);
  clearMessages(lib);
  if (!why.empty()) return refuse(lib, why);

  // Only a year end asks about budgets and old transactions. At any other period end these
  // starting values stand and nothing is removed.
  PeriodEnd plan{next, yearEnd, true};
  bool removeOld = false;
  if (yearEnd) {
    printAt(lib, "Yes keeps this year's budgets for the new year;", 13, kText);
    printAt(lib, "No sets every budget to zero.", 14, kText);
    // The answer is 1 for Yes and 3 for Restart; whatever else comes back counts as No.
    const int keep = askYesRestartNo(lib, "Keep the Budgets for the New Year ?");
    if (keep == 3) return chainTo(lib, "KEDAMENU");  // Restart
    plan.keepBudgets = keep == 1;
    // Only rows 13 to 15 are cleared, so the lines above, which say what period is ending, stay in
    // view for the next question.
    fillBox(lib, 13, 15, kLeft + 1, kRight - 1);
    printAt(lib, "Yes removes the transactions before the new year that", 13, kText);
    printAt(lib, "the Log has printed and no open item needs, and prints", 14, kText);
    printAt(lib, "what was removed; every balance stays as it is.", 15, kText);
    const int remove = askYesRestartNo(lib, "Remove the Old Transactions to make room ?");
    if (remove == 3) return chainTo(lib, "KEDAMENU");
    removeOld = remove == 1;
    if (removeOld) {
      // The answer is the place in the list: 1 is Printer, 3 is Disk, 10 is Finish. Finish gives
      // up the whole period end, not just the summary.
      const int device = menu(lib, "Printer|*|Disk|*|*|*|*|*|*|Finish|",
                              "Select where the summary is to be printed");
      if (device == 10) return chainTo(lib, "KEDAMENU");
      ctx.outputDevice = device == 1 ? "Printer" : "Disk";
    }
  }
  // No and Restart are treated alike here: only a plain Yes goes on to change the Books.
  if (askYesRestartNo(lib, yearEnd ? "End the Period and the Financial Year now ?"
                                   : "End the Period of " + periodLabel(current) + " now ?") != 1)
    return chainTo(lib, "KEDAMENU");

  clearMessages(lib);
  printAt(lib, kMovingForward, kHighlight + 2, 19);
  refreshScreen(lib);
  PeriodEndSummary summary;
  RemovedTransactions removed;
  {
    // The period end and the removal share one operation and one commit. The block closes it
    // before the result is shown and before the wait for a key.
    Operation op(lib, Operation::PeriodEnd);
    // The order matters: old transactions are removed only once endPeriod has succeeded, and the
    // system record is written after the removal. Without a removal neither of the last two calls
    // is made.
    if (!endPeriod(lib, plan, summary) ||
        (removeOld && (!removeOldTransactions(lib, next, removed) || !writeSystemRecord(lib)))) {
      if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
      return refuse(lib, "The Period could not be ended: the Books could not be written.");
    }
    if (!op.commit()) return storeFailure(lib, op);
  }
  clearMessages(lib);
  clearInside(lib);
  printAt(lib, "The Books are now in the Period of " + periodLabel(next) + ".", kHighlight + 10,
          kText);
  printAt(lib,
          trimBoth(numberText(
              static_cast<double>(summary.traders + summary.ledger + summary.products))) +
              " accounts were moved on.",
          12, kText);
  if (yearEnd) {
    // A stored -1500 becomes p = 1500 and reads as a profit; a stored 200 becomes -200 and reads
    // as a loss of 200. Zero counts as a profit.
    const double p = -summary.profit;  // the Ledger keeps a profit as a credit
    printAt(lib,
            std::string(p < 0 ? "The loss of " : "The profit of ") +
                trimBoth(formatNumber(p < 0 ? -p : p, 12, 2)) + " went to the",
            13, kText);
    printAt(lib, "Profit Brought Forward; the new year starts at zero.", 14, kText);
  }
  if (removeOld) {
    printAt(lib,
            trimBoth(numberText(static_cast<double>(removed.total()))) +
                " Old Transactions were removed.",
            16, kText);
    // Printed after the commit, so the paper lists only removals that were kept. As removeOld is
    // set only at a year end, next is also the first day of the new year.
    printRemoved(lib, removed, next);
  }
  return leave(lib);
}

std::string openNewPeriod(Library& lib) {
  ChainContext& ctx = lib.ctx;
  const std::string current = currentPeriodStart(ctx);
  const std::string today = textAt(ctx.systemRecord, sys::workingDate);
  // The first proposal is the start of the month after the current period. After a refusal or a
  // No, the date last typed is offered again instead.
  std::string proposed = firstOfNextMonth(current);
  for (;;) {
    const std::string typed =
        inputField(lib, "D00006Start Date of the New Period", typedTextOfDate(proposed));
    if (typed == "RESTART") return chainTo(lib, "KEDAMENU");
    const std::string start = dateCodeOfTyped(typed);
    proposed = start;
    // Date codes are compared as strings, which works because the year comes first, then the
    // month, then the day. A start equal to the current period's own is accepted.
    if (start < current) {
      beep(lib);
      showMessage(lib, "The New Period cannot start before the Current Period (" +
                           dateText(lib, current) + ")");
      continue;
    }
    // With 10 March as the working date, 10 April is still accepted and 11 April is refused.
    if (start > addMonth(today)) {
      beep(lib);
      showMessage(lib, "The New Period cannot start more than a month after Today's Date");
      continue;
    }
    clearMessageRow(lib);
    // Unlike in endCurrentPeriod, No or Restart does not leave the screen but goes back to the
    // date.
    if (askYesRestartNo(lib, "Start the New Period on " + dateText(lib, start) + " ?") != 1)
      continue;
    // Opened only after the last question, so that no operation is pending while the user types or
    // thinks.
    Operation op(lib, Operation::NewPeriod);
    // This field is also the mark of an open new period: newPeriod tests it to decide whether
    // there is a choice to offer.
    setText(ctx.systemRecord, sys::nextPeriodStart, start);
    if (!writeSystemRecord(lib)) {
      if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
      return refuse(lib, "The New Period was not started: the Books could not be written.");
    }
    if (!op.commit()) return storeFailure(lib, op);
    clearInside(lib);
    printAt(lib, "A New Period was started on " + dateText(lib, start) + ".", kHighlight + 10,
            kText);
    printAt(lib, "Entries dated from then on go to the New Period;", 12, kText);
    printAt(lib, "the Current Period stays open for late entries.", 13, kText);
    printAt(lib, "END PER on the Utilities ends it.", 14, kText);
    return leave(lib);
  }
}

}  // namespace

std::string newPeriod(Library& lib) {
  ChainContext& ctx = lib.ctx;
  // While a new period is open the choice is skipped and the only way on is to end the current
  // one, so a second new period cannot be opened on top of the first.
  const bool open = textAt(ctx.systemRecord, sys::nextPeriodStart) != kNoDate;
  if (open) {
    drawBox(lib, "ENDING THE CURRENT PERIOD");
    return endCurrentPeriod(lib);
  }
  drawBox(lib, "MOVING INTO A NEW PERIOD");
  const std::string current = currentPeriodStart(ctx);
  const std::string next = firstOfNextMonth(current);
  printAt(lib, "The Books are in the Period of " + periodLabel(current) + ".", 9, kText);
  printAt(lib, "Open    - Opens a New Period from a date you give;", 11, kText);
  printAt(lib, "          this one stays open for late entries.", 12, kText);
  printAt(lib, "Forward - Ends this Period now and moves every", 14, kText);
  printAt(lib, "          account on into " + periodLabel(next) + ".", 15, kText);
  if (lastPeriodOfYear(ctx, current))
    printAt(lib, "The Financial Year ends with this Period.", kHighlight + 17, kText);
  // The answer is the place in the list, 1 for Open and 2 for Forward; everything else returns to
  // the menu unchanged.
  const int choice = menu(lib, "Open|Forward|*|*|*|*|*|*|*|Finish|",
                          "Select how the Books move forward or press Finish");
  if (choice == 1) return openNewPeriod(lib);
  if (choice == 2) return endCurrentPeriod(lib);
  clearMessages(lib);
  return chainTo(lib, "KEDAMENU");
}

}  // namespace keda
