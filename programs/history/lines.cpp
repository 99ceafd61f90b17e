// The printed lines of a history: the account's heading and column lines, the
// figures it starts from and ends at, which transactions are listed, and each
// transaction's line in the layout of its Book - debit, credit and balance for
// suppliers, customers and Ledger accounts, quantities in and out with the
// value for products, quantity, charge, cost and running total for job cards.
#include <algorithm>
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/records/account.h"
#include "frame/records/balances.h"
#include "frame/records/trans.h"
#include "programs/history/history.h"

namespace keda::history {

namespace {

constexpr double kSmallDiscount = 0.001;
constexpr int kLastKind = 52;
constexpr int kPrefixWidth = 19;  // date, reference and the blanks between them
constexpr int kReferenceWidth = 6;

// Columns (1-based) of the figures.
constexpr int kDebitColumn = 42, kCreditColumn = 54, kBalanceColumn = 67, kMoneyWidth = 12;
constexpr int kInColumn = 53, kOutColumn = 62, kValueColumn = 71, kStockWidth = 9;
constexpr int kQuantityColumn = 38, kQuantityWidth = 8;
constexpr int kChargeColumn = 46, kCostColumn = 57, kTotalColumn = 68, kJobWidth = 11;

std::string blanks(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }
std::string dots(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), '.'); }

// Writes `text` over the line from 1-based column `column` on, lengthening
// the line with blanks where it is too short.
void place(std::string& line, int column, const std::string& text) {
  const size_t at = static_cast<size_t>(column - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

std::string rightAligned(const std::string& text, int width) {
  return blanks(width - static_cast<int>(text.size())) + text;
}

bool isJobCost(int kind) {
  return kind == trans::kJobPurchase || kind == trans::kJobFromStock ||
         kind == trans::kJobInvoice || kind >= trans::kLabourFirst;
}

// The packed description of a job-card transaction; an Australian
// installation keeps goods from stock in 12 characters.
std::string jobDescription(const ChainContext& ctx, const std::string& rec, int kind) {
  if (ctx.country == "AUST" && kind == trans::kJobFromStock)
    return unpackText40(textAt(rec, Field{29, 8})) + blanks(3);
  return unpackText40(textAt(rec, trans::jobCost::description));
}

// What a transaction's details say.
std::string detailsOf(const Run& run, const std::string& rec) {
  const int kind = trans::kind(rec);
  const double amount = amountAt(rec, trans::amount);
  switch (kind) {
    case trans::kCashEntry: return textAt(rec, trans::cash::description);
    case trans::kSettlement: return amount > kCent ? "PAYMENT" : "RECEIPT";
    case trans::kJournal:
      return run.book == kLedger ? textAt(rec, trans::cash::description) : "JOURNAL";
    case trans::kOpenItem: {
      const bool credit =
          (run.book == kPurchases && amount > kCent) || (run.book == kSales && amount < -kCent);
      return credit ? "CREDIT" : "INVOICE";
    }
    case trans::kUnused: return textAt(rec, Field{7, 30});
    case trans::kGoodsIn: return "GOODS IN " + textAt(rec, trans::goodsIn::text);
    case trans::kGoodsOut: return "GOODS OUT";
    default: return isJobCost(kind) ? jobDescription(run.ctx, rec, kind) : "";
  }
}

// Date, reference and the details filled to `width` with `fill`.
std::string lineStart(Run& run, const std::string& rec, int width, char fill) {
  std::string details = fitText(trimRight(detailsOf(run, rec)), static_cast<size_t>(width));
  const size_t used = trimRight(details).size();
  std::fill(details.begin() + static_cast<long>(used), details.end(), fill);
  return formatDate(run.ctx, textAt(rec, trans::date)) + "  " +
         fitText(unpackReference(textAt(rec, trans::reference)), kReferenceWidth) + "  " + details;
}

// Suppliers, customers and Ledger accounts: the amount as a debit or a credit
// and the balance after it.
void placeMoney(std::string& line, double amount, double running) {
  place(line, amount < 0 ? kCreditColumn : kDebitColumn,
        formatNumber(std::fabs(amount), kMoneyWidth, 2));
  place(line, kBalanceColumn, formatNumber(running, kMoneyWidth, 2));
}

std::vector<std::string> moneyLines(Run& run, const std::string& rec, double& running) {
  const double amount = amountAt(rec, trans::amount);
  running += amount;
  std::string line = lineStart(run, rec, 21, ' ') + blanks(38);
  placeMoney(line, amount, running);
  std::vector<std::string> lines{line};
  if (trans::kind(rec) == trans::kSettlement) {
    const double discount = amountAt(rec, trans::settlement::discount);
    if (std::fabs(discount) > kSmallDiscount) {
      running += discount;
      std::string second = blanks(kPrefixWidth) + fitText("DISCOUNT", 21) + blanks(38);
      placeMoney(second, discount, running);
      lines.push_back(second);
    }
  }
  return lines;
}

// Products: the quantity on the side of its movement - goods in on the left,
// goods out on the right - and the value moved. Every program stores a
// movement into stock with a negative quantity and one out of stock with a
// positive quantity, whatever the kind: a purchase credit note (goods sent
// back) stands on the right, a sales credit note (goods taken back) on the
// left.
std::vector<std::string> stockLine(Run& run, const std::string& rec) {
  const int kind = trans::kind(rec);
  std::string line = lineStart(run, rec, 30, '.') + blanks(29);
  double value = amountAt(rec, trans::amount);
  if (kind == trans::kGoodsIn || kind == trans::kGoodsOut) {
    const double quantity = amountAt(
        rec, kind == trans::kGoodsIn ? trans::goodsIn::quantity : trans::goodsOut::quantity);
    const bool inward = quantity < 0 || (quantity == 0 && kind == trans::kGoodsIn);
    place(line, inward ? kInColumn : kOutColumn, formatNumber(std::fabs(quantity), kStockWidth, 2));
    if (kind == trans::kGoodsOut) value = amountAt(rec, trans::goodsOut::cost);
  }
  place(line, kValueColumn, formatNumber(std::fabs(value), kStockWidth, 2));
  return {line};
}

// Job cards: quantity (none on an invoice or write-off), charge, cost and the
// running total of the charges.
std::vector<std::string> jobLine(Run& run, const std::string& rec, double& running) {
  const int kind = trans::kind(rec);
  const double charge = amountAt(rec, trans::amount);
  running += charge;
  std::string line = lineStart(run, rec, 17, ' ') + blanks(42);
  if (isJobCost(kind)) {
    if (kind != trans::kJobInvoice)
      place(line, kQuantityColumn,
            rightAligned(numberText(hundredthsAt(rec, trans::jobCost::quantity)), kQuantityWidth));
    place(line, kCostColumn, formatNumber(amountAt(rec, trans::jobCost::amount2), kJobWidth, 2));
  }
  place(line, kChargeColumn, formatNumber(charge, kJobWidth, 2));
  place(line, kTotalColumn, formatNumber(running, kJobWidth, 2));
  return {line};
}

}  // namespace

Balances balancesOf(int book, const std::string& a) {
  if (balances::kept(book)) return {balances::opening(book, a), balances::held(book, a), true};
  if (book == kJobCards) return {amountAt(a, Field{59, 5}), amountAt(a, Field{49, 5}), true};
  return {0, 0, false};
}

std::string headingLine(int book, const std::string& account) {
  const std::string start =
      textAt(account, acct::number) + "  " + textAt(account, acct::title) + "  ";
  if (book == kJobCards) return start + "QTY     " + "CHARGE       COST      TOTAL";
  return start + " " + (book == kPurchases ? textAt(account, trader::address4) : "");
}

std::string columnLine(int book, double opening) {
  const std::string start = "...DATE.....REF....";
  if (book == kInventory) return start + "......DETAILS" + dots(22);
  return start + "OPENING BALANCE" + dots(32) + formatNumber(opening, kMoneyWidth, 2);
}

bool listed(const Run& run, const std::string& rec) {
  const int kind = trans::kind(rec);
  if (kind < 1 || kind > kLastKind) return false;
  if (kind == trans::kOpenItem && trans::isRemainder(rec)) return false;
  if (trans::isSkipped(rec)) return false;
  return run.nextPeriod.empty() || textAt(rec, trans::date) < run.nextPeriod;
}

std::vector<std::string> transactionLines(Run& run, const std::string& rec, double& running) {
  switch (run.book) {
    case kInventory: return stockLine(run, rec);
    case kJobCards: return jobLine(run, rec, running);
    default: return moneyLines(run, rec, running);
  }
}

}  // namespace keda::history
