// Section labels, read from the analysis records held in the chain context.
#include "frame/records/sections.h"

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/records/analysis.h"

namespace keda {

// Looks up tab labels and answers questions about particular sections. The reports page must be
// caught first: by the element formula, section 18 of Book 1 gives 97, which is section 1 of Book
// 2.
std::string sectionLabel(const ChainContext& ctx, int book, int section) {
  if (section == kReportsSection) return fitText("REPORTS", 10);
  const auto e = static_cast<size_t>(analysis::sectionLabelElement(book, section));
  return e < ctx.analysisTable.size() ? textAt(ctx.analysisTable[e], analysis::label)
                                      : std::string(10, ' ');
}

bool cashSalesSection(const ChainContext& ctx, int book, int section) {
  // Blanks around the label and its case do not matter, so "Cash Sales" also counts.
  return book == kSales && section != kReportsSection &&
         upperCase(trimBoth(sectionLabel(ctx, book, section))) == "CASH SALES";
}

int equitySection(std::string_view country) { return country == "US" ? 9 : 4; }

}  // namespace keda
