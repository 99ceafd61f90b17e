// The account card: the account on the cursor line shown in a box over the
// page with the figures that matter for its Book, and from there the list of
// its transactions - all of them, or only the outstanding items of an
// open-item account. While the card is up only its own keys work (O/Items,
// History, Clear, Enter as Clear); the page's keys wait until the card has
// been cleared. The list walks the account's chain from the first
// transaction; a chain that breaks off, loops, or wanders into another
// account's records sends the user back to the page with a warning.
//
// The card's keys stand in one table per state of the card, each key with its
// label and the step it takes on the card handed to it.
#include <array>
#include <cmath>

#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/browser/browser.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/pricescales.h"
#include "frame/records/sections.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"

namespace keda::browser {

namespace {

// The box of the card and the list area inside it.
constexpr int kBoxTop = 7, kBoxBottom = 21, kBoxLeft = 13, kBoxRight = 68;
constexpr int kListTop = 10, kListBottom = 20, kListLeft = 14, kListRight = 67;
constexpr int kFigures = 20;  // column of the figure lines
constexpr int kTitleColour = 10;

const char kSingleLine = static_cast<char>(196);
const char kDoubleLine = static_cast<char>(205);

struct CardState;

// The card's working values.
struct Card {
  explicit Card(Browser& browser) : b(browser) {}
  Browser& b;
  std::string account;
  double recno = 0;
  int book = 0;
  bool openItems = false;  // list mode: outstanding items only
  int row = kListTop;      // next list row
  bool closed = false;
  const CardState* state = nullptr;  // the keys the card offers now
};

std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

bool isTrader(int book) { return book == kPurchases || book == kSales; }

bool figuresHidden(const Card& c) { return c.book == kLedger && !c.b.ctx.supervisorMode; }

// ---- The card ----------------------------------------------------------------

void traderLine(Library& lib, int row, const std::string& caption, double value) {
  printAt(lib, "    " + caption + formatNumber(value, 14, 2), row, kFigures);
}

void drawTraderFigures(const Card& c) {
  Library& lib = c.b.lib;
  const ChainContext& ctx = c.b.ctx;
  const std::string& a = c.account;
  if (c.book == kSales && !cashSalesSection(ctx, c.book, ctx.currentSection))
    printAt(lib, priceScaleName(ctx.country, smallAt(a, trader::priceScale)), 10, 57);
  const Field address[] = {trader::address1, trader::address2, trader::address3, trader::address4};
  for (int i = 0; i < 4; ++i) printAt(lib, "    " + textAt(a, address[i]), 10 + i, kFigures);

  const bool weekly = agesWeekly(ctx, c.book);
  const char* const ages[] = {weekly ? " 7" : "30", weekly ? "14" : "60", weekly ? "21" : "90"};
  double total = amountAt(a, trader::nextPeriodBalance(c.book));
  traderLine(lib, 14, "Next Period.....", total);
  for (int b = 0; b <= 3; ++b) {
    const double v = amountAt(a, trader::ageBucket(b));
    traderLine(lib, 15 + b,
               b == 0 ? "Current Balance." : std::string(ages[b - 1]) + " Day Balance..", v);
    total += v;
  }
  printAt(lib, repeat(kSingleLine, 13), 19, kFigures + 21);
  traderLine(lib, 20, "Total Due.......", total);

  if (c.book != kSales) return;
  const double limit = amountAt(a, trader::creditLimit);
  printAt(lib, "Credit Left", 19, 56);
  printAt(lib, std::fabs(limit) < kCent ? "   No Limit" : formatNumber(limit - total, 11, 2), 20,
          56);
}

void drawLedgerFigures(const Card& c) {
  Library& lib = c.b.lib;
  if (figuresHidden(c)) {
    printAt(lib, "THE INFORMATION IS", 11, 32);
    printAt(lib, "PASSWORD PROTECTED", 12, 32);
    return;
  }
  const std::string& a = c.account;
  auto v = [&](Field f) { return formatNumber(amountAt(a, f), 12, 2); };
  auto diff = [&](Field f, Field g) {
    return formatNumber(amountAt(a, f) - amountAt(a, g), 12, 2);
  };
  printAt(lib, "           This Year  This Month  Next Month", 11, kFigures);
  printAt(lib, "Budget.." + v(ledger::budgetThisYear) + v(ledger::budgetThisMonth), 12, kFigures);
  printAt(lib,
          "Actual.." + v(ledger::actualThisYear) + v(ledger::actualThisMonth) +
              v(ledger::actualNextMonth),
          13, kFigures);
  printAt(lib, repeat(' ', 9) + repeat(kSingleLine, 11) + " " + repeat(kSingleLine, 11), 14,
          kFigures);
  printAt(lib,
          "Variance" + diff(ledger::budgetThisYear, ledger::actualThisYear) +
              diff(ledger::budgetThisMonth, ledger::actualThisMonth),
          15, kFigures);
}

// The month `back` months before `month` (1..12), January following December
// backwards; blanks for a month that is not one.
std::string monthBefore(const ChainContext& ctx, int month, int back) {
  if (month < 1 || month > 12) return "   ";
  const int m = (month - 1 - back + 24) % 12;
  return ctx.monthNames.substr(static_cast<size_t>(3 * m), 3);
}

void drawProductFigures(const Card& c) {
  Library& lib = c.b.lib;
  const ChainContext& ctx = c.b.ctx;
  const std::string& a = c.account;
  printAt(lib, "Value  on Hand.." + formatNumber(amountAt(a, product::valueOnHand), 14, 2), 10,
          kFigures);
  printAt(lib, "Quant. on Hand.." + formatNumber(amountAt(a, product::quantityOnHand), 14, 2), 11,
          kFigures);
  printAt(lib, "Lead Time (days)" + formatNumber(smallAt(a, product::leadTime), 14, 0), 12,
          kFigures);

  std::string names = "Prices..Cost...";
  std::string prices = formatNumber(amountAt(a, product::costPrice), 12, 2);
  for (int scale = 1; scale <= 3; ++scale) {
    std::string name = trimRight(priceScaleName(ctx.country, scale));
    names += name + repeat('.', 10 - static_cast<int>(name.size()));
    prices += formatNumber(amountAt(a, product::price(scale)), 9, 2);
  }
  printAt(lib, names, 14, kFigures);
  printAt(lib, prices, 15, kFigures);

  // The turnover months count back from the month the Inventory Book stands at.
  const int month =
      decodeSmall(textAt(ctx.bookRecords[kInventory], book::monthUpToDate).substr(1, 1));
  printAt(lib,
          "Turnover.........." + monthBefore(ctx, month, 0) + "......" +
              monthBefore(ctx, month, 1) + "......" + monthBefore(ctx, month, 2),
          17, kFigures);
  printAt(lib,
          formatNumber(int2At(a, product::soldThisMonth), 21, 0) +
              formatNumber(int2At(a, product::soldLastMonth), 9, 0) +
              formatNumber(int2At(a, product::soldMonthBefore), 9, 0),
          18, kFigures);
}

void drawCard(const Card& c) {
  Library& lib = c.b.lib;
  static const char* const words[] = {"",         "Supplier", "Customer",
                                      "Account.", "Part No.", "Job No.."};
  fillBox(lib, kBoxTop, kBoxBottom, kBoxLeft, kBoxRight);
  drawFrame(lib, kBoxTop, kBoxBottom, kBoxLeft, kBoxRight, 1);
  const std::string word = c.book >= 1 && c.book <= 5 ? words[c.book] : "";
  printAt(lib,
          word + "....." + textAt(c.account, acct::number) + " " + textAt(c.account, acct::title),
          kTitleColour * 100 + 8, 15);
  printAt(lib, repeat(kDoubleLine, 54), 9, 14);
  if (isTrader(c.book)) drawTraderFigures(c);
  if (c.book == kLedger) drawLedgerFigures(c);
  if (c.book == kInventory) drawProductFigures(c);
}

// ---- The transaction list ------------------------------------------------------

// One line of the list: its text after the date, the amount shown, and the
// title of the account the goods went to ("" = none).
struct ListLine {
  std::string text;
  double amount = 0;
  std::string regarding;
};

// A sale of goods for another account: the invoice names that account in
// its positions 35-36; the account's record names this one in its last two
// characters and holds the invoice's amount at position 54.
constexpr Field kRegardingAccount{251, 2};
constexpr Field kRegardingAmount{54, 5};

std::string regardingTitle(const Card& c, const std::string& t) {
  const double other = uint2At(t, trans::goodsOut::customer);
  if (other <= 0) return "";
  const RecordRead read = readRecord(c.b.lib, "ACCOUNT", static_cast<long>(other), 1, 1);
  if (!read.ok()) return "";
  const std::string& rec = read.record();
  if (rec.size() < static_cast<size_t>(acct::kTraderLength)) return "";
  if (textAt(rec, kRegardingAccount) != encodeUInt2(c.recno)) return "";
  if (textAt(rec, kRegardingAmount) != textAt(t, trans::amount)) return "";
  return textAt(rec, acct::title);
}

void settlementLine(const std::string& t, const std::string& ref, ListLine& l) {
  const double a = l.amount;
  double s = 1;
  if (a > 0) {
    l.text = "Pay." + ref;
  } else {
    l.text = "Rec." + ref;
    s = -1;
  }
  const double d = amountAt(t, trans::settlement::discount);
  if (d != 0)
    l.text += "..." + formatNumber((a + d) * s, 10, 2) + " -" + formatNumber(s * d, 10, 2) + " =";
}

void openItemLine(const Card& c, const std::string& t, const std::string& ref, ListLine& l) {
  const double a = l.amount;
  const bool credit = (c.book == kSales && a < 0) || (c.book == kPurchases && a > 0);
  const double s = credit ? -1 : 1;
  l.text = (credit ? "C/n." : "Inv.") + ref;
  const double paid = amountAt(t, trans::openItem::paid);
  if (paid != 0) {
    l.text += "..." + formatNumber(s * a, 10, 2) + " -" + formatNumber(s * paid, 10, 2) + " =";
    l.amount = a - paid;
  }
  if (c.book == kSales) l.regarding = regardingTitle(c, t);
}

ListLine describe(const Card& c, const std::string& t, int kind) {
  const std::string ref = unpackReference(textAt(t, trans::reference));
  ListLine l;
  l.amount = amountAt(t, trans::amount);
  switch (kind) {
    case trans::kCashEntry:
      l.text = "Ref." + ref + " " + textAt(t, trans::cash::description);
      break;
    case trans::kSettlement: settlementLine(t, ref, l); break;
    case trans::kJournal:
      l.text = "Jnl." + ref;
      if (c.book == kLedger) l.text += " " + textAt(t, trans::cash::description);
      break;
    case trans::kOpenItem: openItemLine(c, t, ref, l); break;
    case trans::kGoodsIn:
      l.text = "Ref." + ref + " Goods in " + textAt(t, trans::goodsIn::text);
      l.amount = std::fabs(amountAt(t, trans::goodsIn::quantity));
      break;
    case trans::kGoodsOut:
      l.text = "Ref." + ref + " Goods out";
      l.amount = std::fabs(amountAt(t, trans::goodsOut::quantity));
      break;
    default: l.text = "Ref." + ref; break;
  }
  return l;
}

// The list is full: let the user read it, then start it again at the top.
void pauseList(Card& c) {
  Library& lib = c.b.lib;
  fillBox(lib, 2, 2, 1, 80);
  printAt(lib, "Press any key to continue", 2, 27);
  c.b.key = c.b.nextKey();
  clearMessages(lib);
  fillBox(lib, kListTop, kListBottom, kListLeft, kListRight);
  c.row = kListTop;
}

void showTransaction(Card& c, const std::string& t, int kind) {
  if (!c.openItems && kind == trans::kOpenItem && trans::isRemainder(t)) return;
  if (c.openItems && kind != trans::kOpenItem) return;
  const ListLine l = describe(c, t, kind);
  if (c.openItems && std::fabs(l.amount) <= kCent) return;

  // Sales leaves the list's last row free for the account the goods went to.
  const int lastRow = c.book == kSales ? kListBottom - 1 : kListBottom;
  if (c.row > lastRow) pauseList(c);
  Library& lib = c.b.lib;
  const bool trader = isTrader(c.book);
  const int width = trader ? 37 : 34;
  std::string text = l.text;
  if (static_cast<int>(text.size()) < width)
    text += repeat('.', width - static_cast<int>(text.size()));
  const std::string date = formatDate(c.b.ctx, textAt(t, trans::date)).substr(0, 6);
  printAt(lib,
          date + " " + fitText(text, static_cast<size_t>(width)) +
              formatNumber(l.amount, trader ? 10 : 13, 2),
          c.row++, kListLeft);
  if (!l.regarding.empty()) printAt(lib, "Re: " + l.regarding, c.row++, 32);
}

void showCardBar(Card& c);

// Back to the page: the card is gone and the page's keys work again.
void clearCard(Card& c) {
  c.closed = true;
  redrawBook(c.b);
}

// The chain cannot be trusted: back to the page with a warning.
void transactionsMissing(Card& c) {
  clearCard(c);
  showMessage(c.b.lib, "Transactions may be missing ... Please print a History");
}

void listTransactions(Card& c, bool openItems) {
  fillBox(c.b.lib, kListTop, kListBottom, kListLeft, kListRight);
  c.openItems = openItems;
  c.row = kListTop;
  const ChainWalk walk = walkChain(c.b.lib, c.account, c.recno, [&c](long, const std::string& t) {
    const int kind = trans::kind(t);
    if (kind < 1) return false;
    showTransaction(c, t, kind);
    return true;
  });
  if (walk == ChainWalk::Complete)
    showCardBar(c);
  else
    transactionsMissing(c);
}

// ---- Keys ------------------------------------------------------------------------

void showOpenItems(Card& c) { listTransactions(c, true); }
void showHistory(Card& c) { listTransactions(c, false); }

// A key of the card: its label ("*" = not offered) and the step it takes on
// the card.
struct CardKey {
  const char* label;
  void (*step)(Card&);
};

// The keys of one state of the card, F1..F10, and the prompt shown with them.
struct CardState {
  std::array<CardKey, 10> keys;
  const char* prompt;
};

constexpr CardKey kOff{"*", nullptr};
constexpr CardKey kClear{"Clear", clearCard};
constexpr CardKey kHistory{"History", showHistory};
constexpr CardKey kOpenItems{"O/Items", showOpenItems};

// No transactions, or a Ledger account without the Supervisor's password.
constexpr CardState kNoHistory{{kOff, kOff, kOff, kOff, kOff, kOff, kOff, kClear, kOff, kOff},
                               "Press the CLEAR Function key or RETURN"};
constexpr CardState kWithHistory{{kOff, kOff, kOff, kOff, kOff, kOff, kHistory, kClear, kOff, kOff},
                                 "Select to View the Transaction HISTORY or CLEAR"};
// An open-item trader: its outstanding items too.
constexpr CardState kWithOpenItems{
    {kOff, kOff, kOff, kOff, kOff, kOpenItems, kHistory, kClear, kOff, kOff},
    "Select to View the Transaction HISTORY or CLEAR"};

void showCardBar(Card& c) {
  const bool history = uint2At(c.account, acct::firstTransaction) != 0 && !figuresHidden(c);
  const bool openItems = isTrader(c.book) && flagAt(c.account, trader::openItem);
  c.state = !history ? &kNoHistory : openItems ? &kWithOpenItems : &kWithHistory;
  std::string labels;
  for (const CardKey& k : c.state->keys) labels += std::string(k.label) + "|";
  showKeyBar(c.b.lib, labels);
  showPrompt(c.b.lib, c.state->prompt);
}

// The card's key for the key just read: an offered function key, or Enter as
// Clear.
const CardKey* boundKey(const Card& c) {
  const Browser& b = c.b;
  const std::array<CardKey, 10>& keys = c.state->keys;
  if (b.key == key::Enter) return (b.ctx.keyMask & (1 << 2)) ? &keys[7] : nullptr;
  for (int n = 1; n <= 10; ++n)
    if (b.key == b.ctx.keyCodes[static_cast<size_t>(n)] && (b.ctx.keyMask & (1 << (10 - n))))
      return &keys[static_cast<size_t>(n - 1)];
  return nullptr;
}

void cardKeys(Card& c) {
  Browser& b = c.b;
  while (!c.closed) {
    refreshScreen(b.lib);
    b.key = b.nextKey();
    const CardKey* k = boundKey(c);
    if (k && k->step)
      k->step(c);
    else
      beep(b.lib);
  }
}

}  // namespace

void viewAccount(Browser& b) {
  Card c(b);
  c.recno = currentAccount(b);
  if (c.recno == 0) return;
  const RecordRead read = readRecord(b.lib, "ACCOUNT", static_cast<long>(c.recno), 1, 1);
  if (acct::isMissing(read)) return;
  c.account = read.record();
  c.book = b.ctx.currentBook;
  // The key loop goes on testing the key that opened the card: the keys read
  // on the card must not be taken for it (F8 clearing the card would open it
  // again).
  const int opening = b.key;
  drawCard(c);
  showCardBar(c);
  cardKeys(c);
  b.key = opening;
}

}  // namespace keda::browser
