// Choosing the account of a form line: the Ledger or the Inventory Book laid
// open over the form, its pages, sections and search as in the main program,
// the account card of the line under the cursor, and Proceed on a line with an
// account, which starts the line entry. Restart goes back to the form.
#include "programs/invoicing/accounts.h"

#include <algorithm>
#include <array>

#include "frame/records/sections.h"

namespace keda::inv1 {

namespace {

constexpr const char* kPrompt = "Move Up or Down to the Required Line and Press Proceed";

// Back to the form with the cursor one line on.
void backToForm(Entry& e) {
  fillBox(e.lib, 4, 23, 1, 80);
  clearMessages(e.lib);
  drawForm(e);
  cursorDown(e);
}

// What a function key of the browser does; true when the browsing is over.
using BrowserAction = bool (*)(AccountBrowser&);

bool view(AccountBrowser& b) {
  viewCard(b);
  return false;
}

bool find(AccountBrowser& b) {
  browser::search(b, 0);
  return false;
}

// The account on the cursor line goes onto the form line: its line entry.
bool proceed(AccountBrowser& b) {
  const double recno = browser::currentAccount(b);
  if (recno <= 0) {
    showMessage(b.lib, browser::kNothingOnLine);
    beep(b.lib);
    return false;
  }
  if (b.ctx.displayClass == 1) b.lib.keyboardFlags.numLock = true;
  enterLine(b.entry, recno);
  return true;
}

bool restart(AccountBrowser& b) {
  backToForm(b.entry);
  return true;
}

struct BrowserKey {
  const char* label;
  BrowserAction act;
};

constexpr BrowserKey kOff{"*", nullptr};
constexpr std::array<BrowserKey, 10> kKeys = {{{"View", view},
                                               kOff,
                                               kOff,
                                               kOff,
                                               kOff,
                                               kOff,
                                               {"Search", find},
                                               {"Proceed", proceed},
                                               {"Restart", restart},
                                               kOff}};

// The offered function key the key code is, 1..10; 0 for any other key.
int functionKey(const ChainContext& ctx, int code) {
  for (int n = 1; n <= 10; ++n)
    if (code == ctx.keyCodes[static_cast<size_t>(n)] && (ctx.keyMask & (1 << (10 - n)))) return n;
  return 0;
}

}  // namespace

void AccountBrowser::showLabelBar() {
  std::string labels;
  for (const BrowserKey& k : kKeys) labels += std::string(k.label) + "|";
  showKeyBar(lib, labels);
  // The prompt stands at its own place on the prompt line.
  fillBox(lib, 2, 2, 1, 80);
  printAt(lib, kPrompt, 402, 13);
  ctx.lastPrompt = kPrompt;
}

void selectAccount(Entry& e) {
  ChainContext& ctx = e.ctx;
  Library& lib = e.lib;
  AccountBrowser b(e);
  // The Book opens on the first line of its section, not where the account of
  // the line before was picked.
  ctx.currentSection = std::clamp(ctx.currentSection, 1, kLastSection);
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  browser::drawBookFrame(b);
  browser::drawPage(b);
  // With the first display class the keyboard's Num Lock is off while the
  // Book is browsed, and on again for the figures of the line.
  if (ctx.displayClass == 1) lib.keyboardFlags.numLock = false;
  for (;;) {
    refreshScreen(lib);
    b.key = readKey(lib, -1);
    clearMessageRow(lib);  // a message stays until the next key
    const int k = b.key;
    if (const int n = functionKey(ctx, k)) {
      if (kKeys[static_cast<size_t>(n - 1)].act(b)) return;
    } else if (k == key::Enter) {
      if (proceed(b)) return;
    } else if (k >= 32 && k <= 126) {
      browser::search(b, k);  // a typed character starts a search for it
    } else if (const int which = browser::movementOf(b, k)) {
      browser::movementKey(b, which);
    } else {
      beep(lib);
    }
  }
}

}  // namespace keda::inv1
