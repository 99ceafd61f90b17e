// Printed invoices and credit notes: one golden file per kind of document on
// each stationery style, pitch and country, the alignment pattern, what reaches
// the spool file and the printer, and a printer that fails.
//
// The golden files show the printer's control texts by name (<SI> condensed
// on, <DC2> condensed off, <ESC> the reset's escape) and a form feed as <FF>.
// KEDA_UPDATE_GOLDEN=1 rewrites them from the present output; read every
// rewritten file against the stationery before keeping it.
#include "programs/invoicing/print.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/system.h"
#include "tests/support/books.h"
#include "tests/support/document.h"
#include "tests/support/golden.h"
#include "tests/support/system.h"

namespace keda {
namespace {

const std::string kReset = "\x1b@";
const std::string kCondensedOn = "\x0f";
const std::string kCondensedOff = "\x12";

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One document and the installation it is printed by.
struct PrintCase {
  const char* name;  // its golden file
  const char* country;
  const char* taxName;
  int style;
  bool condensed;
  int printerWidth = 132;
  int discountColumn = 1;  // SYSTEM 43: 1 = a discount column on invoices
  bool credit = false;
  bool cashSale = false;
  double taxRate = 0;
  double discount = 0;  // % off the first line
  double settlement = 0;
  int days = 30;
  int priceScale = 1;
  const char* terms = "N/A";  // the Books' trading terms
  const char* number = "INV101";
};

// New Books with a customer, the counter account of the cash sales, three
// products and a Ledger account for the carriage; document() puts a document
// into the hand-over block and sets the installation up for it.
struct Shop {
  test::System sys;
  ChainContext& ctx = sys.h.ctx;
  Library& lib = sys.h.lib;
  double customer = 0, counter = 0, hammer = 0, paint = 0, seed = 0, carriage = 0;

  Shop() {
    test::labelSection(sys, kSales, 2, "CASH SALES");
    auto address = [](std::string& rec) {
      setText(rec, trader::address1, "12 HIGH STREET");
      setText(rec, trader::address2, "KINGSTHORPE");
      setText(rec, trader::address3, "NORTHAMPTON");
      setText(rec, trader::address4, "NN2 6AA");
    };
    customer = test::addAccount(sys, {.book = kSales,
                                      .number = "BROWN01",
                                      .title = "BROWN & SONS BUILDERS LTD",
                                      .fill = address});
    counter = test::addAccount(sys, {.book = kSales,
                                     .section = 2,
                                     .number = "CASH",
                                     .title = "COUNTER SALES",
                                     .fill = address});
    hammer = test::addAccount(
        sys, {.book = kInventory, .number = "HAM16", .title = "CLAW HAMMER", .fill = {}});
    paint = test::addAccount(
        sys, {.book = kInventory, .line = 1, .number = "PNT-W5", .title = "PAINT", .fill = {}});
    seed = test::addAccount(
        sys, {.book = kInventory, .line = 2, .number = "SEED-L", .title = "SEED", .fill = {}});
    carriage =
        test::addAccount(sys, {.book = kLedger, .number = "4900", .title = "CARRIAGE", .fill = {}});
  }

  void document(const PrintCase& c) {
    ctx.country = c.country;
    ctx.taxName = c.taxName;
    ctx.invoiceFormStyle = c.style;
    ctx.printerWidth = c.printerWidth;
    ctx.printerSetupText = kReset;
    ctx.condensedOnText = c.condensed ? kCondensedOn : "";
    ctx.condensedOffText = c.condensed ? kCondensedOff : "";
    std::string& s = ctx.systemRecord;
    setSmall(s, sys::discountColumn, c.discountColumn);
    setText(s, sys::letterhead1, "KEDA HARDWARE SUPPLIES LTD");
    setText(s, sys::letterhead2, "      UNIT 4, MILL LANE");
    setText(s, sys::letterhead3, "     NORTHAMPTON NN1 2AB");
    const std::string country = c.country;
    if (country == "UK")
      setText(s, sys::letterhead4, "GB123456789");
    else if (country == "NZ")
      setText(s, sys::letterhead4, "12-345-678  ");
    else
      setText(s, sys::letterhead4, "     TELEPHONE 01604 123456");
    setText(s, sys::tradingTerms, c.terms);

    ctx.actionCode = c.credit ? 2 : 1;
    ctx.currentBook = kSales;
    ctx.currentSection = c.cashSale ? 2 : 1;
    const double account = c.cashSale ? counter : customer;
    // The customer's terms as invoice entry read them with the account.
    std::string record = test::readAccount(sys, account);
    setSmall(record, trader::priceScale, c.priceScale);
    setAmount(record, trader::settlementDiscount, c.settlement);
    setSmall(record, trader::settlementDays, c.days);
    test::DocumentHeader h;
    h.date = DateCode(26, 6, 15);
    h.dateText = "15-Jun-26";
    h.number = c.number;
    h.orderNumber = "PO-5521 ";
    h.delivery1 = "CALL BEFORE DELIVERY";
    h.delivery2 = "REAR ENTRANCE";
    h.taxCertificate = country == "AUST" || country == "US" ? "TAX TO PAY" : "";
    h.customerRecord = record;
    h.customerNumber = account;
    h.lastTaxRate = (country == "UK" || country == "NZ") ? c.taxRate : 0;
    test::startDocument(ctx, h);

    // Two pages of the form: products taxed and untaxed, a text line, the
    // carriage on the Ledger, empty lines between.
    test::setAccountLine(ctx, 1, kInventory, hammer, "CLAW HAMMER 16OZ",
                         test::productValues(3, 8.50, c.discount, c.taxRate, 5.10), 1, 1, "EACH");
    test::setAccountLine(ctx, 2, kInventory, paint, "WHITE EMULSION 5 LITRE",
                         test::productValues(2, 12.99, 0, c.taxRate, 8.00), 1, 2, "TIN");
    test::setAccountLine(ctx, 3, kInventory, seed, "LAWN SEED 1KG",
                         test::productValues(2, 5.00, 0, 0, 3.00), 0, 3, "BAG");
    test::setTextLine(ctx, 4, "DELIVERED TO THE SITE OFFICE");
    test::setAccountLine(ctx, 10, kLedger, carriage, "CARRIAGE AND PACKING",
                         test::ledgerValues(7.50, c.taxRate), 1, 0);
    test::totalColumns(ctx);
  }

  // The document printed into a capture.
  std::vector<std::string> printed(const PrintCase& c) {
    document(c);
    ReportCapture capture;
    lib.report.capture = &capture;
    EXPECT_TRUE(invoice::printDocument(lib));
    EXPECT_EQ(ctx.outputChannelOpen, kFalse);
    lib.report.capture = nullptr;
    return capture.lines;
  }
};

// Each style on both pitches, the four countries, invoices, credit notes and
// cash sales, the discount column and the discount taken off below the lines,
// and every wording of the terms.
const PrintCase kCases[] = {
    // Pre-printed forms, the number beside the letterhead; a discount column;
    // deduct the settlement discount.
    {.name = "style0_normal_uk_invoice",
     .country = "UK",
     .taxName = "VAT",
     .style = 0,
     .condensed = false,
     .taxRate = 20,
     .discount = 5,
     .settlement = 2.5},
    // AUST customer on the retail scale: the prices hold the tax, no tax
    // column; the Books' own terms.
    {.name = "style0_condensed_aust_retail",
     .country = "AUST",
     .taxName = "GST",
     .style = 0,
     .condensed = true,
     .taxRate = 10,
     .discount = 5,
     .priceScale = 2,
     .terms = "NET 30 DAYS FROM STATEMENT"},
    // A narrow printer: the account at the right edge of the condensed line,
    // no number line for a long number; no settlement discount.
    {.name = "style1_normal_us_narrow",
     .country = "US",
     .taxName = "Sales Tax",
     .style = 1,
     .condensed = false,
     .printerWidth = 80,
     .discountColumn = 0,
     .taxRate = 6},
    // NZ credit note: TAX CREDIT, the registration number, the amount due; a
    // credit note is never told to deduct.
    {.name = "style1_condensed_nz_credit",
     .country = "NZ",
     .taxName = "GST",
     .style = 1,
     .condensed = true,
     .credit = true,
     .taxRate = 15,
     .settlement = 2.5,
     .days = 20,
     .number = "CR0042"},
    // A short number still prints on a narrow printer; the discount is taken
    // off below the lines.
    {.name = "style1_condensed_uk_short_number",
     .country = "UK",
     .taxName = "VAT",
     .style = 1,
     .condensed = true,
     .printerWidth = 80,
     .discountColumn = 0,
     .taxRate = 20,
     .discount = 10,
     .number = "77"},
    // Letterhead paper: the rules but not the letterhead; a cash sale has no
    // terms; no discount on any line, so no discount heading.
    {.name = "style2_normal_uk_cash_sale",
     .country = "UK",
     .taxName = "VAT",
     .style = 2,
     .condensed = false,
     .cashSale = true,
     .taxRate = 20,
     .settlement = 2.5},
    {.name = "style2_normal_nz_invoice",
     .country = "NZ",
     .taxName = "GST",
     .style = 2,
     .condensed = false,
     .taxRate = 15,
     .settlement = 5,
     .days = 7,
     .number = "NZ0007"},
    {.name = "style2_condensed_us_discount",
     .country = "US",
     .taxName = "Sales Tax",
     .style = 2,
     .condensed = true,
     .taxRate = 6,
     .discount = 10,
     .settlement = 2,
     .days = 10},
    // The settings of a new installation: plain paper, condensed print, no
    // discount column; in the US the tax stands left of the total.
    {.name = "style3_condensed_us_defaults",
     .country = "US",
     .taxName = "Sales Tax",
     .style = 3,
     .condensed = true,
     .discountColumn = 0,
     .taxRate = 7},
    // Plain paper; no settlement discount: NET terms.
    {.name = "style3_normal_aust_less_discount",
     .country = "AUST",
     .taxName = "GST",
     .style = 3,
     .condensed = false,
     .discountColumn = 0,
     .taxRate = 10,
     .discount = 10,
     .settlement = 0,
     .days = 14},
    {.name = "style3_condensed_nz_cash_refund",
     .country = "NZ",
     .taxName = "GST",
     .style = 3,
     .condensed = true,
     .credit = true,
     .cashSale = true,
     .taxRate = 15},
};

TEST(InvoicePrint, EachStationeryCountryAndDocument) {
  Shop shop;
  for (const PrintCase& c : kCases) {
    SCOPED_TRACE(c.name);
    test::expectGolden("invoicing", c.name, test::goldenText(shop.printed(c)));
  }
}

TEST(InvoicePrint, TestPatternLinesUpEachPrePrintedForm) {
  for (int style : {0, 1}) {
    SCOPED_TRACE(style);
    test::Headless h;
    h.ctx.invoiceFormStyle = style;
    ReportCapture capture;
    h.lib.report.capture = &capture;
    ASSERT_TRUE(invoice::printTestPattern(h.lib));
    test::expectGolden("invoicing", "test_pattern_style" + std::to_string(style),
                       test::goldenText(capture.lines));
  }
}

// Pre-printed forms follow one another in the printer: within one
// installation every document takes the same number of lines, whatever its
// address block, discount line, number or kind.
TEST(InvoicePrint, PrePrintedFormsKeepTheirLength) {
  Shop shop;
  for (int style : {0, 1}) {
    for (const char* country : {"UK", "US"}) {
      SCOPED_TRACE(std::to_string(style) + " " + country);
      const char* tax = std::string(country) == "UK" ? "VAT" : "Sales Tax";
      const PrintCase base{.name = "",
                           .country = country,
                           .taxName = tax,
                           .style = style,
                           .condensed = false,
                           .taxRate = 20};
      PrintCase lessDiscount = base, cashSale = base, credit = base;
      lessDiscount.condensed = true;
      lessDiscount.discountColumn = 0;
      lessDiscount.discount = 10;
      cashSale.printerWidth = 80;
      cashSale.cashSale = true;
      credit.credit = true;
      credit.number = "1";
      const size_t length = shop.printed(base).size();
      for (const PrintCase& c : {lessDiscount, cashSale, credit})
        EXPECT_EQ(shop.printed(c).size(), length);
    }
  }
}

const PrintCase& plainInvoice() { return kCases[0]; }

TEST(InvoicePrint, SpooledToDiskAsPrinted) {
  Shop shop;
  const std::vector<std::string> lines = shop.printed(plainInvoice());
  shop.ctx.outputDevice = "Disk";
  ASSERT_TRUE(invoice::printDocument(shop.lib));
  std::string expected;
  for (const auto& line : lines) expected += line + "\n";
  EXPECT_EQ(slurp(shop.sys.dir.path() / std::string(kSpoolFileName)), expected);
}

// The printer command fails: the document is reported as not printed and the
// whole job waits in PRINTS/ to be printed again.
TEST(InvoicePrint, RefusedPrintJobIsKept) {
  Shop shop;
  const std::vector<std::string> lines = shop.printed(plainInvoice());
  shop.ctx.outputDevice = "Printer";
  shop.ctx.printerCommand = "false";
  EXPECT_FALSE(invoice::printDocument(shop.lib));
  EXPECT_EQ(shop.ctx.printFailed, kTrue);
  std::string job = kReset;
  for (const auto& line : lines) job += line + (line == "\f" ? "" : "\r\n");
  EXPECT_EQ(slurp(shop.sys.dir.path() / "PRINTS" / "JOB0001.PRN"), job);
}

// A spool file that cannot be written: printing stops after the heading, the
// first place where the printer is asked how it went.
TEST(InvoicePrint, StopsAtTheFirstPrinterFailure) {
  Shop shop;
  const std::vector<std::string> lines = shop.printed(plainInvoice());
  int headingLines = 0;
  while (lines.at(static_cast<size_t>(headingLines)).rfind("HAM16", 0) != 0) ++headingLines;

  std::filesystem::create_directory(shop.sys.dir.path() / std::string(kSpoolFileName));
  shop.ctx.outputDevice = "Disk";
  shop.ctx.printedLines = 0;
  EXPECT_FALSE(invoice::printDocument(shop.lib));
  EXPECT_EQ(shop.ctx.printedLines, headingLines);

  shop.ctx.invoiceFormStyle = 0;
  EXPECT_FALSE(invoice::printTestPattern(shop.lib));
  // The failure left by one printout does not stop the next.
  shop.ctx.outputDevice = "Printer";
  EXPECT_TRUE(invoice::printTestPattern(shop.lib));
}

}  // namespace
}  // namespace keda
