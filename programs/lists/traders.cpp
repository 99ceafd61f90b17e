// The lists of the suppliers and the customers: mailing labels three across,
// names and addresses, and the balance lists with the age of each balance.
//
// A balance list shows what a customer owes as a positive figure, and what is
// owed to a supplier as a positive figure too (the suppliers' balances are
// credits): the list's sign turns the stored amounts for the Purchases Book.
// Only accounts with a figure to show are listed; the balance is the sum of
// the four age buckets and the balance of the next period, so that the total
// stands at the control account's balance.
#include <algorithm>
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/book.h"
#include "programs/lists/lists.h"

namespace keda::lists {

namespace {

constexpr int kLabelWidth = 44;  // three labels across 132 columns
constexpr int kLabelLines = 5;   // the name and four address lines
constexpr int kLabelsAcross = 3;
constexpr int kAddressColumn = 43;

// Balance list columns (1-based) and the width of a figure.
constexpr int kFirstFigure = 41, kFigureWidth = 13;
constexpr int kBuckets = 4, kNextPeriod = 4, kBalance = 5, kFigures = 6;

constexpr Field kAddress[] = {trader::address1, trader::address2, trader::address3,
                              trader::address4};

int signOf(const List& l) { return l.kind.book == kPurchases ? -1 : 1; }

int figureColumn(int figure) { return kFirstFigure + kFigureWidth * figure; }

std::string figureRule(char c) {
  std::string line(static_cast<size_t>(kFirstFigure - 1), ' ');
  for (int f = 0; f < kFigures; ++f)
    place(line, figureColumn(f), "  " + std::string(kFigureWidth - 2, c));
  return line;
}

std::string rightAligned(std::string_view text, int width) {
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
         std::string(text);
}

}  // namespace

Lines traderColumns(const List& l) {
  if (l.kind.body == nameAndAddress)
    return {"NUMBER      NAME                          ADDRESS", std::string(72, '-')};
  // Weekly ageing is a setting of the Sales Book alone.
  const bool weekly = agesWeekly(l.ctx, l.kind.book);
  const char* const monthly[] = {"CURRENT", "30 DAYS", "60 DAYS", "90 DAYS"};
  const char* const weeks[] = {"CURRENT", "7 DAYS", "14 DAYS", "21 DAYS"};
  std::string line = "NUMBER      NAME";
  for (int b = 0; b < kBuckets; ++b)
    place(line, figureColumn(b), rightAligned(weekly ? weeks[b] : monthly[b], kFigureWidth));
  place(line, figureColumn(kNextPeriod), rightAligned("NEXT PERIOD", kFigureWidth));
  place(line, figureColumn(kBalance), rightAligned("BALANCE", kFigureWidth));
  place(line, figureColumn(kFigures), rightAligned("CREDIT LIMIT", kFigureWidth));
  return {line, std::string(static_cast<size_t>(figureColumn(kFigures + 1) - 1), '-')};
}

// ---- Mailing labels -------------------------------------------------------------

namespace {

// A row of labels side by side, and the empty line between two rows.
Lines labelRow(List& l) {
  Lines row(kLabelLines + 1);
  for (size_t across = 0; across < l.labels.size(); ++across)
    for (size_t i = 0; i < l.labels[across].size(); ++i)
      place(row[i], static_cast<int>(across) * kLabelWidth + 1, l.labels[across][i]);
  for (std::string& line : row) line = trimRight(line);
  l.labels.clear();
  return row;
}

}  // namespace

Lines mailingLabel(List& l, const std::string& account, int) {
  // The name, then the address lines that hold something, closed up.
  std::vector<std::string> label{fitText(trimRight(textAt(account, acct::title)), kLabelWidth - 2)};
  for (Field f : kAddress) {
    const std::string text = trimRight(textAt(account, f));
    if (!text.empty()) label.push_back(fitText(text, kLabelWidth - 2));
  }
  l.labels.push_back(label);
  ++l.listed;
  if (static_cast<int>(l.labels.size()) < kLabelsAcross) return {};
  return labelRow(l);
}

Lines lastLabels(List& l) { return l.labels.empty() ? Lines{} : labelRow(l); }

// ---- Names and addresses ----------------------------------------------------------

Lines nameAndAddress(List& l, const std::string& account, int) {
  Lines lines{numberAndTitle(account) + "  " + textAt(account, trader::address1)};
  for (size_t a = 1; a < std::size(kAddress); ++a) {
    const std::string text = textAt(account, kAddress[a]);
    if (trimRight(text).empty()) continue;
    std::string line;
    place(line, kAddressColumn, text);
    lines.push_back(line);
  }
  for (std::string& line : lines) line = trimRight(line);
  lines.push_back("");
  ++l.listed;
  return lines;
}

// ---- Balance lists ------------------------------------------------------------------

Lines balanceLine(List& l, const std::string& account, int) {
  const int sign = signOf(l);
  std::array<long long, kFigures> figures{};
  for (int b = 0; b < kBuckets; ++b)
    figures[static_cast<size_t>(b)] = sign * centsOf(amountAt(account, trader::ageBucket(b)));
  figures[kNextPeriod] = sign * centsOf(amountAt(account, trader::nextPeriodBalance(l.kind.book)));
  for (int f = 0; f < kBalance; ++f) figures[kBalance] += figures[static_cast<size_t>(f)];
  if (std::all_of(figures.begin(), figures.end(), [](long long c) { return c == 0; })) return {};

  std::string line = numberAndTitle(account);
  for (int f = 0; f < kFigures; ++f) {
    place(line, figureColumn(f), money(figures[static_cast<size_t>(f)], kFigureWidth));
    l.cents[static_cast<size_t>(f)] += figures[static_cast<size_t>(f)];
  }
  const double limit = amountAt(account, trader::creditLimit);
  if (std::fabs(limit) >= 0.009)
    place(line, figureColumn(kFigures), money(centsOf(limit), kFigureWidth));
  ++l.listed;
  return {line};
}

Lines balanceTotals(List& l) {
  std::string total =
      "TOTAL OF " + std::to_string(l.listed) + (l.listed == 1 ? " ACCOUNT" : " ACCOUNTS");
  for (int f = 0; f < kFigures; ++f)
    place(total, figureColumn(f), money(l.cents[static_cast<size_t>(f)], kFigureWidth));
  return {figureRule('-'), total, figureRule('=')};
}

}  // namespace keda::lists
