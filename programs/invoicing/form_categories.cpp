// The pick list of sales categories over the invoice form: the categories that
// have a label, sixteen to a page in a box, with a cursor the user moves to
// the category of the line.
#include <vector>

#include "frame/base/text.h"
#include "frame/records/analysis.h"
#include "programs/invoicing/kedainv1.h"

namespace keda::inv1 {

namespace {

constexpr int kPerPage = 16;
constexpr int kTopRow = 6;
constexpr int kLeft = 34, kRight = 47;
constexpr const char* kTitle = "Sales Category";

std::string label(const ChainContext& ctx, int category) {
  const size_t element = static_cast<size_t>(analysis::salesCategoryElement(category));
  return element < ctx.analysisTable.size() ? fitText(ctx.analysisTable[element], 10)
                                            : std::string(10, ' ');
}

struct PickList {
  std::vector<int> categories;  // those with a label, in order
  int at = 0;                   // the entry under the cursor
  int page() const { return at / kPerPage; }
  int onPage(int p) const {
    return std::min(kPerPage, static_cast<int>(categories.size()) - p * kPerPage);
  }
};

void drawList(Entry& e, const PickList& list) {
  const int p = list.page();
  const int n = list.onPage(p);
  fillBox(e.lib, kTopRow, kTopRow + 1 + n, kLeft, kRight);
  drawFrame(e.lib, kTopRow, kTopRow + 1 + n, kLeft, kRight, 1);
  for (int i = 0; i < n; ++i)
    printAt(e.lib, label(e.ctx, list.categories[static_cast<size_t>(p * kPerPage + i)]),
            kTopRow + 1 + i, 36);
}

void markEntry(Entry& e, const PickList& list, bool on) {
  const int row = kTopRow + 1 + list.at % kPerPage;
  printAt(e.lib, on ? e.ctx.rowMarkLeft : " ", on ? -row : row, kLeft + 1);
  printAt(e.lib, on ? e.ctx.rowMarkRight : " ", on ? -row : row, kRight - 1);
}

}  // namespace

int pickSalesCategory(Entry& e, int category) {
  PickList list;
  for (int c = 1; c <= analysis::kSalesCategories; ++c)
    if (!trimBoth(label(e.ctx, c)).empty()) list.categories.push_back(c);
  if (list.categories.empty()) {
    showMessage(e.lib, std::string("No ") + kTitle + " has been set up");
    return 0;
  }
  for (size_t i = 0; i < list.categories.size(); ++i)
    if (list.categories[i] == category) list.at = static_cast<int>(i);
  const int last = static_cast<int>(list.categories.size()) - 1;
  drawList(e, list);
  for (;;) {
    markEntry(e, list, true);
    const int k =
        menu(e.lib, "*|*|*|*|*|*|*|Proceed|Restart|*|",
             std::string("#Move Up or Down to the Required ") + kTitle + " then Press Proceed");
    markEntry(e, list, false);
    const int page = list.page();
    int to = list.at;
    switch (k) {
      case 8: return list.categories[static_cast<size_t>(list.at)];
      case 9: return 0;
      case 11: to = list.at - 1; break;
      case 12: to = list.at + 1; break;
      case 13: to = (page + 1) * kPerPage; break;
      case 14: to = page * kPerPage - 1; break;
      case 15: to = 0; break;
      default: break;
    }
    if (to < 0 || to > last) {
      beep(e.lib);
      continue;
    }
    list.at = to;
    if (list.page() != page) {
      // The smaller box of a later page leaves the form to be drawn again.
      drawForm(e);
      drawList(e, list);
    }
  }
}

}  // namespace keda::inv1
