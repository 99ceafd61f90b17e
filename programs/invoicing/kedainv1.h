// Invoice entry, KEDAINV1: a sales invoice, a sales credit note, a cash sale or
// refund, or a purchase invoice or credit note, made on the invoice form and
// handed to invoice processing (KEDAINV2) through the chain context.
//
// The program asks how the document is to be made (entered by hand, or priced
// and printed), the customer's tax status and price scale, the document's
// number, date, order number and delivery instructions; then the user fills
// the form's 24 lines, each a Ledger account, a product or a line of text.
// Process leaves the document in the hand-over block; Cancel, and every way
// out before it, leaves the block empty with actionCode 0. Either way the
// program chains to KEDAINV2. It stores nothing itself, except a Book's period
// date when the user confirms that the new period has been started.
//
// The working values of one run stand in `Entry`; the form editor, the account
// selection over the Books, the account card, the line entry and its pricing
// and tax each have a file of their own.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/base/context.h"
#include "frame/library/library.h"

namespace keda {

std::string KEDAINV1(ChainContext& ctx, Library& lib);

namespace inv1 {

// The working values of the document being entered.
struct Entry {
  Entry(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  ChainContext& ctx;
  Library& lib;

  // Where the user stood in the Books when the program started; put back on
  // the way out.
  int savedBook = 0, savedSection = 1, savedPage = 0, savedLine = 0;

  int documentBook = 0;      // 1 Purchases, 2 Sales
  int documentSign = 1;      // +1 invoice, -1 credit note
  std::string cashWord;      // "S A L E    " or "R E F U N D"
  std::string documentWord;  // "Invoice" or "Credit"
  bool cashSale = false;     // a sale on the CASH SALES section of the Sales Book
  std::string customerRecord;
  double customerNumber = 0;

  bool printMode = false;       // priced and printed (Spool, Print), else entered by hand
  bool linesInclusive = false;  // purchase lines typed inclusive of tax (UK, NZ)
  bool taxApplies = false;      // the business charges tax on sales
  std::string taxStatus;        // "EXEMPT", "QUOTED", "TAXABLE" or empty
  std::string taxStatusLabel;
  std::string taxCertificate;
  int taxScale = 0;  // US tax scale 1..16
  int priceScale = 0;
  std::string priceScaleName;
  double creditLimit = 0, creditLeft = 0;
  std::string creditText;
  bool statusShown = false;  // the status line of a sales document is known

  std::string today;      // the working date, a date code
  std::string todayText;  // the same as DDMMYY
  std::string documentNumber;
  std::string documentDate;
  std::string documentDateText;
  std::string orderNumber = "  N/A   ";
  std::string deliveryLine1 = "-";
  std::string deliveryLine2 = "-";
  bool processed = false;

  // The form: running totals and the cursor.
  double formTotal = 0, formTax = 0, formDiscount = 0;
  double lastTaxRate = 0;
  int lastTaxCode = 0;
  int formPage = 0;  // 0..2
  int formRow = 1;   // 1..8
  int lastCategory = 0;

  bool sales() const { return documentBook == kSales; }
  // The form line under the cursor, 1..24.
  int cursorLine() const { return 8 * formPage + formRow; }
};

// ---- The form (form.cpp) -------------------------------------------------------
// The whole form: frame, header, headings, the eight lines of the current page
// and the totals row.
void drawForm(Entry& e);
// The status line of a sales document: tax status, price scale and credit.
void drawStatusLine(Entry& e);
// The form editor, until the document is processed or cancelled.
void formEditor(Entry& e);
// The cursor one line down, to the next page's first line after a page's
// last; a beep on the last line of the form. The form is drawn again when the
// page changes.
void cursorDown(Entry& e);
// Takes the cursor line off the form: its values leave the totals.
void deleteLine(Entry& e, int line);
// A completed line onto form line `line`: the old line's values leave the
// totals, the new ones join them; the cursor moves down and the form is drawn.
void storeCompletedLine(Entry& e, int line, const std::string& text,
                        const std::array<double, 8>& values);
// The help window over the form.
void showInvoiceHelp(Entry& e);
// The sales category pick list, starting on `category`: the chosen category
// 1..64, or 0 for Restart (also when none has been set up).
int pickSalesCategory(Entry& e, int category);

// ---- Choosing the account of a line (accounts.cpp, card.cpp) ---------------------
// The Book in ctx.currentBook (Ledger or Inventory) on the screen, open on the
// first line of ctx.currentSection, for the user to pick the account of the
// cursor line; the line entry follows a pick.
void selectAccount(Entry& e);

// ---- Line entry (line_entry.cpp) -------------------------------------------------
// The dialogue of one account line for the account at `recno`, on the cursor
// line. Stores the line, or abandons it and leaves the line as it was; the
// cursor moves down either way.
void enterLine(Entry& e, double recno);

// ---- Start-up and the way out (kedainv1.cpp) ---------------------------------------
// Process: the document into the hand-over block.
void processDocument(Entry& e);
// The tax code's table entry: its label and rate, or "ERROR" when it does not
// exist.
std::string taxCodeEntry(const ChainContext& ctx, int code);

}  // namespace inv1
}  // namespace keda
