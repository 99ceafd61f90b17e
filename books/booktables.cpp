// The ANALYSIS contents and help files of new Books.
#include "books/booktables.h"

#include "frame/records/analysis.h"

namespace keda {

namespace {

// A record of the analysis layout: a label and three zero amounts.
std::string analysisRecord(std::string_view label) {
  // Starts as blanks over the whole record length, so that whatever the four fields do not cover
  // is spaces and the record has its full size from the start.
  std::string r(analysis::kRecordLength, ' ');
  setText(r, analysis::label, label);
  setAmount(r, analysis::tax::rate, 0);
  setAmount(r, analysis::tax::amountA, 0);
  setAmount(r, analysis::tax::amountB, 0);
  return r;
}

}  // namespace

// The place in the list is the code's number, so the order is part of the data: a new code goes at
// the end. UK, AUST and NZ must match exactly; any other country text gets the list of US states.
std::vector<TaxCode> taxCodesFor(std::string_view country) {
  std::vector<TaxCode> codes;
  if (country == "UK") {
    codes = {{"ZERO RATED", 0}, {"EXEMPT", 0}, {"STANDARD", 20}, {"REDUCED", 5}};
  } else if (country == "AUST") {
    codes = {{"GST FREE", 0}, {"INPUT TAXD", 0}, {"GST", 10}, {"EXPORT", 0}};
  } else if (country == "NZ") {
    codes = {{"ZERO RATED", 0}, {"EXEMPT", 0}, {"GST", 15}, {"EXPORT", 0}};
  } else {
    // A customer's tax scale picks the code: 1 buys for resale, 2 is exempt,
    // 3 and above are the state rates where the business sells.
    codes = {{"RESALE", 0},      {"EXEMPT", 0},      {"CA 7.25%", 7.25}, {"TX 6.25%", 6.25},
             {"NY 4.00%", 4},    {"FL 6.00%", 6},    {"IL 6.25%", 6.25}, {"PA 6.00%", 6},
             {"OH 5.75%", 5.75}, {"GA 4.00%", 4},    {"NC 4.75%", 4.75}, {"WA 6.50%", 6.5},
             {"AZ 5.60%", 5.6},  {"MA 6.25%", 6.25}, {"TN 7.00%", 7},    {"CO 2.90%", 2.9}};
  }
  // Callers may index codes 1 to kTaxCodes without looking at the size. The UK's four codes are
  // filled up with blank ones at rate 0; the list of US states is full already and stays as it is.
  codes.resize(analysis::kTaxCodes, TaxCode{"", 0});
  return codes;
}

// Picks one of two fixed orders. They agree on sections 1 to 3 and differ from 4 on: section 4 is
// CUR ASSETS for the US and EQUITY elsewhere. Only the exact text US takes the first order.
std::string ledgerSectionLabel(std::string_view country, int section) {
  // Sales, cost of sales and expenses, then the six balance-sheet groups in
  // the order the balance sheet prints them.
  static const char* const us[] = {"SALES",      "COST SALES", "EXPENSES",
                                   "CUR ASSETS", "FIX ASSETS", "OTH ASSETS",
                                   "CUR LIABS",  "OTH LIABS",  "EQUITY"};
  static const char* const others[] = {"SALES",      "COST SALES", "EXPENSES",
                                       "EQUITY",     "CUR ASSETS", "CUR LIABS",
                                       "FIX ASSETS", "OTH ASSETS", "OTH LIABS"};
  // Must come before the table is indexed with section - 1, which is in range for 1 to 9 alone.
  if (section < 1 || section > 9) return "";
  return (country == "US" ? us : others)[section - 1];
}

void setAnalysisLabel(std::string& record, std::string_view label) {
  setText(record, analysis::label, label);
}

// Fills the whole set with blank records first and then labels single ones, so an element that no
// step below names keeps a blank label and zero amounts.
std::vector<std::string> newAnalysisRecords(std::string_view country) {
  // The last staff line is the highest element used, so its record number is the number of records
  // to make.
  const int last = analysis::recordOfElement(analysis::staffElement(analysis::kStaffLines));
  std::vector<std::string> records(static_cast<size_t>(last), analysisRecord(""));
  // Elements count from 0 and records from 1: element e is records[e], stored later as record e +
  // 1. There is no range check, so the vector must reach the highest element asked for.
  auto at = [&](int element) -> std::string& { return records[static_cast<size_t>(element)]; };

  std::vector<TaxCode> codes = taxCodesFor(country);
  // Codes count from 1 and the vector from 0. For the UK, code 3 takes codes[2], which puts
  // STANDARD and a rate of 20 percent into its record.
  for (int c = 1; c <= analysis::kTaxCodes; ++c) {
    std::string& r = at(analysis::taxCodeElement(c));
    setAnalysisLabel(r, codes[static_cast<size_t>(c - 1)].label);
    setAmount(r, analysis::tax::rate, codes[static_cast<size_t>(c - 1)].rate);
  }
  setAnalysisLabel(at(analysis::salesCategoryElement(1)), "GENERAL");
  // Section 1 of the Ledger, Book 3, is written here and again by the next loop. That loop must
  // stay second, so that the country's own label is the one that remains.
  for (int b = 1; b <= 4; ++b)
    setAnalysisLabel(at(analysis::sectionLabelElement(b, 1)), kFirstSectionLabels[b]);
  for (int s = 1; s <= 9; ++s)
    setAnalysisLabel(at(analysis::sectionLabelElement(3, s)), ledgerSectionLabel(country, s));
  return records;
}

// The text is returned line by line as it will be shown. A change must keep the number of lines
// and the width that the header gives for help files, so a longer explanation has to replace
// another line.
std::vector<std::string> libraryHelp() {
  return {
      "             THE BOOKS OF ACCOUNT",
      "Open a Book with its function key:",
      "  F3 Purchases - the suppliers",
      "  F4 Sales     - the customers",
      "  F5 Ledger    - the general ledger",
      "  F6 Inventory - the products",
      "  F7 Job Cards - when they are in use",
      "F8 Utilities: print the spooled reports,",
      "   rebuild the Books, heading, passwords,",
      "   tax and sales analysis, new period.",
      "F10 Finish leaves the system.",
      "The Ledger's figures and some reports need",
      "the Supervisor's password.",
  };
}

// Two lines depend on the country. The US form has F3 Check on the first of them, which moves F9
// Journal down beside the Inventory keys. Both forms take two lines, so the length of the help is
// the same for every country.
std::vector<std::string> bookHelp(std::string_view country) {
  return {
      "Arrows move over the lines and pages;",
      "PgDn/PgUp: next/previous section; Home",
      "the first section; End the reports page.",
      "Enter or F8 View shows the account card.",
      "F1 Invoice          Shift-F1 Credit Note",
      country == "US" ? "F3 Check  F4 Payment  F5 Receipt" : "F4 Payment  F5 Receipt  F9 Journal",
      country == "US" ? "F9 Journal; Inventory: F4 Out, F5 In"
                      : "Inventory: F4 Goods Out, F5 Goods In",
      "F6 Move a line, then Put it elsewhere.",
      "F7 Search, or just type the text.",
      "Shift-F2 AddPage  Shift-F3 Insert",
      "Shift-F4 Change   Shift-F5 Delete",
      "Shift-F6 DelPage  Shift-F7 Label",
      "F10 Finish closes the Book.",
  };
}

// The key names are plain text here and are not tied to the form's code: when a key of the form
// changes, this text has to be changed by hand.
std::vector<std::string> invoiceHelp() {
  return {
      "             THE INVOICE FORM",
      "Up/Down move over the 24 lines of the form;",
      "PgDn/PgUp the next or previous page, Home",
      "the first line.",
      "F7 Ledger puts a Ledger account on the line,",
      "F8 Inv'try a product: move to it, then",
      "F8 Proceed; F1 View shows its card.",
      "F6 Text: a line of text on a printed form.",
      "Ins inserts an empty line, Del deletes one.",
      "A line chosen again replaces the old one.",
      "F9 Cancel gives up the whole document.",
      "F10 Process stores the document, and prints",
      "it when it is to be printed.",
  };
}

std::vector<std::string> cashJournalHelp() {
  return {
      "          THE OUTSTANDING ITEMS",
      "Up/Down move to the invoice or credit note;",
      "PgDn/PgUp the next or previous sixteen,",
      "Home the first item.",
      "F8 Offset asks how much of the amount goes",
      "to the item under the cursor; it proposes",
      "the whole amount still outstanding.",
      "F7 Auto pays the invoices in the order they",
      "were entered while the amount lasts.",
      "F10 Process stores the entry: what no item",
      "took stays on the account as an item of",
      "its own. F9 Restart stores nothing.",
      "",
  };
}

std::vector<std::string> dumpHelp() {
  return {
      "         DUMP ACCOUNT DATA TO DISK",
      "Move the bar with the arrow keys, PgUp,",
      "PgDn, Home and End; Include (F8) adds the",
      "item under the bar: the items are written",
      "in the order they were included.",
      "Transactions writes a row for each",
      "transaction between the dates you give.",
      "Proceed (F10) asks for the file's name, in",
      "the data folder and without a path: .WKS",
      "makes a worksheet, any other extension a",
      "text file. The file is written whole or",
      "not at all. Cancel (F9) leaves.",
      "",
  };
}

}  // namespace keda
