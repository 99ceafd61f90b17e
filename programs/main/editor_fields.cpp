// The rows of the account editor: how a field's characters in the ACCOUNT
// record are shown, what is offered when it is edited and how a typed answer
// is stored, by the field's type; the account number proposed for a new
// account; and the editing of the number, the title and the fields.
//
// Types: "A" text (or, with "Y/N" in its schema line, a flag of character 28
// for yes and 27 for no), "D" date, "I" integer (one small character when its
// largest value fits one, else two), "R" amount, "&" packed text.
#include <cmath>
#include <cstdio>

#include "frame/base/text.h"
#include "frame/library/clock.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "frame/records/system.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(c)) return false;
  return !s.empty();
}

Field fieldOf(const SchemaLine& f) { return Field{f.first, f.last - f.first + 1}; }

// Integers up to 228 fit one small character.
bool smallInteger(const SchemaLine& f) { return f.width < 229; }

int integerAt(std::string_view account, const SchemaLine& f) {
  return smallInteger(f) ? smallAt(account, Field{f.first, 1}) : int2At(account, Field{f.first, 2});
}

std::string twoDigits(int n) {
  std::string s = std::to_string(n % 100);
  return s.size() < 2 ? "0" + s : s;
}

// A date as typed: day, month and year; zeros when there is no date (three
// blanks: one blank on its own is the code of 5).
std::string dateDigits(std::string_view field) {
  const std::string code = fitText(field, 3);
  if (code == kNoDate) return "000000";
  auto part = [&](size_t i) { return decodeSmall(code.substr(i, 1)); };
  return twoDigits(part(2)) + twoDigits(part(1)) + twoDigits(part(0));
}

bool weeklyAgeing(const ChainContext& ctx) { return agesWeekly(ctx, ctx.currentBook); }

// The default of a new account's field: a "#" followed by two positions
// copies those characters of the account.
std::string defaultText(const ChainContext& ctx, const SchemaLine& f, std::string_view account) {
  const std::string& d = f.deflt;
  if (d.size() >= 7 && d[0] == '#' && allDigits(d.substr(1, 6))) {
    const int from = std::stoi(d.substr(1, 3));
    const int to = std::stoi(d.substr(4, 3));
    if (from >= 1 && to >= from) return trimRight(textAt(account, Field{from, to - from + 1}));
  }
  if (d == "30" && weeklyAgeing(ctx)) return "7";
  return d;
}

std::string proposedNumber(std::string_view lastGiven) {
  // The trailing run of digits; a blank between two of its digits belongs to it.
  size_t start = lastGiven.size();
  while (start > 0 && (isDigit(lastGiven[start - 1]) || lastGiven[start - 1] == ' ')) --start;
  while (start < lastGiven.size() && lastGiven[start] == ' ') ++start;
  const std::string_view run = lastGiven.substr(start);
  long long value = 0;
  for (char c : run)
    if (isDigit(c)) value = value * 10 + (c - '0');
  std::string next = std::to_string(value + 1);
  if (next.size() < run.size()) next.insert(0, run.size() - next.size(), '0');
  std::string proposal = std::string(lastGiven.substr(0, start)) + next;
  return proposal.size() > 10 ? "" : proposal;
}

std::string fieldDisplay(ChainContext& ctx, const SchemaLine& f, std::string_view account) {
  const std::string raw = textAt(account, fieldOf(f));
  switch (f.type) {
    case 'A':
      if (!f.yesNo) return raw;
      return raw[0] == kFlagOn ? "YES" : raw[0] == kFlagOff ? "NO " : "???";
    case 'D': return " " + formatDate(ctx, raw);
    case 'I': return formatNumber(integerAt(account, f), 10, 0);
    case 'R': return formatNumber(decodeAmount(raw), 13, 2);
    case '&': return unpackText40(raw);
    default: return raw;
  }
}

std::string fieldProposal(ChainContext& ctx, const SchemaLine& f, std::string_view account,
                          bool newAccount) {
  if (newAccount) return defaultText(ctx, f, account);
  const std::string raw = textAt(account, fieldOf(f));
  switch (f.type) {
    case 'A':
      if (!f.yesNo) return trimRight(raw);
      return raw[0] == kFlagOn ? "Y" : raw[0] == kFlagOff ? "N" : "";
    case 'D': return dateDigits(raw);
    case 'I': return std::to_string(integerAt(account, f));
    case 'R': return trimBoth(formatNumber(decodeAmount(raw), 13, 2));
    case '&': return trimRight(unpackText40(raw));
    default: return trimRight(raw);
  }
}

std::optional<std::string> fieldValue(const SchemaLine& f, std::string_view answer) {
  switch (f.type) {
    case 'A': {
      if (!f.yesNo)
        return f.width > 0 ? fitText(answer, static_cast<size_t>(f.width)) : std::string(answer);
      const std::string yn = upperCase(trimBoth(answer));
      if (yn == "Y") return std::string(1, kFlagOn);
      if (yn == "N") return std::string(1, kFlagOff);
      return std::nullopt;
    }
    case 'D': {
      // Nothing, or the zeros a blank date is proposed as, leaves the date blank.
      const std::string d = trimBoth(answer);
      if (d.empty() || d == "000000") return std::string(kNoDate);
      if (d.size() != 6 || !allDigits(d)) return std::nullopt;
      const int day = std::stoi(d.substr(0, 2)), month = std::stoi(d.substr(2, 2));
      const int year = std::stoi(d.substr(4, 2));
      if (!isCalendarDate(2000 + year, month, day)) return std::nullopt;
      return DateCode(year, month, day);
    }
    case 'I': {
      const std::string n = trimBoth(answer);
      if (n.size() > 5 || !allDigits(n)) return std::nullopt;
      const int v = std::stoi(n);
      // 0 is a value of these fields ("none", no lead time), so the range is 0..n.
      if (v > f.width || v > (smallInteger(f) ? 228 : 26219)) return std::nullopt;
      return smallInteger(f) ? encodeSmall(v) : encodeInt2(v);
    }
    case 'R': {
      const std::string n = trimBoth(answer);
      double v = 0;
      try {
        if (!n.empty()) v = std::stod(n);
      } catch (const std::exception&) {
        return std::nullopt;
      }
      return encodeAmount(std::round(v * 100) / 100);
    }
    case '&': {
      const std::string text = fitText(upperCase(answer), static_cast<size_t>(f.width));
      for (char c : text)
        if (kText40Alphabet.find(c) == std::string_view::npos) return std::nullopt;
      return packText40(text);
    }
    default: return std::nullopt;
  }
}

// ---- The rows ------------------------------------------------------------------

constexpr int kNew = 0, kChange = 1, kClose = 2;
constexpr int kTextCol = 15, kValueCol = 36;
constexpr int kRowColour = 10, kFlaggedColour = 1;
constexpr char kBar = '\xB3';
constexpr std::string_view kBookCaptions = "SupplierCustomerAccount Product ";

// The Book's eight characters of the captions; the Job Cards have none.
std::string_view bookName(int book) {
  const size_t at = static_cast<size_t>(8 * book - 8);
  return at < kBookCaptions.size() ? kBookCaptions.substr(at, 8) : "";
}

// "Supplier Number", "Customer Number" ...: the prompt of the number.
std::string numberCaption(int book) { return std::string(bookName(book)) + " Number"; }

// Row 7: "Supplier Number.....", padded so that the bar keeps its column.
std::string numberRowCaption(int book) { return fitText(bookName(book), 8) + " Number....."; }

// The caption of a field; the Sales Book with weekly ageing has 7, 14 and 21
// day balances in place of 30, 60 and 90.
std::string fieldCaption(const ChainContext& ctx, const SchemaLine& f) {
  std::string caption = f.caption;
  if (weeklyAgeing(ctx)) {
    const std::string ageing = caption.substr(0, 2);
    if (ageing == "30") caption.replace(0, 2, " 7");
    if (ageing == "60") caption.replace(0, 2, "14");
    if (ageing == "90") caption.replace(0, 2, "21");
  }
  return caption;
}

// A new account's asked fields stay blank until they are answered.
std::string shownValue(ChainContext& ctx, const AccountEdit& e, const SchemaLine& f) {
  const size_t n = static_cast<size_t>(f.number);
  if (e.mode == kNew && f.asked && (n >= e.entered.size() || !e.entered[n])) return "";
  return fieldDisplay(ctx, f, e.account);
}

void showValue(Main& m, int row, std::string_view value, size_t width) {
  printAt(m.lib, fitText(value, width), kRowColour * 100 + row, kValueCol);
}

// ---- Editing a row -------------------------------------------------------------

enum class NumberUse { Free, Used, Unreadable };

// Whether a number is already on a page line of the Book, other than the
// changed account's own; Unreadable when a page line could not be read.
NumberUse numberUse(Main& m, const AccountEdit& e, std::string_view number) {
  const std::string wanted = fitText(number, 10);
  for (long r = pageLinePosition(m.lib, pageline::keyOf(e.book, 0, 0, 0)); r <= m.ctx.pageLineCount;
       ++r) {
    std::string line;
    if (readPageLine(m.lib, r, line) != StoreStatus::Okay) return NumberUse::Unreadable;
    if (pageline::endsScan(line)) break;
    const int b = smallAt(line, pageline::book);
    if (b > e.book) break;
    if (b < e.book || pageline::isEmptyLine(line)) continue;
    if (e.mode == kChange && uint2At(line, pageline::account) == e.recno) continue;
    if (textAt(line, pageline::number) == wanted) return NumberUse::Used;
  }
  return NumberUse::Free;
}

EditOutcome editNumber(Main& m, AccountEdit& e) {
  std::string proposal;
  const std::string& bookRec = m.ctx.bookRecords[static_cast<size_t>(e.book)];
  if (e.mode == kNew && textAt(bookRec, book::lastAccountNumber).front() == '#')
    proposal = proposedNumber(trimBoth(textAt(bookRec, Field{48, 10})));
  bool used = false;  // "Already Used" is up and goes when the row is left
  for (;;) {
    const std::string answer = inputField(m.lib, "A00010" + numberCaption(e.book), proposal);
    if (answer == "RESTART") {
      if (used) showMessage(m.lib, "");
      return EditOutcome::Restart;
    }
    if (trimBoth(answer).empty()) {
      beep(m.lib);
      continue;
    }
    // A number that cannot be checked is not taken either.
    const NumberUse use = numberUse(m, e, answer);
    if (use != NumberUse::Free) {
      showMessage(m.lib,
                  use == NumberUse::Used ? "Already Used" : "The Book Pages need Rebuilding");
      used = true;
      continue;
    }
    showMessage(m.lib, "");
    if (fitText(answer, 10) != textAt(e.account, acct::number)) e.numberOrTitleChanged = true;
    setText(e.account, acct::number, answer);
    showValue(m, 7, answer, 10);
    return EditOutcome::Done;
  }
}

EditOutcome editTitle(Main& m, AccountEdit& e) {
  const std::string proposal =
      e.walking && e.mode == kNew ? "" : trimRight(textAt(e.account, acct::title));
  for (;;) {
    const std::string answer = inputField(m.lib, "A00028Title to Show on Page", proposal);
    if (answer == "RESTART") return EditOutcome::Restart;
    if (trimBoth(answer).empty()) {
      beep(m.lib);
      continue;
    }
    if (fitText(answer, 28) != textAt(e.account, acct::title)) e.numberOrTitleChanged = true;
    setText(e.account, acct::title, answer);
    showValue(m, 8, answer, 28);
    return EditOutcome::Done;
  }
}

bool cashAccounting(const ChainContext& ctx) {
  return textAt(ctx.systemRecord, sys::cashAccounting) == "CASH ACCOUNTING";
}

void storeField(Main& m, AccountEdit& e, const SchemaLine& f, const std::string& value) {
  setText(e.account, fieldOf(f), value);
  if (e.entered.size() <= static_cast<size_t>(f.number))
    e.entered.resize(static_cast<size_t>(f.number) + 1, false);
  e.entered[static_cast<size_t>(f.number)] = true;
  showValue(m, e.row, fieldDisplay(m.ctx, f, e.account), 30);
}

EditOutcome editField(Main& m, AccountEdit& e, const SchemaLine& f) {
  const std::string proposal = fieldProposal(m.ctx, f, e.account, e.mode == kNew);
  const bool warned = !e.walking && f.editing != 'E';
  if (warned) {
    showMessage(m.lib, "Editing this Item will put your Accounts Out of Balance");
    if (m.ctx.strictBalance != kFalse) return EditOutcome::Leave;
  }
  // The warning concerns this field only: it goes once the field is left.
  struct ClearWarning {
    Library& lib;
    bool on;
    ~ClearWarning() {
      if (on) showMessage(lib, "");
    }
  } clearWarning{m.lib, warned};
  // Under cash accounting every supplier and customer is an open-item account.
  if (f.first == 126 && (e.book == kPurchases || e.book == kSales) && cashAccounting(m.ctx)) {
    storeField(m, e, f, std::string(1, kFlagOn));
    return EditOutcome::Done;
  }
  std::string code = f.code;
  if (code[0] == '&') code[0] = 'A';  // packed text is typed as text
  // A whole-number field of an account takes 0 as well as 1..n, which a plain
  // whole-number input refuses: it is typed as text as wide as n, and checked
  // when it is converted.
  if (code[0] == 'I') {
    char text[8];
    std::snprintf(text, sizeof text, "A%05zu", std::to_string(std::max(1, f.width)).size());
    code = text;
  }
  // A date may also be left blank, which a date input refuses: it is typed as
  // six characters of text and checked when it is converted.
  if (code[0] == 'D') code = "A00006";
  const std::string prompt = code + trimRight(fieldCaption(m.ctx, f));
  for (;;) {
    const std::string answer = inputField(m.lib, prompt, proposal);
    if (answer == "RESTART") return EditOutcome::Restart;
    const std::optional<std::string> value = fieldValue(f, answer);
    if (!value) {
      if (f.type == 'D') showMessage(m.lib, "Please enter the date as DDMMYY, or 000000 for none");
      if (f.type == 'I')
        showMessage(m.lib, "Please enter a whole number from 0 to " +
                               std::to_string(std::min(f.width, smallInteger(f) ? 228 : 26219)));
      beep(m.lib);
      continue;
    }
    if (f.type == 'D' || f.type == 'I') showMessage(m.lib, "");
    storeField(m, e, f, *value);
    return EditOutcome::Done;
  }
}

}  // namespace

bool mustBeZero(const AccountEdit& e, const SchemaLine& f) {
  return e.mode == kClose && f.type == 'R' && f.zeroToClose &&
         std::fabs(amountAt(e.account, Field{f.first, 5})) >= 0.005;
}

void drawEditorRow(Main& m, AccountEdit& e, int row) {
  const std::string bar(1, kBar);
  std::string text;
  int colour = kRowColour;
  if (row == 7) {
    text = numberRowCaption(e.book) + bar + textAt(e.account, acct::number) + std::string(21, ' ');
  } else if (row == 8) {
    text = "Title..............." + bar + textAt(e.account, acct::title) + "   ";
  } else if (std::optional<SchemaLine> f = editorField(m, e.page, row)) {
    text = fieldCaption(m.ctx, *f) + bar + fitText(shownValue(m.ctx, e, *f), 31);
    if (mustBeZero(e, *f)) colour = kFlaggedColour;
  } else {
    text = std::string(20, ' ') + bar + std::string(31, ' ');
  }
  printAt(m.lib, text, colour * 100 + row, kTextCol);
}

EditOutcome editEditorRow(Main& m, AccountEdit& e) {
  if (e.row == 7) return editNumber(m, e);
  if (e.row == 8) return editTitle(m, e);
  if (std::optional<SchemaLine> f = editorField(m, e.page, e.row)) return editField(m, e, *f);
  return EditOutcome::Done;
}

}  // namespace keda::mainprog
