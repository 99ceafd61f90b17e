// The main program's start and its key loop. Each key is tested in a fixed
// order and every test that matches runs its handler: a typed character (search,
// in a Book), Enter (as F8, unless a line is being moved), "?" (Help, when the bar
// offers it), the function keys through the bar of the current screen, and the
// eight movement keys. A key that nothing takes beeps.
#include "programs/main/main.h"

#include <unistd.h>

#include "frame/base/text.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"

namespace keda {

namespace mainprog {

namespace {

std::string joinLabels(const std::array<KeyBinding, 10>& keys) {
  std::string out;
  for (const KeyBinding& k : keys) out += (k.label.empty() ? "*" : k.label) + "|";
  return out;
}

bool offered(int mask, int n) { return (mask & (1 << (10 - n))) != 0; }

// F1..F10 and the shifted keys: through the key codes and the masks of the bar.
void functionKey(Main& m) {
  for (int n = 1; n <= 10; ++n) {
    const int code = m.ctx.keyCodes[static_cast<size_t>(n)];
    const KeyBinding* b = nullptr;
    if (m.key == code && offered(m.ctx.keyMask, n)) b = &m.bar.keys[static_cast<size_t>(n - 1)];
    if (m.key == code + 25 && offered(m.ctx.shiftKeyMask, n))
      b = &m.bar.shifted[static_cast<size_t>(n - 1)];
    if (b && b->handler) {
      m.taken = true;
      // Copy: the handler may show another bar.
      Handler h = b->handler;
      h(m);
      return;
    }
  }
}

void movementKeys(Main& m) {
  for (int which = 1; which <= 8; ++which) {
    if (m.key != m.ctx.keyCodes[static_cast<size_t>(16 + which)]) continue;
    if (m.ctx.currentBook == 0) return;
    m.taken = true;
    if (m.ctx.currentSection == kReportsSection && m.reportsPageInReach())
      reportsPageKey(m);
    else
      movementKey(m, which);
    return;
  }
}

void dispatch(Main& m) {
  const int k = m.key;
  if (k >= 32 && k <= 126 && m.ctx.currentBook != 0 && m.ctx.currentSection != kReportsSection &&
      !m.done) {
    m.taken = true;
    search(m, k);
  }
  if (k == key::Enter && !m.moving && !m.done && offered(m.ctx.keyMask, 8) &&
      m.bar.keys[7].handler) {
    m.taken = true;
    Handler h = m.bar.keys[7].handler;
    h(m);
  }
  if (k == '?' && !m.done && m.bar.labels().find("|Help|") != std::string::npos) {
    m.taken = true;
    showHelp(m);
  }
  if (!m.done) functionKey(m);
  if (!m.done) movementKeys(m);
}

// The start of the program, every time it is chained to.
// The working memory still free, in bytes.
double freeMemory() {
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long size = sysconf(_SC_PAGESIZE);
  return pages > 0 && size > 0 ? static_cast<double>(pages) * static_cast<double>(size) : 0;
}

void start(Main& m) {
  ChainContext& ctx = m.ctx;
  // In the year 0 the separator gives way to the free memory, a check that the
  // installation has room to work.
  if (smallAt(ctx.systemRecord, sys::workingYear) == 0)
    printAt(m.lib, numberText(freeMemory()) + "<<<Free Memory", 3, 1);
  else
    printAt(m.lib, ctx.separatorLine, 3, 1);
  m.postingRoles = postingRolesFor(ctx);
  ctx.actionCode = 0;
  ctx.printFailed = kFalse;
  m.chainTarget = "KEDALOAD";
  m.rangeState = 0;
  m.taxNameUpper = upperCase(ctx.taxName);
  ctx.pageLineCountD = ctx.pageLineCount;
  ctx.lastPrompt.clear();
  redrawScreen(m);
}

}  // namespace

std::string KeyBar::labels() const { return joinLabels(keys); }
std::string KeyBar::shiftLabels() const { return hasShifted ? joinLabels(shifted) : ""; }

void showBar(Main& m, KeyBar bar, const std::string& prompt) {
  m.bar = std::move(bar);
  showKeyBar(m.lib, m.bar.labels(), m.bar.shiftLabels());
  showPrompt(m.lib, prompt);
}

int readMainKey(Main& m) {
  const int k = readKey(m.lib, -1);
  // A message on row 1 reported on the key before: with the next key it is over.
  clearMessageRow(m.lib);
  return k;
}

}  // namespace mainprog

std::string KEDAMAIN(ChainContext& ctx, Library& lib) {
  mainprog::Main m(ctx, lib);
  mainprog::start(m);
  while (!m.done) {
    refreshScreen(lib);
    m.key = mainprog::readMainKey(m);
    m.taken = false;
    mainprog::dispatch(m);
    if (!m.taken) beep(lib);
  }
  return m.next;
}

}  // namespace keda
