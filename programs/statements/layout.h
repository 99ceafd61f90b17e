// The page layout of one statement: every line goes out through emit(),
// which adds the ageing panel beside the lines it belongs to and cuts the
// line to the form's width; the page headings (the ordinary layout and the US
// layout of the pre-printed forms), the change to a new page with the balance
// carried forward, and the foot with the message lines and the terms.
//
// Columns of the ordinary layout (1-based):
//    1- 9 date   11-18 details   19-24 reference
//   25-34 INVOICE   35-45 PAYMENT   46-56 BALANCE       (the statement)
//   60-65 INVOICE   66-76 AMOUNT                         (the remittance part)
// An open item shows its amount, what is paid and what is outstanding in the
// three statement columns. The ageing panel stands in the remittance part's
// place, from column 60.
//
// The US layout: a blank, date, reference and a two-letter code (P payment,
// DR / CR journal, I invoice, CR credit, DA discount) in columns 1-20, the
// charge 21-31, the credit 32-42 (on an open item: the mark at 32 and what
// is paid 33-42), the running balance 43-56, the remittance part from
// column 62.
#pragma once

#include <string>

#include "programs/statements/statements.h"

namespace keda::statements {

struct Statement {
  Statement(Run& r, const std::string& a, double n, const Figures& f)
      : run(r), account(a), recno(n), figures(f) {}
  Run& run;
  const std::string& account;
  double recno;
  Figures figures;
  bool sales = true;
  bool openItem = false;
  bool panel = false;       // the ageing panel beside the lines (balance-forward customers)
  bool remittance = false;  // the remittance part is printed (customers, pre-printed forms)
  bool payments = false;    // a payment or journal is on the statement
  size_t width = 0;         // lines are cut to this width (0: not cut)
  int page = 0;             // the page being printed
  double running = 0;       // the balance so far
  double closing = 0;       // the statement's closing balance
};

// The statement's settings from the account and the form.
void layOut(Statement& st);

// Sends a line: the panel entry of the form line it reaches joined on, cut to
// the width, trailing blanks dropped. Control -n ends it and adds n - 1
// empty lines (each of them may carry a panel entry too).
void emit(Statement& st, const std::string& text, int control = -1);

// The heading of the statement's next page (the first when page is 0).
void printHeading(Statement& st);
// A new page is due before the next line: the page is full.
bool pageDue(const Statement& st);
// Ends the page with the balance carried forward and heads the next one.
void changePage(Statement& st);
// A new page first when the next `lines` lines would not fit on this one.
void makeRoom(Statement& st, int lines);
// The message lines, the terms or the closing balance, and the end of the
// form.
void printFoot(Statement& st);

// The trading terms printed at the foot of a customer's statement.
std::string termsText(const Run& run, const std::string& account);

// Layout helpers shared with the body.
std::string blanks(size_t n);
std::string amount(double v, int width);
// Pads (or cuts) the text to n characters.
std::string padded(const std::string& text, size_t n);
// 10 blanks, the label filled with "." to 35 characters, the amount in 11.2:
// the amount stands in the BALANCE column.
std::string balanceLine(const std::string& label, double value);
// The US layout's balance column: the text padded to 42, the amount in 14.2.
std::string usBalanceLine(const std::string& text, double value);

}  // namespace keda::statements
