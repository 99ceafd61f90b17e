// The main program's label bars of an open Book: the function keys of a
// labelled section by Book (the programs they start with their action codes),
// the bar of an unlabelled section, and the bars while a line is moved, a
// range is chosen or the posting accounts are assigned. The pages themselves
// (frame, tabs, lines, cursor, section keys) are the frame's Book browser.
#include "frame/base/text.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

bool labelEmpty(const ChainContext& ctx) {
  return trimRight(sectionLabel(ctx, ctx.currentBook, ctx.currentSection)).empty();
}

void bindProgram(KeyBinding& k, const char* label, const char* program, int actionCode) {
  std::string name = program;
  k = {label, [name, actionCode](Main& x) { startProgram(x, name, actionCode); }};
}

// The function keys of a labelled section, by Book.
KeyBar bookBar(const ChainContext& ctx) {
  KeyBar bar;
  auto& k = bar.keys;
  const int book = ctx.currentBook;
  const bool us = ctx.country == "US";
  const bool trader = book == kPurchases || book == kSales;
  if (trader) bindProgram(k[0], book == kPurchases ? "Purch" : "Sale", "KEDAINV1", 1);
  k[1] = {"Help", showHelp};
  if (us && (book == kPurchases || book == kLedger)) bindProgram(k[2], "Check", "KEDACSHJ", 4);
  if (book == kPurchases || book == kLedger) bindProgram(k[3], "Payment", "KEDACSHJ", 2);
  if (book == kSales || book == kLedger) bindProgram(k[4], "Receipt", "KEDACSHJ", 1);
  if (book == kInventory) {
    bindProgram(k[3], "Outward", "KEDATRNF", 1);
    bindProgram(k[4], "Inward", "KEDATRNF", 2);
  }
  k[5] = {"Move", moveOrPut};
  k[6] = {"Search", [](Main& x) { search(x, 0); }};
  k[7] = {"View", [](Main& x) { viewAccount(x); }};
  if (trader || book == kLedger) bindProgram(k[8], "Journal", "KEDACSHJ", 3);
  k[9] = {"Finish", returnToTitle};

  bar.hasShifted = true;
  auto& s = bar.shifted;
  if (trader) bindProgram(s[0], ".Return", "KEDAINV1", 2);
  s[1] = {"AddPage", addPage};
  s[2] = {"Insert", insertAccount};
  s[3] = {"Change", [](Main& x) { editAccount(x, 1); }};
  s[4] = {"Delete", [](Main& x) { editAccount(x, 2); }};
  s[5] = {"DelPage", delPage};
  s[6] = {"Label", labelSection};
  return bar;
}

}  // namespace

void Main::showLabelBar() { showPageBar(*this); }
void Main::showReportsPage() { drawReportsPage(*this); }
int Main::nextKey() { return readMainKey(*this); }

void showPageBar(Main& m) {
  const ChainContext& ctx = m.ctx;
  if (ctx.currentSection == kReportsSection) {
    showReportsBar(m);
  } else if (m.rangeState != 0) {
    showRangeBar(m);
  } else if (m.assigning && m.role >= 1) {
    showAssignmentBar(m);
  } else if (m.moving) {
    KeyBar bar;
    bar.keys[5] = {"Put", moveOrPut};
    showBar(m, std::move(bar), "Move the Cursor to the New Location & Press the Put Function Key");
  } else if (labelEmpty(ctx)) {
    // Nothing else can be done in a section until it has a label.
    KeyBar bar;
    bar.keys[1] = {"Help", showHelp};
    bar.keys[6] = {"Label", labelSection};
    bar.keys[9] = {"Finish", returnToTitle};
    showBar(m, std::move(bar), "Press Label to Start using this Section or Press Finish");
  } else {
    showBar(m, bookBar(ctx), "");
  }
}

}  // namespace keda::mainprog
