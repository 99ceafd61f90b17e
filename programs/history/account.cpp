// The history of one account. Its chain is read whole, and compared with the
// account's balance, before anything of it is printed: a broken chain, or one
// whose transactions do not reach the balance, is rebuilt first (once), so
// that the history comes out once, from the chain as it then stands. A
// difference that stays is reported under the history.
//
// A supplier, customer or Ledger account is compared as the integrity check
// compares it: its opening carried through every transaction of the chain,
// the next period's too, against what it holds in both periods. The lines
// show this period only, but this period alone need not add up: a receipt
// of the next period may have settled items of this one and taken them off
// this period's balance. A job card compares the charges listed.
#include <utility>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/balances.h"
#include "frame/records/chainrepair.h"
#include "frame/records/transactions.h"
#include "frame/reports/report_frame.h"
#include "programs/history/history.h"

namespace keda::history {

namespace {

constexpr int kDiffersIndent = 19;

struct Chain {
  std::vector<long> numbers;  // in chain order
  std::vector<std::string> records;
  bool sound = true;
};

Chain readChain(Run& run, const std::string& account, double recno) {
  Chain chain;
  const ChainWalk walk = walkChain(run.lib, account, recno, [&](long t, const std::string& rec) {
    chain.numbers.push_back(t);
    chain.records.push_back(rec);
    return true;
  });
  chain.sound = walk == ChainWalk::Complete;
  return chain;
}

// True when a rebuild of the account's chain would link the transactions of
// `chain` (its sound chain, in order) as they are: the same numbers, in number
// order, as the index of the run gives them.
bool rebuildKeepsChain(Run& run, double recno, const std::vector<long>& chain) {
  return run.index.ready(run.lib) && run.index.of(recno, run.book) == chain;
}

// Rebuilds the account's chain; an empty line on the report stands for it.
// A sound chain that the rebuild would store as it is stays as it is. False
// when Esc during the rebuild ends the run. A rebuild that the store refuses
// (a record it cannot read or write, a commit it cannot make) leaves the old
// chain as it was, and the history goes on with it: the balance it reaches
// shows what is wrong.
bool repair(Run& run, std::string& account, double recno, const Chain& chain) {
  printLine(run, "");
  if (chain.sound && rebuildKeepsChain(run, recno, chain.numbers)) return true;
  ChainRepairOptions options;
  options.index = &run.index;
  if (repairAccountChain(run.lib, account, recno, options) == ChainRepair::Stopped) {
    run.stopped = true;
    return false;
  }
  // The rebuild's "Wait Please" and the numbers it linked give way to the
  // line that says how to end the report.
  clearMessages(run.lib);
  printAt(run.lib, reports::kEscOrdinary, 2, 17);
  refreshScreen(run.lib);
  return true;
}

// The lines of a history - the heading, the opening balance and the listed
// transactions - and the balance they reach.
struct Lines {
  std::vector<std::pair<std::string, int>> lines;  // text and output control
  double reached = 0;
};

Lines linesOf(Run& run, const std::string& account, const Balances& figures, const Chain& chain) {
  Lines out;
  out.lines.push_back({headingLine(run.book, account), -2});
  out.lines.push_back({columnLine(run.book, figures.opening), -1});
  out.reached = figures.opening;
  for (const std::string& rec : chain.records) {
    if (!listed(run, rec)) continue;
    for (std::string& line : transactionLines(run, rec, out.reached))
      out.lines.push_back({std::move(line), -1});
  }
  return out;
}

bool agrees(const Run& run, const Balances& figures, const Chain& chain, const Lines& lines) {
  if (!figures.compared) return true;
  if (!balances::kept(run.book)) return balances::agree(figures.expected, lines.reached);
  double reached = figures.opening;
  for (const std::string& rec : chain.records) reached += balances::movement(run.book, rec);
  return balances::agree(figures.expected, reached);
}

}  // namespace

void printHistory(Run& run, double recno, std::string account) {
  const Balances figures = balancesOf(run.book, account);
  Chain chain = readChain(run, account, recno);
  Lines lines = linesOf(run, account, figures, chain);
  if (!chain.sound || !agrees(run, figures, chain, lines)) {
    if (!repair(run, account, recno, chain)) return;
    chain = readChain(run, account, recno);
    lines = linesOf(run, account, figures, chain);
  }
  for (const auto& [text, control] : lines.lines) printLine(run, text, control);
  if (!agrees(run, figures, chain, lines)) {
    printLine(run, "");
    printLine(run, std::string(kDiffersIndent, ' ') + kDiffersMessage);
  }
  printLine(run, "", -2);
}

}  // namespace keda::history
