// Invoice entry's start: the kind of document and its form, the period check,
// how the document is made (with the test print of pre-printed forms), the
// tax status and price scale of a sale in each country, the header fields of
// documents entered by hand and of printed ones with their Restart steps, the
// way out (always to KEDAINV2), and the style setting that offers the test
// print.
#include <gtest/gtest.h>

#include <fstream>

#include "books/settings.h"
#include "tests/invoicing/kedainv1_fixture.h"

namespace keda {
namespace {

using test::At;

// GoogleTest builds a new StartUp object for each TEST_F, so nothing held in the fixture passes
// from one test to the next. The cases looped over inside one test do share it: what a case sets
// in ctx, sys or lib is still there for the following case unless that case sets it again.
class StartUp : public test::InvoiceEntryTest {};

// The tests are written around this day, 15 June 2026. The period table counts May as behind and
// July as ahead, and the header tests expect 150626 in the date question and 15-Jun-26 on the
// form, so moving the day means reworking those rows too.
const std::string kToday = DateCode(26, 6, 15);

// Takes the character as a number so that codes above 127 can be written plainly; the cast keeps
// the byte whether char is signed or not. n must not be negative, since the conversion to size_t
// would turn it into a huge length.
std::string repeat(int code, int n) {
  return std::string(static_cast<size_t>(n), static_cast<char>(code));
}

// ---- The document and its form ---------------------------------------------------

struct KindCase {
  const char* name;
  const char* country;
  int book;
  bool cashSection;  // the customer stands in the section labelled CASH SALES
  // 1 enters an invoice and 2 a credit note. The value goes straight to enter().
  int action;
  // Row, column and expected text, rows and columns counted from 1. Cells that a case does not
  // list go unchecked, so a row names just what sets its document apart; the parts common to the
  // documents are checked once in the loop.
  std::vector<At> screen;
  const char* prompt;  // the first question
};

// Enters each document with no keys at all, so the program draws the form and stops at its first
// question. The kind of document follows from the Book, the action and the section's label, and
// the tax wording from the country.
TEST_F(StartUp, EachKindOfDocumentShowsItsForm) {
  // 28 characters of name and two blanks make up the same 30 columns as the address lines below
  // it, so text left over in the last two columns would fail the check as well.
  const std::string name = fitText("BRAMBLE STORES", 28) + "  ";
  const std::vector<KindCase> cases = {
      {"sales invoice",
       "UK",
       kSales,
       false,
       1,
       {{6, 4, name},
        {7, 4, fitText("1 HIGH STREET", 30)},
        {8, 4, fitText("NEWTOWN", 30)},
        {6, 68, "Invoice"},
        {10, 46, "Price per "},
        {10, 60, "VAT"}},
       "Select Invoice Print, Spool to Disk or Manual Entry"},
      {"sales invoice, US: the whole tax name between the column lines",
       "US",
       kSales,
       false,
       1,
       {{6, 68, "Invoice"}, {10, 46, "Price per "}, {10, 56, "\xb3 Sales Tax\xb3"}},
       "Select Invoice Print, Spool to Disk or Manual Entry"},
      {"sales credit note",
       "UK",
       kSales,
       false,
       2,
       {{6, 4, name}, {6, 68, "Credit "}},
       "Select Credit Print, Spool to Disk or Manual Entry"},
      {"cash sale",
       "UK",
       kSales,
       true,
       1,
       {{6, 4, "C A S H   S A L E    " + std::string(9, ' ')},
        {7, 4, std::string(30, ' ')},
        {8, 4, name},
        {6, 68, "Invoice"}},
       "Select Invoice Print, Spool to Disk or Manual Entry"},
      {"cash refund",
       "NZ",
       kSales,
       true,
       2,
       {{6, 4, "C A S H   R E F U N D" + std::string(9, ' ')}, {8, 4, name}, {10, 60, "GST"}},
       "Select Credit Print, Spool to Disk or Manual Entry"},
      {"purchase invoice, UK",
       "UK",
       kPurchases,
       false,
       1,
       {{6, 4, name}, {7, 4, fitText("2 MILL LANE", 30)}, {10, 47, "Measure"}},
       "Are the Invoice lines inclusive of VAT ?"},
      {"purchase credit note, NZ",
       "NZ",
       kPurchases,
       false,
       2,
       {{6, 68, "Credit"}},
       "Are the Credit lines inclusive of GST ?"},
      {"purchase invoice, AUST",
       "AUST",
       kPurchases,
       false,
       1,
       {{6, 68, "Invoice"}},
       "Invoice Number"},
      {"purchase credit note, US",
       "US",
       kPurchases,
       false,
       2,
       {{6, 68, "Credit"}},
       "Credit Number"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    useCountry(c.country);
    // Section 2 becomes the cash section and the case's customer is put there; the other customers
    // go into section 1. The label has to be in place before entry starts, because it is what
    // turns an invoice into a cash sale and a credit note into a cash refund.
    if (c.cashSection) test::labelSection(sys, kSales, 2, "CASH SALES");
    const double recno = c.book == kSales ? customer("BRAMBLE STORES", {}, c.cashSection ? 2 : 1)
                                          : supplier("BRAMBLE STORES");
    // enter() returns the context handed to the next program, or nullptr when the keys ran out
    // while a question was still waiting. The tests below rely on this: nullptr means still in
    // entry, a pointer means the program has left.
    EXPECT_EQ(enter(recno, c.action, ""), nullptr);
    expectScreen(c.screen);
    EXPECT_EQ(prompt(), c.prompt);
    // The frame and the rules of the form are the same for every document.
    expectScreen({{5, 1, repeat(201, 1)},
                  {5, 80, repeat(187, 1)},
                  {22, 1, repeat(200, 1)},
                  {22, 80, repeat(188, 1)},
                  {9, 3, repeat(205, 31) + repeat(216, 1)},
                  {9, 43, repeat(209, 1)},
                  {9, 56, repeat(209, 1)},
                  {9, 67, repeat(216, 1)},
                  {11, 34, repeat(216, 1)},
                  {11, 43, repeat(216, 1)},
                  {11, 56, repeat(216, 1)},
                  {20, 34, repeat(207, 1)},
                  {20, 43, repeat(207, 1)},
                  {20, 56, repeat(216, 1)},
                  {20, 67, repeat(216, 1)},
                  {20, 78, repeat(205, 1)},
                  {10, 15, "Title"},
                  {10, 35, "Quantity"},
                  {10, 71, "Amount"},
                  {6, 34, "\xb3"},
                  {8, 67, "\xb3"},
                  {12, 43, "\xb3"},
                  {19, 56, "\xb3"},
                  {21, 56, "\xb3"},
                  {21, 67, "\xb3"},
                  {21, 68, "      0.00"}});
    // The Book that was on the screen is gone.
    EXPECT_EQ(at(4, 1, 80), std::string(80, ' '));
    EXPECT_EQ(at(23, 1, 80), std::string(80, ' '));
  }
}

// ---- The period check ----------------------------------------------------------------

struct PeriodCase {
  const char* name;
  std::string bookPeriod;  // the Sales Book's month up to date
  bool nextPeriodOpen;
  // The answer to the period question: F8 is Yes, F10 is No and F9 is Restart. It is empty where
  // the question is not expected.
  const char* keys;
  bool asked;
  bool datedToToday;  // the Book record is stored with today's date
  bool goesOn;        // the mode menu follows
};

// With today at 15 June 2026 a Book in May 2026 brings the question, and one already in July does
// not. June 2025 brings it although the month is the same, so the year must count in the
// comparison. A start date of 1 January 1985 or an open next period suppresses the question.
TEST_F(StartUp, PeriodCheckAsksWhenTheBookIsInAnotherMonth) {
  const double recno = customer("BRAMBLE STORES");
  const std::vector<PeriodCase> cases = {
      {"yes", DateCode(26, 5, 1), false, "F8", true, true, true},
      {"no", DateCode(26, 5, 1), false, "F10", true, false, false},
      {"restart", DateCode(26, 5, 1), false, "F9", true, false, false},
      {"a next period is open", DateCode(26, 5, 1), true, "", false, false, true},
      {"the Book's first date", DateCode(85, 1, 1), false, "", false, false, true},
      {"the same month", DateCode(26, 6, 1), false, "", false, false, true},
      {"moved on into next month early", DateCode(26, 7, 1), false, "", false, false, true},
      {"the same month a year behind", DateCode(25, 6, 1), false, "F10", true, false, false},
  };
  for (const PeriodCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string& sales = ctx.bookRecords[kSales];
    setText(sales, book::monthUpToDate, c.bookPeriod);
    // Three blanks in the date mean that no next period is open. Both values are written out for
    // each row, so an open period set by one row cannot leak into the next.
    setText(ctx.systemRecord, sys::nextPeriodStart, c.nextPeriodOpen ? DateCode(26, 7, 1) : "   ");
    // The month was changed in the context's copy alone. It has to reach the disk as well, because
    // the end of the loop reads the LEDGER record back and expects the old month there whenever
    // the answer was not Yes.
    ASSERT_EQ(writeRecord(lib, "LEDGER", 0, 2, ""), StoreStatus::Okay);
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);

    // Rows that expect the question are run twice: here without an answer, to look at the question
    // itself, and then below with the answer. The first run ends before anything is decided, so
    // the second meets the same Books.
    if (c.asked) {
      EXPECT_EQ(enter(recno, 1, ""), nullptr);
      EXPECT_EQ(message(), "The Book is in a Different Month to Today's Date");
      EXPECT_EQ(prompt(), "Did you remember to do the New Period ?");
    }
    // The extra F9 leaves the mode menu in the rows that get that far, so every row ends with a
    // hand-over that can be inspected. After No or Restart the program has already left by the
    // time F9 would be read.
    const ChainContext* handed = enter(recno, 1, std::string(c.keys) + " F9");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->actionCode, 0);
    // After a Yes the mode menu was left with Restart; after a No nothing
    // else was asked.
    EXPECT_EQ(prompt(), c.goesOn ? "Select Invoice Print, Spool to Disk or Manual Entry"
                                 : "Did you remember to do the New Period ?");
    // The stored record and the one handed over must agree. For the Yes row both hold 15 June, the
    // day itself and not the first of the month; for the No row both still hold 1 May.
    const std::string stored = readRecord(lib, "LEDGER", kSales).record();
    EXPECT_EQ(textAt(stored, book::monthUpToDate), c.datedToToday ? kToday : c.bookPeriod);
    EXPECT_EQ(textAt(handed->bookRecords[kSales], book::monthUpToDate),
              c.datedToToday ? kToday : c.bookPeriod);
  }
}

TEST_F(StartUp, PeriodDateThatCannotBeWrittenGivesTheDocumentUp) {
  const double recno = customer("BRAMBLE STORES");
  // Only the copy in memory is moved back to May, while the disk keeps 1 June. The two different
  // months let the checks at the end tell which copy was touched if either one changes.
  setText(ctx.bookRecords[kSales], book::monthUpToDate, DateCode(26, 5, 1));
  // The fault names the file, the operation, the record and how often it strikes: here any LEDGER
  // record, written, once. SYSTEM is not affected, and the failure mark is expected in the SYSTEM
  // record handed over.
  lib.store->injectFault({"LEDGER", 'W', -1, 1});
  const ChainContext* handed = enter(recno, 1, "F8");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->actionCode, 0);
  EXPECT_TRUE(flagAt(handed->systemRecord, sys::storeFailed));
  // The Book keeps its month, in memory as on disk.
  EXPECT_EQ(textAt(handed->bookRecords[kSales], book::monthUpToDate), DateCode(26, 5, 1));
  EXPECT_EQ(textAt(readRecord(lib, "LEDGER", kSales).record(), book::monthUpToDate),
            DateCode(26, 6, 1));
}

// ---- How a sale is made ----------------------------------------------------------------

// The test print lines up pre-printed forms: it is offered for styles 0 and 1,
// which the SETTINGS.INI of the Books chooses.
TEST_F(StartUp, TestPrintIsOfferedForPrePrintedFormsOnly) {
  // The style travels the whole way from the settings file to the menu: the file is rewritten,
  // read, applied to the context, and then entry is started. Styles 0 and 1 must show the test
  // print, 2 and 3 must not.
  const double recno = customer("BRAMBLE STORES");
  for (int style = 0; style <= 3; ++style) {
    SCOPED_TRACE(style);
    const std::string path = sys.dir.str() + "SETTINGS.INI";
    std::string text = settingsText(readSettings(sys.dir.str()));
    // The line to change is found in the text that settingsText() produces, so the rest of the
    // file keeps its current values. The assertion matters, as replace() throws when given npos as
    // its start.
    const size_t where = text.find("invoiceFormStyle = ");
    ASSERT_NE(where, std::string::npos);
    text.replace(where, text.find('\n', where) - where,
                 "invoiceFormStyle = " + std::to_string(style));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream would still hold the text in its buffer when readSettings() opens the
    // file on the next line.
    std::ofstream(path) << text;
    applySettings(readSettings(sys.dir.str()), ctx);
    ASSERT_EQ(ctx.invoiceFormStyle, style);

    EXPECT_EQ(enter(recno, 1, ""), nullptr);
    const bool offered = style <= 1;
    EXPECT_EQ(prompt(), offered ? "Select Invoice Print, Spool to Disk, Test Print or Manual Entry"
                                : "Select Invoice Print, Spool to Disk or Manual Entry");
    // Row 25 is the bar of function keys, with eight columns to a key: F6 starts at 5 x 8 + 1 =
    // 41. When the test print is not offered its place must be blank, and not merely inactive.
    EXPECT_EQ(at(25, 41, 8), offered ? "6Test   " : std::string(8, ' '));
  }
}

TEST_F(StartUp, TestPrintGoesToThePrinterAndTheMenuComesBack) {
  const double recno = customer("BRAMBLE STORES");
  ctx.invoiceFormStyle = 1;
  ReportCapture printed;
  // The capture takes the printed lines in place of the printer. It points to a local object, and
  // is cleared again before the second half, where the output has to go to the printer command.
  lib.report.capture = &printed;
  // nullptr shows that F6 does not leave the program: the test form is printed and the mode menu
  // asks again, as the last check of this half confirms.
  EXPECT_EQ(enter(recno, 1, "F6"), nullptr);
  EXPECT_EQ(ctx.outputDevice, "Printer");
  ASSERT_FALSE(printed.lines.empty());
  EXPECT_NE(printed.text().find(std::string(30, '*')), std::string::npos);
  EXPECT_EQ(prompt(), "Select Invoice Print, Spool to Disk, Test Print or Manual Entry");

  // The printer fails: the document is given up.
  lib.report.capture = nullptr;
  // The Unix command false does nothing and exits with a failure status, which gives a printer
  // error without a printer. Entry must then leave with action code 0, so that no document is
  // stored.
  ctx.printerCommand = "false";
  const ChainContext* handed = enter(recno, 1, "F6");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->actionCode, 0);
}

// ---- Tax status and price scale of a sale ----------------------------------------------

struct TaxCase {
  const char* name;
  const char* country;
  bool cashSection;
  std::function<void(std::string&)> fill;  // the customer's fields
  const char* keys;                        // from the mode menu to the form
  const char* statusLine;                  // row 21, column 4, 34 characters
  const char* certificate;                 // handed over
};

// Each row is run twice with the same keys. The first run stops on the form, where the status line
// can be read from the screen; the second adds F10, because the certificate can be seen only in
// the header that is handed over.
TEST_F(StartUp, TaxStatusAndPriceScaleFollowTheCountry) {
  auto scale = [](int s, std::function<void(std::string&)> more = {}) {
    // The returned function runs later, inside customer(), when the parameters of scale() are
    // gone, so s and more are captured by value.
    return [s, more](std::string& a) {
      setSmall(a, trader::priceScale, s);
      // Rows that need just a price scale leave more empty, and calling an empty std::function
      // throws.
      if (more) more(a);
    };
  };
  // Printed cash sales take the typed answer over the customer's own scale: the NZ customer has
  // scale 1, but F7 gives SCALE 2 and F8 gives SCALE 3. AUST shows words for the scales, here NONE
  // for 0, WHOLESALE for 1 and RETAIL for 2. In the US, tax scales 2 and 17 make the sale exempt
  // without a menu, whereas 5 brings the Resale or Taxable menu.
  const std::vector<TaxCase> cases = {
      {"UK, tax payable", "UK", false, scale(2), "F5 \"A1\" Enter Enter", "VAT TO PAY - SCALE 2",
       ""},
      {"UK, exempt customer", "UK", false,
       scale(1, [](std::string& a) { setSmall(a, trader::taxStatus, 1); }), "F5 \"A1\" Enter Enter",
       "VAT EXEMPT CUSTOMER - SCALE 1", "VAT EXEMPT CUSTOMER"},
      {"NZ printed cash sale, tax payable", "NZ", true, scale(1), "F8 F8 F7 Enter Enter Enter",
       "GST TO PAY - SCALE 2", ""},
      {"NZ printed cash sale, exempt", "NZ", true, scale(1), "F8 F10 F8 Enter Enter Enter",
       "GST EXEMPT CUSTOMER - SCALE 3", "GST EXEMPT CUSTOMER"},
      {"AUST quoted, the customer's certificate", "AUST", false,
       scale(2, [](std::string& a) { setText(a, trader::taxCertificate, "Q12345"); }),
       "F5 F6 \"A1\" Enter Enter", "TAX CERT. Q12345     - RETAIL", "Q12345"},
      {"AUST printed cash sale, certificate typed", "AUST", true, scale(0),
       "F8 F6 \"T777\" Enter F7 Enter Enter Enter", "TAX CERT. T777 - TRADE", "T777"},
      {"AUST exempt", "AUST", false, scale(1), "F5 F7 \"A1\" Enter Enter",
       "TAX EXEMPT CUSTOMER - WHOLESALE", ""},
      {"AUST taxable, no scale", "AUST", false, scale(0), "F5 F8 \"A1\" Enter Enter",
       "TAXABLE CUSTOMER - NONE", "TAX TO PAY"},
      {"US exempt scale, no menu", "US", false,
       scale(1, [](std::string& a) { setSmall(a, trader::usTaxScale, 2); }),
       "F5 \"A1\" Enter Enter", "TAX EXEMPT CUSTOMER - SCALE 1", ""},
      {"US scale out of range is exempt", "US", false,
       scale(1, [](std::string& a) { setSmall(a, trader::usTaxScale, 17); }),
       "F5 \"A1\" Enter Enter", "TAX EXEMPT CUSTOMER - SCALE 1", ""},
      {"US taxable", "US", false,
       scale(3, [](std::string& a) { setSmall(a, trader::usTaxScale, 5); }),
       "F5 F8 \"A1\" Enter Enter", "TAXABLE CUSTOMER - SCALE 3", "TAX TO PAY"},
      {"US resale, the customer's certificate", "US", false,
       scale(1,
             [](std::string& a) {
               setSmall(a, trader::usTaxScale, 5);
               // The US rows store the certificate packed, while the AUST row stores Q12345 as
               // plain text. RS-9001 is taken without a question, so after F8 F7 the three Enters
               // answer the order number and the two delivery lines.
               setText(a, trader::taxCertificate, packText40("RS-9001"));
             }),
       "F8 F7 Enter Enter Enter", "RESALE QUOTED - SCALE 1", "RS-9001"},
      {"US resale, a short certificate is asked for", "US", false,
       scale(1,
             [](std::string& a) {
               setSmall(a, trader::usTaxScale, 5);
               // R1 is too short to be accepted as it stands, so the program asks for a
               // certificate. The keys therefore hold one answer more than the row above: RC-42
               // with its Enter, then the three Enters of the header.
               setText(a, trader::taxCertificate, packText40("R1"));
             }),
       "F8 F7 \"RC-42\" Enter Enter Enter Enter", "RESALE QUOTED - SCALE 1", "RC-42"},
      {"US printed cash sale: the typed scale", "US", true, scale(1),
       "F8 \"2\" Enter F7 Enter Enter Enter", "TAX EXEMPT CUSTOMER - SCALE 2", ""},
  };
  for (const TaxCase& c : cases) {
    SCOPED_TRACE(c.name);
    useCountry(c.country);
    if (c.cashSection) test::labelSection(sys, kSales, 2, "CASH SALES");
    const double recno = customer("BRAMBLE STORES", c.fill, c.cashSection ? 2 : 1);
    EXPECT_EQ(enter(recno, 1, c.keys), nullptr);
    EXPECT_EQ(prompt(), "Move Up or Down to the required line and Select a Function Key");
    EXPECT_EQ(at(21, 4, 34), fitText(c.statusLine, 34));
    const ChainContext* handed = enter(recno, 1, std::string(c.keys) + " F10");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->actionCode, 1);
    // The header keeps 15 characters of certificate, so the expected text is fitted to the same
    // width. An empty expectation becomes 15 blanks, which proves that nothing was left in the
    // field from another customer.
    EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::taxCertificate),
              fitText(c.certificate, 15));
  }
}

// Both F9 and Esc serve as Restart here. The last AUST row needs two of them, since Esc at the
// certificate goes back to the AUST menu and F9 there goes back to the mode menu.
TEST_F(StartUp, RestartInTheTaxAndPriceQuestionsGoesBackToTheModeMenu) {
  const std::string mode = "Select Invoice Print, Spool to Disk or Manual Entry";
  struct Case {
    const char* country;
    const char* keys;
  } cases[] = {
      {"AUST", "F5 F9"},         // the Quoted, Exempt, Taxable menu
      {"US", "F5 F9"},           // Resale or Taxable
      {"NZ", "F8 F9"},           // is the tax payable on a cash sale
      {"UK", "F8 F8 F9"},        // the price scale of a cash sale
      {"US", "F8 Esc"},          // the tax scale of a cash sale
      {"AUST", "F8 F6 Esc F9"},  // the certificate, then the AUST menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " " + c.keys);
    useCountry(c.country);
    test::labelSection(sys, kSales, 2, "CASH SALES");
    // The customer stands in the cash section so that F8 leads to the cash sale questions. Tax
    // scale 5 is there for the US rows: an exempt scale would skip the Resale or Taxable menu that
    // the first of them restarts from.
    const double recno = customer(
        "CASH", [](std::string& a) { setSmall(a, trader::usTaxScale, 5); }, 2);
    EXPECT_EQ(enter(recno, 1, c.keys), nullptr);
    EXPECT_EQ(prompt(), mode);
  }
}

// The credit left is the limit less the four age balances: 2000 - (250 + 100.40 + 0 + 49.60) =
// 1600, and 1000 - 1250 = -250. The overdrawn customer still reaches the form like the others. A
// limit of 0 means that no limit is set, and that text is the one highlighted.
TEST_F(StartUp, CreditLeftIsShownNeverEnforced) {
  struct Case {
    double limit;
    std::array<double, 4> balances;
    const char* text;
    bool highlighted;
  } cases[] = {
      {0, {500, 0, 0, 0}, "NO CREDIT LIMIT", true},
      {2000, {250, 100.40, 0, 49.60}, "CREDIT LEFT 1600", false},
      {1000, {600, 300, 200, 150}, "CREDIT LEFT -250", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const double recno = customer("BRAMBLE STORES", [&c](std::string& a) {
      setAmount(a, trader::creditLimit, c.limit);
      for (int b = 0; b <= 3; ++b)
        setAmount(a, trader::ageBucket(b), c.balances[static_cast<size_t>(b)]);
    });
    EXPECT_EQ(enter(recno, 1, "F5 \"A1\" Enter Enter"), nullptr);
    EXPECT_EQ(at(21, 38, 18), fitText(c.text, 18));
    EXPECT_EQ(lib.screen.cell(21, 38).highlight, c.highlighted);
  }
}

// ---- The header ------------------------------------------------------------------------

TEST_F(StartUp, ManualEntryAsksNumberAndDateAndRefusesALaterDate) {
  const double recno = customer("BRAMBLE STORES");
  // The last reference used is offered as a reminder beside the number question, so R77 must
  // appear in row 2.
  ctx.lastReference = "R77";
  EXPECT_EQ(enter(recno, 1, "F5"), nullptr);
  EXPECT_NE(sys.h.row(2).find("Invoice Number R77"), std::string::npos) << sys.h.row(2);

  EXPECT_EQ(enter(recno, 1, "F5 \"INV9\" Enter"), nullptr);
  // Nine columns hold No. and a number padded to six characters, which is why two blanks follow
  // INV9.
  EXPECT_EQ(at(7, 68, 9), "No.INV9  ");
  EXPECT_NE(sys.h.row(2).find("Transaction Date 150626"), std::string::npos) << sys.h.row(2);

  // Dates are typed as day, month and year, so they cannot be compared as numbers. 010127 is
  // smaller than 150626 but lies in 2027 and must be refused; 311225 is larger but lies in 2025
  // and must be accepted. Today itself is allowed, and tomorrow, 160626, is not.
  struct Case {
    const char* date;
    bool accepted;
    const char* shown;
  } cases[] = {{"160626", false, ""},
               {"010127", false, ""},
               {"150626", true, "15-Jun-26"},
               {"311225", true, "31-Dec-25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const ChainContext* handed =
        enter(recno, 1, std::string("F5 \"INV9\" Enter \"") + c.date + "\" Enter F10");
    // A refused date leaves the program at the date question, so there is no handed-over context
    // to look at and the rest of the checks would read through a null pointer.
    if (!c.accepted) {
      EXPECT_EQ(handed, nullptr);
      EXPECT_EQ(message(), "Transactions dated beyond Today's Date are not allowed.");
      EXPECT_NE(sys.h.row(2).find("Transaction Date"), std::string::npos);
      continue;
    }
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::dateText), c.shown);
    EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::documentNumber), "INV9  ");
    // 0 in the print mode column marks a document entered by hand. The printed sale in the next
    // test carries kTrue in the same place.
    EXPECT_EQ(invoice::valueAt(*handed, invoice::kDocumentRow, invoice::printModeColumn), 0);
  }
}

TEST_F(StartUp, PrintedDocumentTakesTheNextNumberAndAsksOrderAndDelivery) {
  const double recno = customer("BRAMBLE STORES");
  // The next number is stored packed in SYSTEM, while the screen and the header show it as plain
  // text.
  setText(ctx.systemRecord, sys::nextInvoiceNumber, packReference("INV042"));
  const ChainContext* handed =
      enter(recno, 1, "F7 \"PO-1\" Enter \"BACK DOOR\" Enter \"BEFORE NOON\" Enter");
  EXPECT_EQ(handed, nullptr);
  expectScreen({{6, 35, "Order No.PO-1    "},
                {7, 35, fitText("BACK DOOR", 24)},
                {8, 35, fitText("BEFORE NOON", 24)},
                {7, 68, "No.INV042"},
                {8, 68, "15-Jun-26"}});
  EXPECT_EQ(ctx.outputDevice, "Disk");  // Spool

  handed = enter(recno, 1, "F8 \"PO-1\" Enter \"BACK DOOR\" Enter \"BEFORE NOON\" Enter F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->outputDevice, "Printer");
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::orderNumber), "PO-1    ");
  // The number is the one the first run had shown. Entry takes the next number without moving it
  // on, so a document that is abandoned uses none up; KEDAINV2 advances it when a printed document
  // is stored.
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::documentNumber), "INV042");
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::date), kToday);
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::deliveryLine1),
            fitText("BACK DOOR", 24));
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::deliveryLine2),
            fitText("BEFORE NOON", 24));
  EXPECT_EQ(invoice::valueAt(*handed, invoice::kDocumentRow, invoice::printModeColumn), kTrue);

  // Untouched, the order number and the delivery lines go as they start.
  handed = enter(recno, 1, "F8 Enter Enter Enter F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::orderNumber), "  N/A   ");
  EXPECT_EQ(textAt(handed->invoiceHeader, invoice::header::deliveryLine1), fitText("-", 24));
}

// Each question of the header offers on its bar what it takes, Restart, and
// no key of the menu answered before it.
TEST_F(StartUp, TheHeaderQuestionsOfferOnlyRestart) {
  const double sale = customer("BRAMBLE STORES");
  const double purchase = supplier("MILL SUPPLIES");
  // 64 blanks cover the places of F1 to F8, then comes F9 and then the blank place of F10, 80
  // columns in all. Comparing the whole row catches keys left over from the menu answered before.
  const std::string restartOnly = std::string(64, ' ') + "9Restart" + std::string(8, ' ');
  struct Case {
    const char* name;
    bool sales;
    const char* keys;
    const char* prompt;
  } cases[] = {
      {"purchase's number after the inclusive question", false, "F10", "Invoice Number"},
      {"purchase's date", false, "F10 \"P1\" Enter", "Transaction Date"},
      {"sale's number after the mode menu", true, "F5", "Invoice Number"},
      {"order number of a printed sale", true, "F8", "Customer's Order Number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enter(c.sales ? sale : purchase, 1, c.keys), nullptr);
    // Only the beginning is compared, so the check does not depend on what the question shows
    // after its own words.
    EXPECT_EQ(prompt().substr(0, std::string(c.prompt).size()), c.prompt);
    EXPECT_EQ(sys.h.row(25), restartOnly);
    EXPECT_EQ(sys.h.row(24), std::string(80, ' '));
  }
}

// Restart steps back one question; from the first question of a purchase, or
// the mode menu of a sale, it leaves the program.
TEST_F(StartUp, RestartStepsBackThroughTheHeader) {
  const double sale = customer("BRAMBLE STORES");
  const double purchase = supplier("MILL SUPPLIES");
  const std::string mode = "Select Invoice Print, Spool to Disk or Manual Entry";
  // Going back does not retrace the inclusive question of a purchase: Restart there and Restart at
  // the purchase's number both leave the program. A sale goes from number or order number to the
  // mode menu, from date to number, and from each delivery line to the question before it.
  struct Case {
    const char* name;
    bool sales;
    const char* keys;
    const char* where;  // the question the user is back at; "" = left the program
  } cases[] = {
      {"mode menu", true, "F9", ""},
      {"sale's number", true, "F5 Esc", "mode"},
      {"sale's date", true, "F5 \"A1\" Enter Esc", "Invoice Number"},
      {"order number", true, "F8 Esc", "mode"},
      {"delivery line 1", true, "F8 Enter Esc", "Customer's Order Number"},
      {"delivery line 2", true, "F8 Enter Enter Esc", "Delivery Instructions Line 1"},
      {"inclusive question", false, "F9", ""},
      {"purchase's number", false, "F10 Esc", ""},
      {"purchase's date", false, "F10 \"P1\" Enter F9", "Invoice Number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ChainContext* handed = enter(c.sales ? sale : purchase, 1, c.keys);
    // The literal is turned into a std::string so that its text is compared and not its address.
    if (std::string(c.where).empty()) {
      ASSERT_NE(handed, nullptr);
      EXPECT_EQ(handed->actionCode, 0);
      continue;
    }
    EXPECT_EQ(handed, nullptr);
    const std::string where = std::string(c.where) == "mode" ? mode : c.where;
    EXPECT_EQ(prompt().substr(0, where.size()), where);
  }
}

// ---- The way out ---------------------------------------------------------------------------

TEST_F(StartUp, EveryWayOutGoesToKedainv2WithThePlaceInTheBooksBack) {
  const double recno = customer("BRAMBLE STORES");
  struct Case {
    const char* name;
    const char* keys;
    int actionCode;
  } cases[] = {
      {"process", "F5 \"A1\" Enter Enter F10", 1},
      {"cancel", "F5 \"A1\" Enter Enter F9 F8", 0},
      {"cancel after choosing a product", "F5 \"A1\" Enter Enter F8 F9 F9 F8", 0},
      {"restart at the mode menu", "F9", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.currentPage = 0;
    const ChainContext* handed = enter(recno, 1, c.keys);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->actionCode, c.actionCode);
    EXPECT_EQ(handed->currentBook, kSales);
    EXPECT_EQ(handed->currentSection, 1);
    EXPECT_EQ(handed->currentPage, 0);
    EXPECT_EQ(handed->currentLine, 0);
    EXPECT_EQ(handed->outputChannelOpen, kFalse);
  }
  // Cancel asks first; anything but Yes goes on with the form.
  EXPECT_EQ(enter(recno, 1, "F5 \"A1\" Enter Enter F9"), nullptr);
  EXPECT_EQ(prompt(), "Are you sure you wish to Cancel the Complete Invoice ?");
  // F10 at the question is not a Yes, so the program returns to the form with the document still
  // open, which nullptr and the form's own prompt show.
  EXPECT_EQ(enter(recno, 2, "F5 \"A1\" Enter Enter F9 F10"), nullptr);
  EXPECT_EQ(prompt(), "Move Up or Down to the required line and Select a Function Key");
}

TEST_F(StartUp, ACustomerThatCannotBeReadGivesTheDocumentUp) {
  const double recno = customer("BRAMBLE STORES");
  // Every read of the customer fails from now on.
  lib.store->injectFault({"ACCOUNT", 'R', static_cast<long>(recno), 0});
  // The fault was laid after the customer had been made, with a repeat count of 0, so that reading
  // the account again does not help. Entry must give the document up with action code 0, mark the
  // failure and tell the user.
  const ChainContext* handed = enter(recno, 1, "");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->actionCode, 0);
  EXPECT_TRUE(flagAt(handed->systemRecord, sys::storeFailed));
  EXPECT_EQ(message(), "Error in Loading Files from Disk");
}

// ---- Started from the main program ---------------------------------------------------------

// F1 (an invoice) and Shift-F1 (a credit note) on a customer's or a supplier's
// line of the main program start invoice entry on that account, and the Books
// are where they were when it hands over.
TEST_F(StartUp, TheMainProgramStartsItOnTheCursorLine) {
  test::labelSection(sys, kSales, 2, "CASH SALES");
  customer("ACORN LTD");
  const double second = customer("BRAMBLE STORES");
  const double counter = customer("COUNTER SALES", {}, 2);
  const double mill = supplier("MILL SUPPLIES");
  struct Case {
    const char* name;
    int book, section, line;
    double account;
    const char* key;
    int action;
    At shown;  // on the invoice form
  } cases[] = {
      {"invoice to a customer", kSales, 1, 1, second, "F1", 1, {6, 68, "Invoice"}},
      {"credit note to a customer", kSales, 1, 1, second, "S-F1", 2, {6, 68, "Credit"}},
      {"cash sale", kSales, 2, 0, counter, "F1", 1, {6, 4, "C A S H   S A L E"}},
      {"cash refund", kSales, 2, 0, counter, "S-F1", 2, {6, 4, "C A S H   R E F U N D"}},
      {"purchase invoice", kPurchases, 1, 0, mill, "F1", 1, {6, 68, "Invoice"}},
      {"purchase credit note", kPurchases, 1, 0, mill, "S-F1", 2, {6, 68, "Credit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A purchase is first asked whether its lines include the tax, which F10 answers; a sale gets
    // the mode menu, where F5 chooses manual entry. Both then ask for a number and a date.
    const std::string header =
        c.book == kSales ? "F5 \"A1\" Enter Enter" : "F10 \"A1\" Enter Enter";
    // Run before each of the two runs of a case, because the first one uses the same context.
    // Clearing the list of started programs lets the check below demand exactly one hand-over, and
    // makes element 0 belong to the second run.
    auto place = [&] {
      ctx.currentBook = c.book;
      ctx.currentSection = c.section;
      ctx.currentPage = 0;
      ctx.currentLine = c.line;
      ctx.actionCode = 0;
      next.started.clear();
    };
    place();
    sys.run("KEDAMAIN", std::string(c.key) + " " + header);
    expectScreen({c.shown});
    EXPECT_EQ(prompt(), "Move Up or Down to the required line and Select a Function Key");

    place();
    sys.run("KEDAMAIN", std::string(c.key) + " " + header + " F10");
    ASSERT_EQ(next.started.size(), 1u);
    const ChainContext& handed = next.started[0].second;
    EXPECT_EQ(handed.actionCode, c.action);
    EXPECT_EQ(handed.selectedAccount, c.account);
    EXPECT_EQ(invoice::valueAt(handed, invoice::kDocumentRow, invoice::customerNumberColumn),
              c.account);
    // Field positions count from 1 and substr() from 0, hence the subtraction. With no length
    // given it takes the rest of the header, so the account record must be its last part and match
    // the stored account byte for byte.
    EXPECT_EQ(handed.invoiceHeader.substr(invoice::header::customerRecordPos - 1),
              test::readAccount(sys, c.account));
    EXPECT_EQ(handed.currentBook, c.book);
    EXPECT_EQ(handed.currentSection, c.section);
    EXPECT_EQ(handed.currentPage, 0);
    EXPECT_EQ(handed.currentLine, c.line);
  }
}

// ---- The stationery setting ---------------------------------------------------------------

TEST(FormStyleSetting, NumbersAndTheWordsOfOlderBooks) {
  // Words are accepted in either case, as letterhead shows, and RULED and PLAIN both mean style 3.
  // Each row also makes the round trip through settingsText(), so a value given as a word must
  // come back as the same style once the settings are written out.
  struct Case {
    const char* value;
    int style;
  } cases[] = {{"0", 0},          {"1", 1},          {"2", 2},     {"3", 3},
               {"PREPRINTED", 1}, {"letterhead", 2}, {"RULED", 3}, {"PLAIN", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const Settings s = parseSettings(std::string("invoiceFormStyle = ") + c.value + "\n", "S.INI");
    EXPECT_EQ(s.invoiceFormStyle, c.style);
    ChainContext ctx;
    applySettings(s, ctx);
    EXPECT_EQ(ctx.invoiceFormStyle, c.style);
    EXPECT_EQ(parseSettings(settingsText(s), "S.INI").invoiceFormStyle, c.style);
  }
  // With no setting given the style is 3, for which the mode menu offers no test print.
  EXPECT_EQ(Settings{}.invoiceFormStyle, 3);
  // The range ends at 0 and 3. A number just outside it or an unknown word has to raise an error
  // and not fall back on the default.
  for (const char* bad : {"4", "-1", "FANCY"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(parseSettings(std::string("invoiceFormStyle = ") + bad + "\n", "S.INI"),
                 SettingsError);
  }
}

}  // namespace
}  // namespace keda
