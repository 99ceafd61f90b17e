// The page layout of a statement: the lines with the ageing panel beside
// them, the page headings of both layouts, the change of page and the foot.
#include "programs/statements/layout.h"

#include <cmath>
#include <string>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/system.h"

namespace keda::statements {

namespace {

constexpr size_t kStatementPart = 59;  // the statement part; the remittance part follows
constexpr size_t kUsStatementPart = 61;
constexpr size_t kRemittanceWidth = 20;
constexpr int kBodyMargin = 9;  // lines kept free under the body: the carried balance, the foot
constexpr int kFootMargin = 8;  // the terms stand on the line after form length - 8

// Text as wide as n or wider comes back whole, never cut. An odd gap leaves the extra blank on the
// right: 21 characters in 62 get 20 blanks before them.
std::string centred(const std::string& text, size_t n) {
  return text.size() >= n ? text : blanks((n - text.size()) / 2) + text;
}

std::string dotted(const std::string& label, size_t n) {
  return label.size() >= n ? label : label + std::string(n - label.size(), '.');
}

// The statement part, and the remittance part beside it when it is printed.
std::string bothParts(const Statement& st, const std::string& left, const std::string& right) {
  if (!st.remittance) return left;
  // 59 + 20 = 79, so both parts together just fill the narrow width that layOut sets.
  return padded(left, kStatementPart) + trimRight(right.substr(0, kRemittanceWidth));
}

// The ageing panel's entry for form line n, or nothing.
std::string panelEntry(const Statement& st, int n) {
  // Entries are tied to fixed form lines, whatever body text stands there. emit asks for them line
  // by line, so even the empty lines that fill a form can carry one.
  if (!st.panel) return "";
  const Run& run = st.run;
  const Figures& f = st.figures;
  const auto& l = run.ageLabels;
  if (run.form.usLayout) {
    // 12.2 where the line has room for it, 9.2 where the width would cut it.
    const int w = st.width > 0 && kUsStatementPart + 7 + 12 > st.width ? 9 : 12;
    // With lines cut at 79, a 12-wide amount would end at 61 + 7 + 12 = 80 and lose its last
    // digit. At 9 wide it ends at 77.
    switch (n) {
      case 37: return "CURRENT" + amount(f.current, w);
      case 39: return l[0] + " DAY " + amount(f.aged[0], w);
      case 41: return l[1] + " DAY " + amount(f.aged[1], w);
      case 43: return l[2] + " DAY " + amount(f.aged[2], w);
      default: return "";
    }
  }
  switch (n) {
    case 34: return "CURRENT" + amount(f.current, 10);
    case 36: return l[0] + " DAY " + amount(f.aged[0], 10);
    case 38: return l[1] + " DAY " + amount(f.aged[1], 10);
    case 40: return l[2] + " DAY " + amount(f.aged[2], 10);
    case 42: {
      // Ten characters after the seven of "TOTAL.." end the figure in column 76, under the entries
      // above it.
      const std::string total = amount(f.total(), 12);
      return "TOTAL.." + total.substr(total.size() - 10);
    }
    default: return "";
  }
}

// The end of a form: a form feed on sheets, empty lines to the form's length
// on continuous forms.
void endOfForm(Statement& st) {
  ChainContext& ctx = st.run.ctx;
  // Sheets are ended by the form feed alone. Continuous forms need the exact number of lines,
  // since one too many or too few would shift every form after it.
  if (st.run.form.plainPaper) {
    reportOutput(st.run.lib, "\f", -1);
    return;
  }
  while (ctx.printedLines < st.run.form.length) emit(st, "");
}

void ordinaryHeading(Statement& st) {
  const Run& run = st.run;
  const std::string& s = run.ctx.systemRecord;
  const std::string& a = st.account;
  // With letterhead set, the business's own lines are printed and take five form lines. Otherwise
  // 11 empty lines are left in their place.
  if (run.form.letterhead) {
    emit(st, centred(trimBoth(textAt(s, sys::letterhead1)), 62));
    emit(st, blanks(10) + trimRight(textAt(s, sys::letterhead2)));
    emit(st, blanks(10) + trimRight(textAt(s, sys::letterhead3)));
    const bool taxNumber = run.ctx.country == "NZ" || run.ctx.country == "UK";
    emit(st,
         blanks(10) + (taxNumber ? run.ctx.taxName + " NUMBER " : "") +
             trimRight(textAt(s, sys::letterhead4)),
         -2);
  } else {
    emit(st, "", -11);
  }
  const std::string title = trimRight(textAt(a, acct::title));
  const std::string number = trimRight(textAt(a, acct::number));
  emit(st, bothParts(st, "       STATEMENT TO:", "STATEMENT TO:"));
  emit(st, bothParts(st, blanks(10) + title, title));
  const Field lines[] = {trader::address1, trader::address2, trader::address3, trader::address4};
  for (const Field& f : lines) {
    // A customer's address stops after the third line. Only a supplier's statement prints the
    // fourth, which makes its heading one line longer.
    if (st.sales && f.pos == trader::address4.pos) break;
    const std::string line = trimRight(textAt(a, f));
    emit(st, bothParts(st, blanks(10) + line, line));
  }
  emit(st, bothParts(st, "     A/C.: " + number, " A/C.: " + number));
  const std::string page = "PAGE:" + numberText(st.page);
  emit(st, bothParts(st, blanks(45) + page, page), -2);
  if (run.form.plainPaper) emit(st, std::string(57, '-'));
  emit(st, "   DATE      DETAILS       INVOICE    PAYMENT    BALANCE   INVOICE    AMOUNT");
  // st.running must be set before the heading is printed. On later pages it still holds the figure
  // that changePage has just carried forward.
  emit(st, balanceLine(st.page == 1 ? "OPENING BALANCE" : "BROUGHT FORWARD", st.running));
  if (st.page == 1 && !st.openItem && st.payments)
    emit(st, blanks(10) + "LESS PAYMENTS & ADJUSTMENTS :", -2);
}

void usHeading(Statement& st) {
  Run& run = st.run;
  const std::string& s = run.ctx.systemRecord;
  const std::string& a = st.account;
  const Field letterhead[] = {sys::letterhead1, sys::letterhead2, sys::letterhead3,
                              sys::letterhead4};
  emit(st, "", -4);
  emit(st, centred(trimBoth(textAt(s, letterhead[0])), 62));
  // The right-hand part runs one line behind the left: letterhead2 is printed beside letterhead1,
  // letterhead3 beside letterhead2, and letterhead4 beside letterhead3.
  for (int k = 2; k <= 4; ++k)
    emit(st,
         blanks(10) + textAt(s, letterhead[k - 1]) + blanks(21) +
             trimBoth(textAt(s, letterhead[k - 2]).substr(0, 26)),
         k == 4 ? -2 : -1);
  // The page number is printed once for each part: 50 + 9 + 2 characters put the second copy in
  // column 62, where the remittance part starts.
  const std::string page = "PAGE:" + formatNumber(st.page, 4, 0);
  emit(st, blanks(50) + page + "  " + page, -3);
  // Unlike the ordinary heading, title and number are not trimmed, because their full field width
  // positions whatever follows them on the line.
  const std::string title = textAt(a, acct::title);
  const std::string number = textAt(a, acct::number);
  emit(st, blanks(10) + title + blanks(11) + number + "  " + title.substr(0, 25));
  emit(st, blanks(10) + textAt(a, trader::address1));
  emit(st, blanks(10) + textAt(a, trader::address2));
  emit(st,
       blanks(10) + textAt(a, trader::address3) + blanks(9) + run.today + blanks(3) + run.today +
           blanks(6) + number,
       -6);
  // Both leads are 11 characters long, so BF stands in the same columns on the first page and on
  // later ones.
  emit(st, usBalanceLine((st.page == 1 ? " AT START  " : blanks(11)) + "BF", st.running));
}

}  // namespace

std::string blanks(size_t n) { return std::string(n, ' '); }

std::string amount(double v, int width) { return formatNumber(v, width, 2); }

std::string padded(const std::string& text, size_t n) {
  return text.size() >= n ? text.substr(0, n) : text + blanks(n - text.size());
}

std::string balanceLine(const std::string& label, double value) {
  return blanks(10) + dotted(label, 35) + amount(value, 11);
}

std::string usBalanceLine(const std::string& text, double value) {
  return padded(text, 42) + amount(value, 14);
}

// Must run before the first emit or printHeading, which rely on the width and the panel setting.
// Within it, sales and openItem come first because the panel depends on both.
void layOut(Statement& st) {
  const Run& run = st.run;
  st.sales = run.book == kSales;
  st.openItem = flagAt(st.account, trader::openItem);
  const bool preprinted = run.form.setting == 1;
  st.panel = preprinted && st.sales && !st.openItem;
  // This is also set for balance-forward customers, whose headings use the right-hand part. Their
  // body lines leave it free for the panel.
  st.remittance = preprinted && st.sales;
  if (!st.sales || !preprinted)
    st.width = kStatementPart;
  else if (run.ctx.printerWidth <= 80)
    st.width = 79;
  else
    st.width = 0;
}

// Each line is sent separately instead of passing -n on in one call, so that panelEntry is
// consulted for the empty lines too. A control of 0 still sends one line.
void emit(Statement& st, const std::string& text, int control) {
  ChainContext& ctx = st.run.ctx;
  const int n = control < 0 ? -control : 1;
  for (int i = 0; i < n; ++i) {
    std::string line = i == 0 ? text : "";
    const std::string entry = panelEntry(st, ctx.printedLines + 1);
    if (!entry.empty()) {
      const size_t at = st.run.form.usLayout ? kUsStatementPart : kStatementPart;
      // Text that already reaches past the panel's column is not cut to make room, and the entry
      // then follows directly after it.
      line = (line.size() < at ? padded(line, at) : line) + entry;
    }
    if (st.width > 0 && line.size() > st.width) line.resize(st.width);
    reportOutput(st.run.lib, trimRight(line), -1);
  }
}

void printHeading(Statement& st) {
  ChainContext& ctx = st.run.ctx;
  // The count restarts at the top of each form, because the panel lines, the page checks and the
  // foot are all measured from there.
  ctx.printedLines = 0;
  ctx.reportWidth = st.width > 0 ? static_cast<int>(st.width) : 80;
  ++st.page;
  if (st.run.form.usLayout)
    usHeading(st);
  else
    ordinaryHeading(st);
  reportOutput(st.run.lib, "END HEADING", 0);
}

// With a length of 51 this turns true once 42 lines are out. The line after that is left for the
// carried balance.
bool pageDue(const Statement& st) {
  return st.run.ctx.printedLines >= st.run.form.length - kBodyMargin;
}

void changePage(Statement& st) {
  ChainContext& ctx = st.run.ctx;
  // Taken before printHeading raises st.page, so the number announced here is the one the next
  // heading shows.
  const int next = st.page + 1;
  if (st.run.form.usLayout) {
    const int at = st.run.form.length - 7;
    while (ctx.printedLines < at) emit(st, "");
    emit(st, blanks(14) + "CONTINUED ON PAGE" + numberText(next), -7);
  } else {
    emit(st, balanceLine("CARRIED FORWARD TO PAGE" + numberText(next), st.running));
    endOfForm(st);
  }
  printHeading(st);
}

// Keeps a block of lines together. On a 51-line form, seven lines still fit after 35 are out (35 +
// 7 = 42), but after 36 a new page comes first.
void makeRoom(Statement& st, int lines) {
  if (st.run.ctx.printedLines + lines > st.run.form.length - kBodyMargin) changePage(st);
}

std::string termsText(const Run& run, const std::string& account) {
  const std::string terms = textAt(run.ctx.systemRecord, sys::tradingTerms);
  // The system record's terms take precedence for every customer. Only when they are blank or
  // start with "N/A" do the account's own settlement terms count.
  if (terms.substr(0, 3) != "N/A" && !trimBoth(terms).empty()) return "TERMS " + trimRight(terms);
  const double discount = amountAt(account, trader::settlementDiscount);
  const std::string days = numberText(smallAt(account, trader::settlementDays));
  if (std::fabs(discount) > kCent)
    return numberText(discount) + " % DISCOUNT IF PAID WITHIN" + days + " DAYS OF INVOICE DATE";
  return "NET" + days + " DAYS";
}

void printFoot(Statement& st) {
  Run& run = st.run;
  ChainContext& ctx = run.ctx;
  // The first line of the foot is fixed, not placed after the body. The empty lines that lead down
  // to it also print panel entries that a short statement has not reached.
  const int footLine = run.form.length - kFootMargin;
  const int needed = run.messages.empty() ? 0 : 1 + static_cast<int>(run.messages.size());
  // Ten messages need 11 lines with the blank one before them: on a 51-line form they fit after 32
  // lines, while 33 move the whole foot to a new page.
  if (ctx.printedLines + needed > footLine) changePage(st);
  if (!run.messages.empty()) {
    emit(st, "");
    for (const std::string& m : run.messages) emit(st, blanks(11) + m);
  }
  while (ctx.printedLines < footLine) emit(st, "");
  // st.closing must be final by now. Only suppliers see it here, as customers get the terms in its
  // place.
  if (!st.sales)
    emit(st,
         run.form.usLayout ? usBalanceLine(" CLOSING BALANCE", st.closing)
                           : balanceLine("CLOSING BALANCE", st.closing),
         -2);
  else
    emit(st, termsText(run, st.account), -2);
  endOfForm(st);
}

}  // namespace keda::statements
