// The run of a journal: the first page heading, the transactions found by the
// scan - printed as they are found, or on a hard disk filed in the sort tree
// and printed from it in key order - and the totals. The job labour journal
// runs once for each labour code the map holds, from 21 upward, on the same
// pages. The sort tree's section is emptied when the journal ends, however it
// ends.
#include "programs/translog/journals.h"

#include <cmath>
#include <optional>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "programs/translog/journal_parts.h"
#include "programs/translog/sorttree.h"

namespace keda::translog {

namespace {

using namespace journal;

constexpr int kFoundColour = 4;
constexpr int kShowFoundEvery = 100;  // transactions between two screen refreshes

// How one run of the journal ended.
enum class RunEnd {
  Complete,  // every transaction printed: the totals follow
  Stopped,   // a record error: the message is shown and the totals follow
  Ended,     // Esc or a failed output: nothing more is printed
  Failed,    // the map could not be read: the program ends
};

struct Run {
  RunEnd end = RunEnd::Complete;
  int nextLabourCode = kNoFurtherCode;
};

// The column where the progress box shows "Printing " and the report's name.
int progressColumn(const std::string& title) {
  return 35 - static_cast<int>(std::lround(static_cast<double>(title.size()) / 2.0));
}

void showStop(Library& lib, const std::string& error, long record) {
  showMessage(lib, "Database Error :  " + error + " at Record" + numberText(record));
  refreshScreen(lib);
}

Run outcomeOf(Library& lib, const ScanOutcome& scan) {
  Run run;
  run.nextLabourCode = scan.nextLabourCode;
  switch (scan.end) {
    case ScanEnd::Complete: break;
    case ScanEnd::Stopped:
      showStop(lib, scan.error, scan.record);
      run.end = RunEnd::Stopped;
      break;
    case ScanEnd::Ended: run.end = RunEnd::Ended; break;
    case ScanEnd::MapUnreadable: run.end = RunEnd::Failed; break;
  }
  return run;
}

// Without a hard disk: each transaction is printed as the scan finds it.
Run printAsFound(Journal& j) {
  return outcomeOf(j.lib, scanTransactions(j, [&j](const std::string& rec) {
                     return printTransaction(j, rec);
                   }));
}

// On a hard disk: the scan files the transactions in the sort tree, counting
// them on the screen, and they are printed from it in key order. The tree's
// nodes go to the section once, when the scan has found them all.
Run printSorted(Journal& j, SortTree& tree) {
  Library& lib = j.lib;
  const int column = progressColumn(j.title);
  const int k = j.selection.keyPosition;
  bool unwritten = false;
  const ScanOutcome scan = scanTransactions(j, [&](const std::string& rec) {
    if (!tree.insert(sortKey(rec, k))) {
      unwritten = true;
      return false;
    }
    printAt(lib, "Transactions Found " + std::to_string(tree.size()), kFoundColour * 100 + 2,
            column);
    if (tree.size() % kShowFoundEvery == 0) refreshScreen(lib);
    return !reports::stopRequested(lib, reports::EscRule::EndsAndFails);
  });
  refreshScreen(lib);
  if (!unwritten && scan.end == ScanEnd::Complete && !tree.flush()) unwritten = true;
  if (unwritten) {
    // The store refused a node: the journal stops as it does at a record it
    // cannot read, with the totals of what it printed (none).
    showStop(lib, "DISK WRITE ERROR", tree.size() + 1);
    return Run{RunEnd::Stopped, scan.nextLabourCode};
  }
  Run run = outcomeOf(lib, scan);
  if (run.end != RunEnd::Complete) return run;
  tree.walkInOrder([&](long, const std::string& key) {
    if (printTransaction(j, transactionOfKey(key, k))) return true;
    run.end = RunEnd::Ended;
    return false;
  });
  return run;
}

// The runs of the journal on its pages: one, or for the job labour journal
// one per labour code.
void printRuns(Journal& j, std::optional<SortTree>& tree) {
  for (int code = kFirstLabourCode;;) {
    j.selection = selectionOf(j.action, code);
    j.totals = Totals{};
    const Run run = tree ? printSorted(j, *tree) : printAsFound(j);
    if (tree) (void)tree->clear();  // what it cannot remove now goes when the tree does
    if (run.end == RunEnd::Ended) return;
    if (run.end == RunEnd::Failed) {
      showMessage(j.lib, "Error in Loading Database");
      refreshScreen(j.lib);
      return;
    }
    printTotals(j);
    if (run.end == RunEnd::Stopped || j.action != kJobLabourJournal ||
        run.nextLabourCode >= kNoFurtherCode)
      return;
    code = run.nextLabourCode;
  }
}

}  // namespace

void printJournal(ChainContext& ctx, Library& lib, const JournalPeriod& period) {
  Journal j(ctx, lib, ctx.actionCode, reports::Period{period.start, period.end});
  if (j.selection.firstKind == 0) return;  // not one of the journals
  std::optional<SortTree> tree;
  if (onHardDisk(ctx)) tree.emplace(lib, SortTree::Writes::AtFlush);
  ctx.printedLines = 0;
  j.page = 1;
  printHeading(j);
  if (!reports::outputFailed(ctx)) printRuns(j, tree);
  reports::endReport(lib, reports::FinalFormFeed::UnlessAbandonedOnDisplay);
}

}  // namespace keda::translog
