// The lists of the Ledger: the trial balance and the chart of accounts.
//
// The trial balance lists every Ledger account with a balance - what the
// account holds for the year, with what is already entered for the next
// month - as a debit or a credit. The posting totals the automatic postings
// have not yet turned into Ledger transactions are added to the accounts
// they will be posted to (a note under the totals says so), so that the list
// shows the Ledger as it stands once posted and its two columns agree
// whenever the Books are in balance; when they do not, the difference is
// printed under the totals.
#include <cstdlib>
#include <numeric>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/records/account.h"
#include "frame/records/post.h"
#include "frame/records/postings.h"
#include "frame/records/sections.h"
#include "programs/lists/lists.h"

namespace keda::lists {

namespace {

constexpr int kDebitColumn = 43, kCreditColumn = 59, kMoneyWidth = 15;
constexpr size_t kDebits = 0, kCredits = 1;

std::string moneyRule(char c) {
  std::string line;
  place(line, kDebitColumn, "  " + std::string(kMoneyWidth - 2, c));
  place(line, kCreditColumn, "  " + std::string(kMoneyWidth - 2, c));
  return line;
}

// A line with an amount in the debit or the credit column.
std::string debitOrCredit(std::string line, long long cents) {
  place(line, cents < 0 ? kCreditColumn : kDebitColumn, money(std::llabs(cents), kMoneyWidth));
  return line;
}

std::string accountsText(int n) { return std::to_string(n) + (n == 1 ? " ACCOUNT" : " ACCOUNTS"); }

}  // namespace

Lines ledgerColumns(const List& l) {
  if (l.kind.body == chartLine) return {"NUMBER      TITLE", std::string(40, '-')};
  std::string line = "NUMBER      TITLE";
  place(line, kDebitColumn + kMoneyWidth - 5, "DEBIT");
  place(line, kCreditColumn + kMoneyWidth - 6, "CREDIT");
  return {line, std::string(static_cast<size_t>(kCreditColumn + kMoneyWidth - 1), '-')};
}

// ---- The trial balance ------------------------------------------------------------

void pendingPostings(List& l) {
  l.pending.clear();
  for (int k = 0; k < post::kKinds; ++k)
    for (int p = 0; p < 2; ++p)
      for (int c = 0; c < post::kColumns; ++c) {
        const long long cents =
            centsOf(l.ctx.postingTotals[static_cast<size_t>(post::entry(k, p, c))]);
        if (cents != 0)
          l.pending[static_cast<long>(postingAccountFor(l.ctx.bookRecords, k, c))] += cents;
      }
}

Lines trialBalanceLine(List& l, const std::string& account, int) {
  long long balance = centsOf(amountAt(account, ledger::actualThisYear)) +
                      centsOf(amountAt(account, ledger::actualNextMonth));
  // What the automatic postings will add, taken over from the list of those
  // still waiting.
  const auto waiting = l.pending.find(static_cast<long>(l.recno));
  if (waiting != l.pending.end()) {
    balance += waiting->second;
    l.pending.erase(waiting);
    l.withPending = true;
  }
  if (balance == 0) return {};
  l.cents[balance < 0 ? kCredits : kDebits] += std::llabs(balance);
  ++l.listed;
  return {debitOrCredit(numberAndTitle(account), balance)};
}

Lines trialBalanceTotals(List& l) {
  Lines lines;
  // Posting totals whose account is no Ledger account: the postings cannot
  // make them, and the list shows them as they stand.
  long long unposted = 0;
  for (const auto& [recno, cents] : l.pending) unposted += cents;
  if (unposted != 0) {
    lines.push_back(debitOrCredit(fitText("", 12) + "POSTINGS WITH NO ACCOUNT", unposted));
    l.cents[unposted < 0 ? kCredits : kDebits] += std::llabs(unposted);
  }
  std::string totals = fitText("", 12) + "TOTALS OF " + accountsText(l.listed);
  place(totals, kDebitColumn, money(l.cents[kDebits], kMoneyWidth));
  place(totals, kCreditColumn, money(l.cents[kCredits], kMoneyWidth));
  lines.push_back(moneyRule('-'));
  lines.push_back(totals);
  lines.push_back(moneyRule('='));
  const long long difference = l.cents[kDebits] - l.cents[kCredits];
  if (difference != 0)
    lines.push_back(fitText("", 12) + "OUT OF BALANCE BY " +
                    trimLeft(money(std::llabs(difference), kMoneyWidth)) +
                    (difference > 0 ? " DEBIT" : " CREDIT"));
  if (l.withPending || unposted != 0)
    lines.push_back(fitText("", 12) + "THE BALANCES INCLUDE AUTOMATIC POSTINGS NOT YET MADE");
  return lines;
}

// ---- The chart of accounts ----------------------------------------------------------

Lines chartLine(List& l, const std::string& account, int section) {
  Lines lines;
  if (section != l.section) {
    // Each section under its label, the first one straight under the heading.
    if (l.section != 0) lines.push_back("");
    const std::string label = trimRight(sectionLabel(l.ctx, l.kind.book, section));
    lines.push_back("SECTION" + numberText(section) + (label.empty() ? "" : ": " + label));
    l.section = section;
  }
  lines.push_back(trimRight(numberAndTitle(account)));
  ++l.listed;
  return lines;
}

Lines chartTotals(List& l) { return {"", accountsText(l.listed)}; }

}  // namespace keda::lists
