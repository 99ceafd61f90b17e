// The sections of a Book: 17 sections of pages, each under a labelled tab, and
// the reports page after them as an eighteenth tab. A section's label is kept
// with the analysis records (ANALYSIS element 17 x Book + section + 62); a
// section without a label is not yet in use.
#pragma once

#include <string>
#include <string_view>

namespace keda {

struct ChainContext;

inline constexpr int kLastSection = 17;     // the last section of pages
inline constexpr int kReportsSection = 18;  // the reports page of a Book

// The tab of a section: its label (10 characters, blank when it has none), or
// "REPORTS" for the reports page.
std::string sectionLabel(const ChainContext& ctx, int book, int section);

// The Sales Book's section of cash sales: labelled "CASH SALES".
bool cashSalesSection(const ChainContext& ctx, int book, int section);

// The Ledger's sections 1-3 are the profit and loss (sales, cost of sales,
// expenses); the sections after them are the balance sheet's groups, in an
// order that depends on the country.
inline constexpr int kLastProfitAndLossSection = 3;
constexpr bool onProfitAndLoss(int ledgerSection) {
  return ledgerSection >= 1 && ledgerSection <= kLastProfitAndLossSection;
}
// The Ledger section of the equity: the last group of the US balance sheet,
// the first elsewhere.
int equitySection(std::string_view country);

}  // namespace keda
