// KEDASTKE's main line: the question whether only the changes are printed,
// the entry window, the products of the range in page order with their
// counted quantity and unit cost, then the one operation that stores the
// stocktake, the exception report and the way out.
//
// No record is written while the user types: every key wait lies between
// products, and a stocktake is stored whole once the pass has ended (Restart
// at a counted quantity ends it, as does the end of the range).
#include "programs/stocktake/kedastke.h"

#include <cmath>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/stocktake/stocktake.h"

namespace keda {

namespace {

using stocktake::Counted;
using stocktake::ReportItem;
using stocktake::Stocktake;

constexpr int kWindowColour = 10;
constexpr int kHighlightColour = 9;
constexpr int kPreviousColumn = 41;
constexpr int kCountColumn = 53;

void show(Library& lib, const std::string& text, int row, int column) {
  printAt(lib, text, kWindowColour * 100 + row, column);
}

std::string figure(double v) { return formatNumber(v, 10, 2); }

// ---- The entry window ----------------------------------------------------------

void drawWindow(Library& lib) {
  drawFrame(lib, 8, 20, 15, 66, 1);
  // The whole inside of the frame is cleared, its edge columns 16 and 65 too:
  // the window stands over the reports page, whose lists would show there.
  fillBox(lib, kWindowColour * 100 + 9, 19, 16, 65);
  const std::string bar(1, '\xb3');
  const std::string rule(48, '\xc4');
  show(lib, "Product Number...." + bar, 9, 18);
  show(lib, "Title" + std::string(13, '.') + bar, 10, 18);
  for (int row : {11, 13, 18}) show(lib, rule, row, 17);
  show(lib, bar + "      Previous", 12, 36);
  show(lib, "Stocktake", 12, 54);
  const char* labels[] = {"Last In Unit Cost.", "Average Unit Cost.", "Quantity on Hand..",
                          "Value on Hand....."};
  for (int i = 0; i < 4; ++i) show(lib, std::string(labels[i]) + bar, 14 + i, 18);
  show(lib, "Progressive Change" + bar, 19, 18);
  show(lib, figure(0), 19, kCountColumn);
}

void showProduct(Library& lib, const Counted& c) {
  show(lib, textAt(c.record, acct::number), 9, 37);
  show(lib, textAt(c.record, acct::title), 10, 37);
  show(lib, figure(c.lastInCost), 14, kPreviousColumn);
  show(lib, figure(c.lastInCost), 14, kCountColumn);
  show(lib, figure(c.averageCost), 15, kPreviousColumn);
  show(lib, figure(c.onHandQuantity), 16, kPreviousColumn);
  show(lib, figure(c.onHandValue), 17, kPreviousColumn);
  for (int row = 15; row <= 17; ++row) show(lib, std::string(10, ' '), row, kCountColumn);
}

// ---- The count of one product ----------------------------------------------------

// A number answer of an R field; empty counts as 0.
double numberOf(const std::string& answer) {
  const std::string s = trimBoth(answer);
  return s.empty() ? 0 : std::stod(s);
}

enum class Count { Done, Again, EndPass };

// The unit cost chosen on the menu; Again when the user goes back to the
// quantity.
Count chooseUnitCost(Library& lib, Counted& c) {
  for (;;) {
    double cost = 0;
    switch (menu(lib, "*|*|Special|*|Last In|*|Average|*|Restart|*|", "Select Unit Cost")) {
      case 3: {
        const std::string answer = inputField(lib, "R99999Unit Cost", "");
        if (answer == "RESTART") continue;
        cost = numberOf(answer);
        break;
      }
      case 5: cost = c.lastInCost; break;
      case 7: cost = c.averageCost; break;
      case 9: return Count::Again;
      default: continue;
    }
    if (cost < 0) {
      showMessage(lib, "Negative Costs are not allowed");
      beep(lib);
      continue;
    }
    clearMessageRow(lib);
    c.unitCost = cost;
    show(lib, figure(cost), 14, kCountColumn);
    return Count::Done;
  }
}

Count countProduct(Library& lib, Counted& c) {
  for (;;) {
    const std::string answer =
        inputField(lib, "R99999Stocktake Quantity", numberText(c.onHandQuantity));
    if (answer == "RESTART") return Count::EndPass;
    c.countedQuantity = numberOf(answer);
    show(lib, figure(c.countedQuantity), 16, kCountColumn);
    if (chooseUnitCost(lib, c) == Count::Again) continue;
    c.countedValue = stocktake::countedValueOf(c.countedQuantity, c.unitCost);
    show(lib, figure(c.countedValue), 17, kCountColumn);
    return Count::Done;
  }
}

// ---- The pass over the range -----------------------------------------------------

// The products of the range in page order, counted one by one; the pass ends
// at the end of the range, at the first line of a later Book, or at Restart on
// a counted quantity.
void countRange(Stocktake& s) {
  ChainContext& ctx = s.ctx;
  Library& lib = s.lib;
  for (long n = ctx.rangeFirst; n <= ctx.pageLineCount && n <= ctx.rangeLast; ++n) {
    std::string line;
    if (readPageLine(lib, n, line) != StoreStatus::Okay || trimBoth(line).empty()) continue;
    if (pageline::endsScan(line)) return;
    const int book = smallAt(line, pageline::book);
    if (book == -1 || book > ctx.currentBook) return;
    if (book < ctx.currentBook) continue;
    // A new section closes the one before with its subtotal.
    const int section = smallAt(line, pageline::section);
    if (s.lastSection != 0 && section != s.lastSection)
      s.items.push_back({ReportItem::SectionTotal, 0, s.lastSection});
    s.lastSection = section;

    const double recno = uint2At(line, pageline::account);
    if (recno < 1) continue;
    const RecordRead read = readRecord(lib, "ACCOUNT", static_cast<long>(recno), 1);
    if (acct::isMissing(read)) continue;
    const std::string& rec = read.record();
    Counted c = stocktake::productFigures(static_cast<long>(recno), rec);
    showProduct(lib, c);
    if (countProduct(lib, c) == Count::EndPass) return;
    // An unchanged product is left off a report of the changes only.
    if (!c.changed() && s.onlyChanges) continue;
    s.progressiveChange += c.valueChange();
    show(lib, figure(s.progressiveChange), 19, kCountColumn);
    s.items.push_back({ReportItem::Line, s.counted.size(), 0});
    s.counted.push_back(std::move(c));
  }
}

// ---- The way out -----------------------------------------------------------------

std::string leave(Library& lib) {
  if (lib.ctx.outputChannelOpen) closeOutputChannel(lib);
  clearMessages(lib);
  printAt(lib, " Wait Please ", kHighlightColour * 100 + 2, 33);
  refreshScreen(lib);
  return chainTo(lib, "KEDAMENU");
}

// Nothing of the stocktake stays; then the failure mark of the SYSTEM record
// is set and stored.
std::string errorExit(Library& lib, Operation& op) {
  if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
  return leave(lib);
}

}  // namespace

std::string KEDASTKE(ChainContext& ctx, Library& lib) {
  Stocktake s(ctx, lib);
  showKeyBar(lib, "");
  switch (askYesRestartNo(lib, "Do you wish to print only the Stock Changes ?")) {
    case 1: s.onlyChanges = true; break;
    case 2: s.onlyChanges = false; break;
    default: return leave(lib);
  }
  clearMessages(lib);
  drawWindow(lib);
  s.today = textAt(ctx.systemRecord, sys::workingDate);
  countRange(s);

  clearMessages(lib);
  printAt(lib, " Storing Data ", 2, 33);
  refreshScreen(lib);
  {
    Operation op(lib, Operation::Stocktake);
    if (!stocktake::storeStocktake(s)) return errorExit(lib, op);
    if (!op.commit()) return storeFailure(lib, op);
  }
  if (!stocktake::printReport(s))
    showMessageAWhile(
        lib, "The Stocktake was stored but its report was not printed: the printer failed");
  return leave(lib);
}

}  // namespace keda
