// The invoice form: its screen (the customer and the document's header, three
// pages of eight lines, the totals), the editor's keys over the form's lines,
// inserting and deleting lines, text lines, the help window, and the running
// totals that follow every line put on or taken off the form.
//
// The totals only show the user where the document stands; invoice processing
// adds the lines up again for itself.
#include <algorithm>
#include <array>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/records/account.h"
#include "frame/records/field.h"
#include "programs/invoicing/document.h"
#include "programs/invoicing/kedainv1.h"

namespace keda::inv1 {

namespace {

constexpr int kFirstLineRow = 12;  // screen row of the first line of a page
constexpr int kLastPage = 2;
const std::string kBar = "\xb3";
constexpr int kTaxNameRoom = 10;  // columns 57-66, between the tax column's lines
const char kDouble = static_cast<char>(205);

std::string& lineText(Entry& e, int line) { return e.ctx.invoiceLines[static_cast<size_t>(line)]; }
double& value(Entry& e, int line, int column) { return invoice::value(e.ctx, line, column); }

// A double rule across the form with its junctions.
void rule(Library& lib, int row, const std::array<char, 4>& junctions) {
  std::string r(76, kDouble);
  const int at[] = {34, 43, 56, 67};
  for (int i = 0; i < 4; ++i) r[static_cast<size_t>(at[i] - 3)] = junctions[static_cast<size_t>(i)];
  printAt(lib, r, row, 3);
}

// Rows 6 to 8: the customer (or, on a cash sale, the kind of sale above the
// account's name) beside the order number and delivery instructions, and the
// document's word, number and date on the right.
void drawHeader(Entry& e) {
  Library& lib = e.lib;
  const std::string& c = e.customerRecord;
  const std::string name = textAt(c, acct::title) + "  ";
  const std::string left =
      e.cashSale ? "C A S H   " + e.cashWord + std::string(9, ' ') + std::string(30, ' ') + name
                 : name + textAt(c, trader::address1) + textAt(c, trader::address2);
  for (int i = 0; i < 3; ++i) {
    printAt(lib, fitText(left.substr(static_cast<size_t>(30 * i)), 30), 6 + i, 4);
    printAt(lib, kBar, 6 + i, 34);
    printAt(lib, kBar, 6 + i, 67);
  }
  printAt(lib, "Order No." + fitText(e.orderNumber, 8), 6, 35);
  printAt(lib, fitText(e.deliveryLine1, 24), 7, 35);
  printAt(lib, fitText(e.deliveryLine2, 24), 8, 35);
  printAt(lib, e.documentWord, 6, 68);
  printAt(lib, "No." + fitText(e.documentNumber, 6), 7, 68);
  printAt(lib, fitText(e.documentDateText, 9), 8, 68);
}

void drawHeadings(Entry& e) {
  Library& lib = e.lib;
  printAt(lib, "Title", 10, 15);
  printAt(lib, "Quantity", 10, 35);
  if (e.sales()) {
    printAt(lib, "Price per ", 10, 46);
    // The tax's name stands between the column lines at 56 and 67: from
    // column 60 when it fits there ("VAT", "GST"), else moved left so that it
    // ends at column 66 ("Sales Tax"); what still does not fit is cut.
    const std::string name = e.ctx.taxName.substr(0, kTaxNameRoom);
    printAt(lib, name, 10, std::min(60, 67 - static_cast<int>(name.size())));
  } else {
    printAt(lib, "Measure", 10, 47);
  }
  printAt(lib, "Amount", 10, 71);
}

void drawLine(Entry& e, int formRow) {
  Library& lib = e.lib;
  const int line = 8 * e.formPage + formRow;
  const int row = kFirstLineRow + formRow - 1;
  const std::string& text = lineText(e, line);
  if (text.empty()) return;
  printAt(lib, textAt(text, invoice::line::description), row, 4);
  const int type = invoice::lineType(text);
  if (type == invoice::line::kTextType) return;
  if (type == invoice::line::kInventoryType) {
    printAt(lib, formatNumber(value(e, line, invoice::quantity), 8, 2), row, 35);
    if (e.sales()) printAt(lib, formatNumber(value(e, line, invoice::unitPrice), 8, 2), row, 47);
  }
  if (e.sales()) printAt(lib, formatNumber(value(e, line, invoice::lineTax), 9, 2), row, 57);
  printAt(lib, formatNumber(value(e, line, invoice::lineTotal), 10, 2), row, 68);
}

// ---- The editor's keys -------------------------------------------------------------

void cursorUp(Entry& e) {
  if (e.formRow > 1) {
    --e.formRow;
  } else if (e.formPage > 0) {
    --e.formPage;
    e.formRow = 8;
    drawForm(e);
  } else {
    beep(e.lib);
  }
}

void nextPage(Entry& e) {
  if (e.formPage == kLastPage) {
    beep(e.lib);
    e.formRow = 8;
    return;
  }
  ++e.formPage;
  e.formRow = 1;
  drawForm(e);
}

void previousPage(Entry& e) {
  if (e.formPage == 0) {
    beep(e.lib);
    e.formRow = 1;
    return;
  }
  --e.formPage;
  e.formRow = 8;
  drawForm(e);
}

void firstLine(Entry& e) {
  const bool turn = e.formPage != 0;
  e.formPage = 0;
  e.formRow = 1;
  if (turn) drawForm(e);
}

// An empty line at the cursor: the lines below move down into the first empty
// line after it.
void insertLine(Entry& e) {
  const int at = e.cursorLine();
  int empty = at + 1;
  while (empty <= invoice::kLines && !lineText(e, empty).empty()) ++empty;
  if (empty > invoice::kLines) {
    showMessage(e.lib, "The Invoice Form is full below this point");
    return;
  }
  for (int i = empty; i > at; --i) {
    lineText(e, i) = lineText(e, i - 1);
    for (int c = 0; c < invoice::kColumns; ++c) value(e, i, c) = value(e, i - 1, c);
  }
  lineText(e, at).clear();
  for (int c = 0; c < invoice::kColumns; ++c) value(e, at, c) = 0;
  drawForm(e);
}

void textLine(Entry& e) {
  const std::string text = inputField(e.lib, "A00030Text to be Printed", "");
  if (text == "RESTART") return;
  const int line = e.cursorLine();
  deleteLine(e, line);
  lineText(e, line) = invoice::line::kTextLine + fitText(text, 30);
  drawForm(e);
  cursorDown(e);
}

void chooseLedger(Entry& e) {
  ChainContext& ctx = e.ctx;
  ctx.currentBook = kLedger;
  ctx.currentSection = e.sales() ? 1 : 3;
  selectAccount(e);
}

void chooseProduct(Entry& e) {
  e.ctx.currentBook = kInventory;
  selectAccount(e);
}

void help(Entry& e) {
  showInvoiceHelp(e);
  drawForm(e);
}

// Cancel: the whole document is given up once the user confirms it.
bool cancelDocument(Entry& e) {
  return askYesRestartNo(
             e.lib, "Are you sure you wish to Cancel the Complete " + e.documentWord + " ?") == 1;
}

bool process(Entry& e) {
  processDocument(e);
  return true;
}

// What a key of the editor does; true when the editor is to be left.
using KeyAction = bool (*)(Entry&);
template <void (*step)(Entry&)>
bool stay(Entry& e) {
  step(e);
  return false;
}

// The editor's function keys: each label beside what it does.
struct FormKey {
  const char* label;
  KeyAction act;
};

std::array<FormKey, 10> formKeys(const Entry& e) {
  const FormKey off{"*", nullptr};
  return {off,
          {"Help", stay<help>},
          off,
          off,
          off,
          e.printMode && e.sales() ? FormKey{"Text", stay<textLine>} : off,
          {"Ledger", stay<chooseLedger>},
          {"Inv'try", stay<chooseProduct>},
          {"Cancel", cancelDocument},
          {"Process", process}};
}

void deleteCursorLine(Entry& e) { deleteLine(e, e.cursorLine()); }

// The movement and line keys, by the answer the menu gives for them.
struct MoveKey {
  int answer;
  void (*act)(Entry&);
};
constexpr MoveKey kMoveKeys[] = {
    {11, cursorUp},  {12, cursorDown}, {13, nextPage},         {14, previousPage},
    {15, firstLine}, {19, insertLine}, {20, deleteCursorLine},
};

void markCursor(Entry& e, bool on) {
  const int row = 11 + e.formRow;
  printAt(e.lib, on ? e.ctx.rowMarkLeft : " ", on ? -row : row, 2);
  printAt(e.lib, on ? e.ctx.rowMarkRight : " ", on ? -row : row, 79);
}

}  // namespace

void drawStatusLine(Entry& e) {
  if (!e.sales() || !e.statusShown) return;
  printAt(e.lib, fitText(e.taxStatusLabel + " - " + e.priceScaleName, 34), 21, 4);
  const bool noLimit = e.creditText == "NO CREDIT LIMIT";
  printAt(e.lib, e.creditText, noLimit ? -21 : 21, 38);
}

void drawForm(Entry& e) {
  Library& lib = e.lib;
  fillBox(lib, 6, 21, 3, 78);
  drawFrame(lib, 5, 22, 1, 80, 1);
  drawHeader(e);
  const char cross = static_cast<char>(216), down = static_cast<char>(209),
             up = static_cast<char>(207);
  rule(lib, 9, {cross, down, down, cross});
  rule(lib, 11, {cross, cross, cross, cross});
  rule(lib, 20, {up, up, cross, cross});
  drawHeadings(e);
  for (int row : {10, 12, 13, 14, 15, 16, 17, 18, 19})
    for (int col : {34, 43, 56, 67}) printAt(lib, kBar, row, col);
  for (int r = 1; r <= invoice::kLinesPerPage; ++r) drawLine(e, r);
  drawStatusLine(e);
  printAt(lib, kBar, 21, 56);
  printAt(lib, kBar, 21, 67);
  if (e.sales()) printAt(lib, formatNumber(e.formTax, 9, 2), 21, 57);
  printAt(lib, formatNumber(e.formTotal, 10, 2), 21, 68);
}

void cursorDown(Entry& e) {
  if (e.formRow < 8) {
    ++e.formRow;
  } else if (e.formPage < kLastPage) {
    ++e.formPage;
    e.formRow = 1;
    drawForm(e);
  } else {
    beep(e.lib);
  }
}

void deleteLine(Entry& e, int line) {
  e.formDiscount -= value(e, line, invoice::discountAmount);
  e.formTax -= value(e, line, invoice::lineTax);
  e.formTotal -= value(e, line, invoice::lineTotal);
  for (int c = 0; c < invoice::kColumns; ++c) value(e, line, c) = 0;
  lineText(e, line).clear();
  drawForm(e);
}

void storeCompletedLine(Entry& e, int line, const std::string& text,
                        const std::array<double, 8>& values) {
  if (!lineText(e, line).empty()) {
    e.formDiscount -= value(e, line, invoice::discountAmount);
    e.formTax -= value(e, line, invoice::lineTax);
    e.formTotal -= value(e, line, invoice::lineTotal);
  }
  e.formDiscount += values[invoice::discountAmount];
  e.formTax += values[invoice::lineTax];
  e.formTotal += values[invoice::lineTotal];
  lineText(e, line) = text;
  for (int c = 0; c < invoice::kColumns; ++c) value(e, line, c) = values[static_cast<size_t>(c)];
  cursorDown(e);
  drawForm(e);
}

void showInvoiceHelp(Entry& e) {
  Library& lib = e.lib;
  fillBox(lib, 7, 21, 18, 63);
  drawFrame(lib, 7, 21, 18, 63, 0);
  showKeyBar(lib, "*|*|*|*|*|*|*|*|*|*|");
  showHelpFile(lib, "INVOICE", 7, false, "Press any Key to Clear");
  clearMessages(lib);
}

void formEditor(Entry& e) {
  Library& lib = e.lib;
  drawForm(e);
  for (;;) {
    const std::array<FormKey, 10> keys = formKeys(e);
    std::string labels;
    for (const FormKey& k : keys) labels += std::string(k.label) + "|";
    markCursor(e, true);
    const int k =
        menu(lib, labels, "~Move Up or Down to the required line and Select a Function Key");
    markCursor(e, false);
    clearMessageRow(lib);
    if (k >= 1 && k <= 10) {
      const FormKey& f = keys[static_cast<size_t>(k - 1)];
      if (f.act && f.act(e)) return;
      continue;
    }
    for (const MoveKey& m : kMoveKeys)
      if (m.answer == k) m.act(e);
  }
}

}  // namespace keda::inv1
