// Cheques and their remittance advice, printed onto continuous pre-printed
// cheque forms of 42 lines: the upper part of a form is the remittance advice
// naming what is paid (its heading at line 0, its lines up to line 20), the
// lower part from line 26 is the cheque with the amount in figures and in
// words. Everything goes to the "Printer" device through reportOutput, which
// counts the lines of the form in ctx.printedLines.
//
// Each step answers false when the printer failed (ctx.printFailed), during
// the step or before it - a step that finds the failure already reported
// prints nothing; the caller then prints nothing more for that payment.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace keda {

class Library;

namespace cheque {

struct Cheque {
  std::string payee;        // 28 characters
  std::string reference;    // the cheque number as typed
  std::string dateText;     // the payment date's display form
  double runningTotal = 0;  // what the remittance has paid so far; the cheque's amount
};

// Starts a form: the printer's set-up strings, then the payee and the cheque
// number. Sets the device to "Printer" and the form's line count to 0.
bool printHeading(Library& lib, Cheque& c);

// A Ledger payment: its one remittance line; the running total is the amount.
bool printLedgerLine(Library& lib, Cheque& c, double amount);

// A balance-forward payment: one line per age bucket (Current and the three
// age labels) whose balance or allocation is more than a cent, and one for
// what the payment put into the next period.
struct AgedLine {
  std::string label;   // "Current", a six-character age label or "Next Period"
  double balance = 0;  // the bucket's balance before the payment
  double allocation = 0;
};
bool printAgedLines(Library& lib, Cheque& c, const std::vector<AgedLine>& buckets);

// An open-item payment: one line per item paid, continuing on the next form
// after a new heading when the remittance part is full.
struct ItemLine {
  std::string reference;  // unpacked
  std::string dateText;   // the item's date, display form
  double amount = 0;      // the item's amount
  double paidNow = 0;     // what this payment pays of it
};
bool printItemLine(Library& lib, Cheque& c, const ItemLine& item);

// The discount line (when there is a discount), then the cheque itself; no
// cheque when nothing is left to pay. Leaves the printer at the top of the
// next form.
bool printCheque(Library& lib, Cheque& c, double discount);

// The amount in words on up to three lines of at most 43 characters
// ("ONE THOUSAND TWO HUNDRED AND THIRTY FOUR DOLLARS AND ", "56 CENTS", "");
// the cheque prints the first two. The amount is rounded to the cent as the
// figures show it. An amount the words cannot say - negative, or of a thousand
// million dollars or more - gives three empty lines, so that no cheque is
// written out for a wrong sum.
std::array<std::string, 3> amountInWords(double amount);

}  // namespace cheque
}  // namespace keda
