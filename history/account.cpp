// The history of one account. Its chain is read whole before anything of it
// is printed, so that a broken chain is rebuilt first and the history comes
// out once, from the rebuilt chain. After the lines the balance reached is
// compared with the account's own: when they differ the chain is rebuilt (if
// that has not been done for this account already) and the history printed
// again; a difference that stays is reported under the history.
#include <cmath>
#include <vector>

#include "frame/context.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/money.h"
#include "frame/records/chainrepair.h"
#include "frame/records/transactions.h"
#include "frame/reports/report_frame.h"
#include "history/history.h"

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

// Rebuilds the account's chain; an empty line on the report stands for it.
// A sound chain that the rebuild would store as it is stays as it is. False
// when Esc during the rebuild ends the run. A rebuild that the store refuses
// (a record it cannot read or write, a commit it cannot make) leaves the old
// chain as it was, and the history goes on with it: the balance it reaches
// shows what is wrong.
bool repair(Run& run, std::string& account, double recno, const Chain& chain) {
  printLine(run, "");
  if (chain.sound && rebuildKeepsChain(run, recno, chain.numbers)) return true;
  if (repairAccountChain(run.lib, account, recno) == ChainRepair::Stopped) {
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

// The heading, the opening balance and the listed transactions; answers the
// balance reached.
double printLines(Run& run, const std::string& account, const Balances& figures,
                  const Chain& chain) {
  printLine(run, headingLine(run.book, account), -2);
  printLine(run, columnLine(run.book, figures.opening));
  double running = figures.opening;
  for (const std::string& rec : chain.records) {
    if (!listed(run, rec)) continue;
    for (const std::string& line : transactionLines(run, rec, running)) printLine(run, line);
  }
  return running;
}

}  // namespace

void printHistory(Run& run, double recno, std::string account) {
  const Balances figures = balancesOf(run.book, account);
  bool repaired = false;
  for (;;) {
    const Chain chain = readChain(run, account, recno);
    if (!chain.sound && !repaired) {
      repaired = true;
      if (!repair(run, account, recno, chain)) return;
      continue;
    }
    const double running = printLines(run, account, figures, chain);
    if (figures.compared && std::fabs(figures.expected - running) >= kCent) {
      if (!repaired) {
        repaired = true;
        if (!repair(run, account, recno, chain)) return;
        continue;
      }
      printLine(run, "");
      printLine(run, std::string(kDiffersIndent, ' ') + kDiffersMessage);
    }
    printLine(run, "", -2);
    return;
  }
}

}  // namespace keda::history
