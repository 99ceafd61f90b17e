// KEDAREAD's main line: the box that says what the program does, the section
// for new products, the price file read and checked, the import run as one
// operation, and the way back to the menu. What the import passed over - the
// malformed lines of the file, the products whose account has gone - is
// shown once the import is stored, so that the user can put it right.
#include "programs/priceimport/kedaread.h"

#include <optional>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/files.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/screen.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "frame/reports/report_frame.h"
#include "programs/priceimport/import.h"
#include "programs/priceimport/pricefile.h"

namespace keda {

namespace {

using priceimport::ImportEnd;

constexpr std::string_view kPriceFile = "PRICES.TXT";
constexpr int kBoxTop = 10, kBoxBottom = 20, kBoxLeft = 18, kBoxRight = 59;

void drawBox(Library& lib) {
  showKeyBar(lib, "");
  clearMessages(lib);
  fillBox(lib, 7 * 100 + kBoxTop, kBoxBottom, kBoxLeft, kBoxRight);
  drawFrame(lib, kBoxTop, kBoxBottom, kBoxLeft, kBoxRight, 0);
  printAt(lib, "UPDATE PRODUCTS FROM PRICE FILE ON DISK", 10 * 100 + 11, 20);
  printAt(lib, std::string(40, '\xc4'), 12, kBoxLeft + 1);
  const char* const text[] = {
      "This program will update the Inventory", "Book from a price list stored in the  ",
      "text file PRICES.TXT which must reside", "in the same directory as the database.",
      "Please refer to the manual addendum   ", "for the format of the text file.      "};
  for (int i = 0; i < 6; ++i) printAt(lib, text[i], 14 + i, 20);
}

void clearBoxText(Library& lib) {
  fillBox(lib, 7 * 100 + kBoxTop + 1, kBoxBottom - 1, kBoxLeft + 1, kBoxRight - 1);
}

// The section name for new products; nothing after Restart. A blank name
// would put the products into a section with no tab: it is asked again.
std::optional<std::string> askSectionName(Library& lib) {
  for (;;) {
    const std::string answer = inputField(lib, "A00010SECTION NAME FOR NEW ITEMS", "");
    if (answer == "RESTART") return std::nullopt;
    if (!trimBoth(answer).empty()) return trimBoth(answer);
    beep(lib);
  }
}

std::string back(Library& lib) {
  reports::MenuReturn how;
  how.swapMessage = reports::kReplaceOperatingDisk;
  return reports::returnToMenu(lib, how);
}

// The line numbers, as many as row 1 has room for.
std::string numberList(const std::vector<long>& numbers, size_t room) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    std::string next = (i ? "," : "") + numberText(static_cast<double>(numbers[i]));
    if (out.size() + next.size() + 4 > room && i + 1 < numbers.size()) return out + " ...";
    out += next;
  }
  return out;
}

// Tells what the stored import passed over and waits for a key.
void showPassedOver(Library& lib, const priceimport::Import& imp) {
  auto tell = [&](const std::string& head, const std::vector<long>& numbers,
                  const std::string& tail) {
    if (numbers.empty()) return;
    const size_t room = 80 - head.size() - tail.size();
    clearMessages(lib);
    showMessage(lib, head + numberList(numbers, room) + tail);
    printAt(lib, "Press any Key", 2, 34);
    beep(lib);
    readKey(lib, -1);
  };
  const std::vector<long> lines(imp.malformedLines.begin(), imp.malformedLines.end());
  tell("Error found at Line", lines, " of the input file");
  tell("Error updating account - Do a Rebuild", imp.missingAccounts, "");
  const std::vector<long> rounded(imp.roundedLines.begin(), imp.roundedLines.end());
  tell("Prices rounded to the cent at Line", rounded, " of the input file");
  clearMessages(lib);
}

// Nothing of the import stays; the failure mark is set on SYSTEM.
std::string storeFailed(Library& lib, Operation& op) {
  if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
  return back(lib);
}

// The Book cannot take the import whole: nothing of it stays, and the
// message on the screen says why.
std::string givenUp(Library& lib, Operation& op) {
  op.rollback();
  beep(lib);
  refreshScreen(lib);
  waitSeconds(lib, 2);
  return back(lib);
}

}  // namespace

std::string KEDAREAD(ChainContext& ctx, Library& lib) {
  drawBox(lib);
  const std::optional<std::string> name = askSectionName(lib);
  if (!name) return back(lib);

  priceimport::Import imp(ctx, lib);
  imp.name = *name;
  imp.sectionName = *name;
  bool needsLabel = false;
  imp.section = priceimport::findSection(ctx, *name, needsLabel);
  imp.labelPending = needsLabel;
  if (imp.section == 0) {
    showMessageAWhile(lib, "There are no blank sections available in which to put the new items");
    return back(lib);
  }
  if (!fileFound(lib, kPriceFile)) {
    showMessageAWhile(lib, "The Price File PRICES.TXT could not be found");
    return back(lib);
  }
  const std::optional<std::vector<std::string>> lines = readTextFile(lib, kPriceFile);
  if (!lines) {
    showMessageAWhile(lib, "The Price File PRICES.TXT could not be found");
    return back(lib);
  }
  const std::vector<priceimport::PriceEntry> entries = priceimport::readPriceFile(*lines);

  clearBoxText(lib);
  clearMessages(lib);
  printAt(lib, "Press ESC to interrupt the Transfer", 2, 22);
  refreshScreen(lib);

  Operation op(lib, Operation::PriceImport);
  if (!priceimport::prepareImport(imp)) return storeFailed(lib, op);
  switch (priceimport::importPrices(imp, entries)) {
    case ImportEnd::Finished:
    case ImportEnd::Interrupted: break;
    case ImportEnd::BookFull:
    case ImportEnd::Refused: return givenUp(lib, op);
    case ImportEnd::StoreFailed: return storeFailed(lib, op);
  }
  if (!priceimport::finishImport(imp)) return storeFailed(lib, op);
  if (!op.commit()) return storeFailure(lib, op);
  showPassedOver(lib, imp);
  return back(lib);
}

}  // namespace keda
