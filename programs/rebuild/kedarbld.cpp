// KEDARBLD: the rebuild screen - a box with the progress, the summary of what
// was mended, a key, and back to the Books.
#include "programs/rebuild/kedarbld.h"

#include <string>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/screen.h"
#include "frame/records/updates.h"
#include "programs/rebuild/newperiod.h"
#include "programs/rebuild/rebuild.h"

namespace keda {

namespace {

constexpr int kHighlight = 1000;  // colour 10
constexpr int kTop = 8, kBottom = 16, kLeft = 10, kRight = 70;

void drawBox(Library& lib) {
  clearMessages(lib);
  showKeyBar(lib, "*|*|*|*|*|*|*|*|*|*|");
  // The box stands alone on the screen: the utilities menu it is started
  // from is taller than the box and the Book icons wider.
  fillBox(lib, 4, 23, 1, 80);
  drawFrame(lib, kTop, kBottom, kLeft, kRight, 0);
  printAt(lib, "REBUILDING THE BOOKS", kHighlight + kTop + 1, 30);
}

std::string count(long n, const char* one, const char* many) {
  return trimBoth(numberText(static_cast<double>(n))) + " " + (n == 1 ? one : many);
}

void waitAndLeave(Library& lib) {
  printAt(lib, "Press any Key to return to the Books", 2, 22);
  readKey(lib, -1);
  clearMessages(lib);
  printAt(lib, " Wait Please ", kHighlight + 2, 33);
  refreshScreen(lib);
}

void showSummary(Library& lib, const RebuildSummary& s) {
  fillBox(lib, kTop + 2, kBottom - 1, kLeft + 1, kRight - 1);
  printAt(lib,
          "Books rebuilt: " + count(s.chains, "chain", "chains") + ", " +
              count(s.mapEntries, "map entry", "map entries") + " mended",
          kHighlight + 11, 13);
  printAt(lib,
          count(s.pageEntries, "page entry", "page entries") + ", " +
              count(s.positionCodes, "place", "places") + ", " +
              count(s.counters + s.extents + (s.updateCleared ? 1 : 0), "count", "counts") +
              " set right",
          12, 13);
  if (s.pageLines > 0)
    printAt(lib, count(s.pageLines, "page line", "page lines") + " put back in order", 13, 13);
  // What the rebuild cannot mend is said, not passed over.
  if (s.unbalanced > 0)
    printAt(lib,
            count(s.unbalanced, "account's", "accounts'") + " transactions do not add up to " +
                (s.unbalanced == 1 ? "its" : "their") + " balance",
            kHighlight + 14, 13);
  else if (s.mended() == 0)
    printAt(lib, "The Books were sound: nothing was changed.", 14, 13);
}

}  // namespace

std::string KEDARBLD(ChainContext& ctx, Library& lib) {
  if (ctx.actionCode == 4) return newPeriod(lib);

  drawBox(lib);
  printAt(lib, kRebuilding, kHighlight + 2, 27);
  refreshScreen(lib);
  RebuildSummary summary;
  {
    Operation op(lib, Operation::Rebuild);
    if (!rebuildBooks(lib, summary)) {
      if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
      drawBox(lib);
      printAt(lib, "The Books could not be rebuilt: nothing was changed.", kHighlight + 12, 13);
      waitAndLeave(lib);
      return chainTo(lib, "KEDAMENU");
    }
    if (!op.commit()) return storeFailure(lib, op);
  }
  clearMessages(lib);
  showSummary(lib, summary);
  waitAndLeave(lib);
  return chainTo(lib, "KEDAMENU");
}

}  // namespace keda
