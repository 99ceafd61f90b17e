// The account card of invoice entry: what the user needs to know of a Ledger
// account or a product before putting it on a form line - a Ledger account's
// budget and actual figures, a product's stock, cost, selling prices and
// turnover - and, on request, its history of cash entries, journal lines and
// goods in and out. Any key but History clears the card.
#include <string>

#include "frame/base/text.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "programs/invoicing/accounts.h"

namespace keda::inv1 {

namespace {

constexpr int kTop = 7, kBottom = 20, kLeft = 14, kRight = 67;
constexpr int kListTop = 10, kListBottom = 19;
constexpr int kTextColumn = 20;

const char kSingleLine = static_cast<char>(196);
const char kDoubleLine = static_cast<char>(205);

std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

struct Card {
  Card(AccountBrowser& browser, double n, std::string a)
      : b(browser), lib(browser.lib), ctx(browser.ctx), recno(n), account(std::move(a)) {}
  AccountBrowser& b;
  Library& lib;
  ChainContext& ctx;
  double recno;
  std::string account;
  int book = 0;
  int row = kListTop;
};

// A text row of the card; short texts of a product stand four columns in.
void cardRow(Card& c, int row, const std::string& text) {
  const bool indent = text.size() <= 36 && c.book != kLedger;
  printAt(c.lib, (indent ? "    " : "") + text, row, kTextColumn);
}

void drawLedgerFigures(Card& c) {
  const std::string& a = c.account;
  auto v = [&](Field f) { return formatNumber(amountAt(a, f), 12, 2); };
  auto diff = [&](Field f, Field g) {
    return formatNumber(amountAt(a, f) - amountAt(a, g), 12, 2);
  };
  cardRow(c, 11, "           This Year  This Month  Next Month");
  cardRow(c, 12, "Budget.." + v(ledger::budgetThisYear) + v(ledger::budgetThisMonth));
  cardRow(c, 13,
          "Actual.." + v(ledger::actualThisYear) + v(ledger::actualThisMonth) +
              v(ledger::actualNextMonth));
  cardRow(c, 14, repeat(' ', 9) + repeat(kSingleLine, 11) + " " + repeat(kSingleLine, 11));
  cardRow(c, 15,
          "Variance" + diff(ledger::budgetThisYear, ledger::actualThisYear) +
              diff(ledger::budgetThisMonth, ledger::actualThisMonth));
}

// The month `back` months before `month` (1..12); January follows December
// backwards.
std::string monthBefore(const ChainContext& ctx, int month, int back) {
  if (month < 1 || month > 12) return "   ";
  const int m = (month - 1 - back + 24) % 12;
  return ctx.monthNames.substr(static_cast<size_t>(3 * m), 3);
}

void drawProductFigures(Card& c) {
  const std::string& a = c.account;
  const ChainContext& ctx = c.ctx;
  cardRow(c, 10, "Value  on Hand.." + formatNumber(amountAt(a, product::valueOnHand), 14, 2));
  cardRow(c, 11, "Quant. on Hand.." + formatNumber(amountAt(a, product::quantityOnHand), 14, 2));
  cardRow(c, 12, "Lead Time (days)" + formatNumber(smallAt(a, product::leadTime), 14, 0));
  cardRow(c, 14,
          ctx.country == "AUST" ? "Prices..Cost...W/sale....Retail....Trade....."
                                : "Prices..Cost...Price 1...Price 2...Price 3...");
  cardRow(c, 15,
          formatNumber(amountAt(a, product::costPrice), 12, 2) +
              formatNumber(amountAt(a, product::price1), 9, 2) +
              formatNumber(amountAt(a, product::price2), 9, 2) +
              formatNumber(amountAt(a, product::price3), 9, 2));
  // The turnover months count back from the month the Book stands at.
  const int month =
      decodeSmall(textAt(ctx.bookRecords[kInventory], book::monthUpToDate).substr(1, 1));
  cardRow(c, 17,
          "Turnover.........." + monthBefore(ctx, month, 0) + "......" +
              monthBefore(ctx, month, 1) + "......" + monthBefore(ctx, month, 2));
  cardRow(c, 18,
          formatNumber(int2At(a, product::soldThisMonth), 21, 0) +
              formatNumber(int2At(a, product::soldLastMonth), 9, 0) +
              formatNumber(int2At(a, product::soldMonthBefore), 9, 0));
}

void drawCard(Card& c) {
  Library& lib = c.lib;
  fillBox(lib, kTop, kBottom, kLeft, kRight);
  drawFrame(lib, kTop, kBottom, kLeft, kRight, 0);
  const std::string words = "SupplierCustomerAccount.Part No.";
  const std::string word =
      c.book >= 1 && c.book <= 4 ? words.substr(static_cast<size_t>(8 * c.book - 8), 8) : "";
  printAt(lib,
          word + "....." + textAt(c.account, acct::number) + " " + textAt(c.account, acct::title),
          8, 15);
  printAt(lib, repeat(kDoubleLine, 52), 9, 15);
  if (c.book == kLedger) drawLedgerFigures(c);
  if (c.book == kInventory) drawProductFigures(c);
}

// The history is offered for an account with transactions; a Ledger
// account's only with the Supervisor's password.
bool historyOffered(const Card& c) {
  if (uint2At(c.account, acct::firstTransaction) == 0) return false;
  return c.book != kLedger || c.ctx.supervisorMode != kFalse;
}

void showFooter(Card& c) {
  const bool history = historyOffered(c);
  const std::string footer =
      history ? "Press History to see Transactions or Return to Clear" : "Press any Key to Clear";
  clearMessages(c.lib);
  printAt(c.lib, footer, 2, 40 - static_cast<int>(footer.size()) / 2);
  showKeyBar(c.lib, std::string(history ? "History" : "*") + "|*|*|*|*|*|*|Clear|*|*|");
}

// ---- The history ---------------------------------------------------------------------

// The text and amount of a transaction in the list; false for the kinds the
// card does not list.
bool describe(const std::string& t, std::string& text, double& amount) {
  const std::string ref = "REF." + unpackReference(textAt(t, trans::reference));
  switch (trans::kind(t)) {
    case trans::kCashEntry:
    case trans::kJournal:
      text = ref + " " + textAt(t, trans::cash::description);
      amount = amountAt(t, trans::amount);
      return true;
    case trans::kGoodsIn:
      text = ref + " GOODS IN " + textAt(t, trans::goodsIn::text);
      amount = -amountAt(t, trans::goodsIn::quantity);
      return true;
    case trans::kGoodsOut:
      text = ref + " GOODS OUT";
      amount = -amountAt(t, trans::goodsOut::quantity);
      return true;
    default: return false;
  }
}

void clearList(Card& c) {
  fillBox(c.lib, kListTop, kListBottom, kLeft + 1, kRight - 1);
  c.row = kListTop;
}

void listTransaction(Card& c, const std::string& t) {
  std::string text;
  double amount = 0;
  if (!describe(t, text, amount)) return;
  if (c.row > kListBottom) {
    // The list is full: the user reads it before it starts again at the top.
    clearMessages(c.lib);
    printAt(c.lib, "Press any Key to Continue", 2, 27);
    c.b.key = readKey(c.lib, -1);
    clearMessages(c.lib);
    clearList(c);
  }
  text = trimRight(text);
  if (text.size() < 30) text += repeat('.', 30 - static_cast<int>(text.size()));
  const std::string date = formatDate(c.ctx, textAt(t, trans::date)).substr(0, 6);
  printAt(c.lib, date + " " + fitText(text, 30) + formatNumber(amount, 12, 2), c.row++, 16);
}

// False when the chain is broken: the card is then closed with a warning.
bool showHistory(Card& c) {
  clearList(c);
  const ChainWalk walk = walkChain(c.lib, c.account, c.recno, [&c](long, const std::string& t) {
    if (trans::kind(t) < 1) return false;
    listTransaction(c, t);
    return true;
  });
  return walk == ChainWalk::Complete;
}

}  // namespace

void viewCard(AccountBrowser& b) {
  const double recno = browser::currentAccount(b);
  if (recno <= 0) return;
  const RecordRead read = readRecord(b.lib, "ACCOUNT", static_cast<long>(recno), 1, 0);
  if (!read.ok() || read.record().size() < static_cast<size_t>(acct::kRecordLength)) return;
  Card c(b, recno, read.record());
  c.book = b.ctx.currentBook;
  const int opening = b.key;
  drawCard(c);
  for (;;) {
    showFooter(c);
    refreshScreen(b.lib);
    const int k = readKey(b.lib, -1);
    if (!(k == b.ctx.keyCodes[1] && historyOffered(c))) break;
    if (!showHistory(c)) {
      browser::redrawBook(b);
      showMessage(b.lib, "Transactions may be Missing ... Please print a History");
      b.key = opening;
      return;
    }
  }
  browser::redrawBook(b);
  b.key = opening;
}

}  // namespace keda::inv1
