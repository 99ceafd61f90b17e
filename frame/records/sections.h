// The sections of a Book: 17 sections of pages, each under a labelled tab, and
// the reports page after them as an eighteenth tab. A section's label is kept
// with the analysis records (ANALYSIS element 17 x Book + section + 62); a
// section without a label is not yet in use.
#pragma once

#include <string>

namespace keda {

struct ChainContext;

inline constexpr int kLastSection = 17;     // the last section of pages
inline constexpr int kReportsSection = 18;  // the reports page of a Book

// The tab of a section: its label (10 characters, blank when it has none), or
// "REPORTS" for the reports page.
std::string sectionLabel(const ChainContext& ctx, int book, int section);

// The Sales Book's section of cash sales: labelled "CASH SALES".
bool cashSalesSection(const ChainContext& ctx, int book, int section);

}  // namespace keda
