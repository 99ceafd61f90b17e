// The total blocks of KEDAPLBS: the end of each group of the statement (its
// total; after the cost of sales the gross profit, after the expenses the net
// profit and the start of the balance sheet) and of the balance sheet (its
// total; the period's profit in the equity group; the end of the first half
// with its caption for the second; the closing line under the last group).
#include <string>

#include "frame/base/context.h"
#include "programs/profitloss/plbs.h"

namespace keda::profitloss {

namespace {

constexpr int kClosingLimit = 56;    // a new page before a caption when more lines stand
constexpr size_t kBalanceRule = 22;  // two columns of a rule

bool isUs(const Report& r) { return r.ctx.country == "US"; }

bool statementRule(Report& r, const std::string& rule) {
  return print(r, std::string(kStatementTitle, ' ') + rule);
}
bool balanceRule(Report& r, const std::string& rule) {
  return print(r, std::string(kBalanceTitle, ' ') + rule);
}

std::string statementTotalTitle(int group) {
  switch (group) {
    case kSalesGroup: return "TOTAL SALES";
    case kCostOfSalesGroup: return "TOTAL COST OF SALES";
    default: return "TOTAL OPERATING EXPENSES";
  }
}

// The end of the statement: its net profit kept for the balance sheet, whose
// first page begins.
bool startBalanceSheet(Report& r) {
  r.rows[kSalesRow] = r.rows[kRunningRow];
  r.rows[kRunningRow] = {};
  r.singleRule.resize(kBalanceRule);
  r.doubleRule.resize(kBalanceRule);
  r.page = 1;
  r.part = Part::BalanceSheet;
  return printHeading(r) && print(r, std::string(6, ' ') + (isUs(r) ? "ASSETS" : "CAPITAL"), -2);
}

bool closeStatementGroup(Report& r) {
  const int g = r.group;
  if (!statementRule(r, r.singleRule) ||
      !statementLine(r, statementTotalTitle(g), g, groupSign(r, g)) ||
      !statementRule(r, r.singleRule))
    return false;
  switch (g) {
    case kSalesGroup: return pageCheck(r, kClosingLimit) && print(r, "LESS COST OF SALES");
    case kCostOfSalesGroup:
      return statementLine(r, "GROSS PROFIT / LOSS", kRunningRow, -1) &&
             statementRule(r, r.singleRule) && pageCheck(r, kClosingLimit) &&
             print(r, "LESS EXPENSES");
    default:
      return statementLine(r, "NET PROFIT / LOSS", kRunningRow, -1) &&
             statementRule(r, r.doubleRule) && startBalanceSheet(r);
  }
}

bool closeBalanceGroup(Report& r) {
  const int g = r.group;
  const int sign = groupSign(r, g);
  const bool us = isUs(r);
  auto& rows = r.rows;
  // The period's profit belongs to the owners: it stands in the equity group.
  if (g == equityGroup(r)) {
    if (!pageCheck(r, kClosingLimit) || !balanceLine(r, "NET PROFIT/LOSS", kSalesRow, sign))
      return false;
    rows[static_cast<size_t>(g)] += rows[kSalesRow];
    rows[kRunningRow] += rows[kSalesRow];
  }
  if (!balanceRule(r, r.singleRule) || !balanceLine(r, "TOTAL " + groupName(r, g), g, sign))
    return false;
  if (g == lastAssetsGroup(r)) {
    if (us && (!balanceRule(r, r.singleRule) || !balanceLine(r, "TOTAL ASSETS", kRunningRow, 1)))
      return false;
    if (!balanceRule(r, r.doubleRule) || !pageCheck(r, kClosingLimit) || !print(r, "") ||
        !print(r, std::string(6, ' ') + (us ? "LIABILITIES & EQUITY" : "ASSETS & LIABILITIES"), -2))
      return false;
    rows[kRunningRow] = {};
  } else if (!balanceRule(r, r.singleRule)) {
    return false;
  }
  if (g != kLastGroup) return true;
  const bool closed =
      us ? balanceLine(r, "TOTAL LIABILITIES & EQUITY", kRunningRow, groupSign(r, equityGroup(r)))
         : balanceLine(r, "NET ASSETS", kRunningRow, 1);
  return closed && balanceRule(r, r.doubleRule);
}

}  // namespace

bool closeGroup(Report& r) {
  return r.group <= kExpensesGroup ? closeStatementGroup(r) : closeBalanceGroup(r);
}

}  // namespace keda::profitloss
