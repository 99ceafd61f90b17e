// The reports of KEDAETAX: the tax report and the sales analysis of the
// trading company's Books after invoices, a credit note and a purchase
// invoice stored by invoice processing, in a country that analyses the tax
// charged and paid (UK) and in one that analyses the sales value and the tax
// collected (AUST); the staff analysis of the job cards; when the tax report
// is printed at all; the rows left out; page feeds in a long table; and Esc.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "frame/base/text.h"
#include "frame/records/book.h"
#include "tests/salestax/salestax_books.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::AnalysisBooks;
using test::DocumentBuilder;
using test::LineOptions;
using test::TaxRun;

// The figures of the first line that starts with `start`, after its number
// and label, in order.
std::vector<double> figuresOf(const TaxRun& r, const std::string& start) {
  for (const std::string& line : r.printout.lines) {
    if (line.rfind(start, 0) != 0) continue;
    std::istringstream in(line.substr(20));
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
  }
  return {};
}

std::vector<double> totalsOf(const TaxRun& r, int table) {
  int seen = 0;
  for (const std::string& line : r.printout.lines) {
    if (line.rfind("          TOTAL", 0) != 0 || ++seen != table) continue;
    std::istringstream in(line.substr(15));
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
  }
  return {};
}

// Figures printed to the cent.
void expectFigures(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.001) << i;
}

bool printed(const TaxRun& r, const std::string& text) {
  for (const std::string& line : r.printout.lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A day's trade: an invoice to the open-item customer of two products (the
// second zero-rated, in the GARDEN category) and carriage (in CARRIAGE), a
// credit note to the other customer for one product sent back, and a
// purchase invoice for products bought in.
struct Trade {
  explicit Trade(AnalysisBooks& t)
      : invoice(t.lib, t.customer),
        credit(t.lib, t.balanceForward, 2),
        purchase(t.lib, t.supplier) {
    t.labelCategory(2, "GARDEN");
    t.labelCategory(3, "CARRIAGE");
    LineOptions garden;
    garden.category = 2;
    LineOptions carriage;
    carriage.category = 3;
    carriage.taxCode = 3;
    invoice.product(t.product1, 4, 5.00)
        .product(t.product2, 10, 1.50, garden)
        .ledger(t.carriageCharged, 12.00, carriage);
    t.store(invoice);
    credit.product(t.product1, 1, 6.00);
    t.store(credit);
    purchase.product(t.product1, 10, 3.00);
    t.store(purchase);
  }
  DocumentBuilder invoice, credit, purchase;
  // The net sales of the two sales documents.
  double netSales() const {
    return (invoice.total() - invoice.taxTotal()) - (credit.total() - credit.taxTotal());
  }
};

TEST(AnalysisReport, UkTaxChargedAndPaidThenTheSalesAnalysis) {
  AnalysisBooks t("UK");
  Trade trade(t);
  TaxRun r;
  t.report(r, 2);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(r.printout.headingMarks, 2);
  test::expectGolden("salestax", "uk_tax_and_sales", test::goldenText(r.printout.lines));

  // The report reads the figures as invoicing wrote them: the tax of the
  // sales documents, the tax of the purchase, the difference due.
  const double salesTax = trade.invoice.taxTotal() - trade.credit.taxTotal();
  expectFigures(totalsOf(r, 1),
                {salesTax, trade.purchase.taxTotal(), salesTax - trade.purchase.taxTotal()});
  EXPECT_NEAR(totalsOf(r, 2).at(0), trade.netSales(), 0.001);
  EXPECT_EQ(t.problems(), "");
}

TEST(AnalysisReport, AustralianSalesValueTaxCollectedAndTheTaxDue) {
  AnalysisBooks t("AUST");
  Trade trade(t);
  TaxRun r;
  t.report(r, 2);
  test::expectGolden("salestax", "aust_tax_and_sales", test::goldenText(r.printout.lines));

  // Code 3 (GST, 10 %): the sales value and the tax collected on it, then
  // the tax the rate gives on that value; purchases are not analysed here.
  const std::vector<double> gst = figuresOf(r, "       3  GST");
  ASSERT_EQ(gst.size(), 4u);
  EXPECT_DOUBLE_EQ(gst[0], 10);
  EXPECT_NEAR(gst[2], trade.invoice.taxTotal() - trade.credit.taxTotal(), 0.001);
  EXPECT_NEAR(gst[3], gst[1] * 0.10, 0.005);
  EXPECT_NEAR(totalsOf(r, 2).at(0), trade.netSales(), 0.001);
}

// A US sales tax is charged on sales only: the purchase of taxable stock in
// the same code as a sale leaves the code's sales value and tax collected to
// the sale (198.00 at 7.25 %, 14.36).
TEST(AnalysisReport, UsSalesTaxHoldsTheSalesOnly) {
  AnalysisBooks t("US");
  t.changeBook(kSales, [](std::string& b) { setText(b, book::salesTaxApplies, "Y"); });
  DocumentBuilder purchase(t.lib, t.supplier);
  purchase.number("PO77").product(t.product1, 100, 5.50);
  t.store(purchase);
  DocumentBuilder sale(t.lib, t.balanceForward);
  sale.product(t.product1, 33, 6.00);
  t.store(sale);
  ASSERT_DOUBLE_EQ(purchase.total(), 550.00);
  ASSERT_DOUBLE_EQ(sale.taxTotal(), 14.36);
  TaxRun r;
  t.report(r, 2);
  test::expectGolden("salestax", "us_sales_only", test::goldenText(r.printout.lines));
  expectFigures(figuresOf(r, "       3  CA 7.25%"), {7.25, 198.00, 14.36, 14.36});
  EXPECT_EQ(t.problems(), "");
}

TEST(AnalysisReport, TheStaffAnalysisCostsTheUnitsAndGoesBackToTheJobCards) {
  AnalysisBooks t("UK");
  t.ctx.jobCardsEnabled = kTrue;
  t.ctx.labourUnitWord = "HOUR";
  t.setElement(analysis::staffElement(1), "J SMITH", 12.50, 30.00, 7.50);
  t.setElement(analysis::staffElement(2), "A JONES", 15.25, 35.00, 12.25);
  t.setElement(analysis::staffElement(3), "TRAINEE", 0, 0, 0);
  t.setElement(analysis::staffElement(20), "", 9.99, 20.00, 1.00);
  TaxRun r;
  t.report(r, 3);
  EXPECT_EQ(r.next.names(), "KEDAJOBS");
  EXPECT_EQ(t.ctx.nextProgram, "KEDAJOBS");
  test::expectGolden("salestax", "staff_analysis", test::goldenText(r.printout.lines));
  // 15.25 an hour for 12.25 hours: 186.8125, to the cent 186.81.
  expectFigures(figuresOf(r, "       2  A JONES"), {15.25, 35.00, 12.25, 186.81, 428.75});
  expectFigures(totalsOf(r, 1), {20.75, 93.75 + 186.81 + 9.99, 225 + 428.75 + 20});
}

// A tax code with a rate of 12.5 % on sales of 1,000.00 is due 125.00; a
// row with a label and nothing in it is printed, a row with neither is not.
TEST(AnalysisReport, TheRowsPrintedAndTheTaxDueOnASalesValue) {
  AnalysisBooks t("AUST");
  t.setElement(analysis::taxCodeElement(5), "LUXURY", 12.5, 1000, 125);
  t.setElement(analysis::taxCodeElement(6), "UNUSED", 0, 0, 0);
  t.setElement(analysis::taxCodeElement(7), "", 0, 0, 0);
  t.setElement(analysis::taxCodeElement(8), "", 0, 0.01, 0);
  TaxRun r;
  t.report(r, 2);
  expectFigures(figuresOf(r, "       5  LUXURY"), {12.5, 1000, 125, 125});
  EXPECT_TRUE(printed(r, "       6  UNUSED"));
  EXPECT_FALSE(printed(r, "       7  "));
  EXPECT_TRUE(printed(r, "       8            "));
}

struct TaxReportCase {
  const char* country;
  const char* salesTax;  // the Sales Book's "sales tax applies"
  bool taxReport;
};

// The tax report comes first where the tax table is in use; the sales
// analysis is printed either way.
TEST(AnalysisReport, TheTaxReportOnlyWhereTheTaxTableIsInUse) {
  for (const TaxReportCase c : {TaxReportCase{"UK", "N", true}, TaxReportCase{"NZ", "N", true},
                                TaxReportCase{"AUST", "Y", true}, TaxReportCase{"AUST", "N", false},
                                TaxReportCase{"US", "N", false}, TaxReportCase{"US", "Y", true}}) {
    SCOPED_TRACE(std::string(c.country) + " " + c.salesTax);
    AnalysisBooks t(c.country);
    t.changeBook(kSales, [&](std::string& b) { setText(b, book::salesTaxApplies, c.salesTax); });
    TaxRun r;
    t.report(r, 2);
    EXPECT_EQ(printed(r, "REPORT PRINTED ON 15-Jun-26"), c.taxReport);
    EXPECT_EQ(r.printout.headingMarks, c.taxReport ? 2 : 1);
    EXPECT_TRUE(printed(r, "SALES ANALYSIS PRINTED ON 15-Jun-26"));
    EXPECT_TRUE(printed(r, "       1  GENERAL"));
  }
}

// All 64 sales categories in use: the first page takes 54 of them, then a
// form feed and four empty lines start the next page, which has no heading
// of its own; the totals come after the last.
TEST(AnalysisReport, ALongTableGoesOnToTheNextPageWithoutAHeading) {
  AnalysisBooks t("AUST");
  t.changeBook(kSales, [](std::string& b) { setText(b, book::salesTaxApplies, "N"); });
  for (int c = 1; c <= analysis::kSalesCategories; ++c)
    t.setElement(analysis::salesCategoryElement(c), "CAT " + std::to_string(c), 0, 1.00, 0.25);
  TaxRun r;
  t.report(r, 2);
  const std::vector<std::string>& lines = r.printout.lines;
  ASSERT_GE(lines.size(), 3u + 54 + 5 + 10 + 4u);
  // The heading: the name, the title, the columns and an empty line.
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(trimBoth(lines[4]).substr(0, 8), "1  CAT 1");
  EXPECT_EQ(trimBoth(lines[57]).substr(0, 10), "54  CAT 54");
  EXPECT_EQ(lines[58], "\f");
  for (size_t i = 59; i < 63; ++i) EXPECT_EQ(lines[i], "") << i;
  EXPECT_EQ(trimBoth(lines[63]).substr(0, 10), "55  CAT 55");
  EXPECT_EQ(trimBoth(lines[72]).substr(0, 10), "64  CAT 64");
  EXPECT_EQ(lines[73], "    " + std::string(55, '='));
  expectFigures(totalsOf(r, 1), {64.00, 16.00});
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(r.printout.headingMarks, 1);
}

// While it prints the report shows its box over rows 18-22, columns 25-56,
// the text in its middle row from column 29; on the way out " Wait Please "
// from column 35.
TEST(AnalysisReport, TheProgressBoxAndTheWaitMessage) {
  AnalysisBooks t("UK");
  TaxRun r;
  t.report(r, 2);
  EXPECT_EQ(t.sys.h.at(20, 29, 24), "Printing Analysis Report") << t.sys.h.row(20);
  EXPECT_EQ(t.sys.h.at(20, 24, 1), " ");
  EXPECT_NE(t.sys.h.at(20, 25, 1), " ");
  EXPECT_NE(t.sys.h.at(20, 56, 1), " ");
  EXPECT_EQ(t.sys.h.at(20, 57, 1), " ");
  EXPECT_EQ(t.sys.h.at(2, 33, 15), "   Wait Please ") << t.sys.h.row(2);
}

// Esc after the first line ends the report: no more rows, no totals, the page
// ended, and back to the menu.
TEST(AnalysisReport, EscEndsTheReport) {
  AnalysisBooks t("UK");
  TaxRun r;
  t.report(r, 2, "Esc");
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_TRUE(printed(r, "       1  ZERO RATED"));
  EXPECT_FALSE(printed(r, "       2  EXEMPT"));
  EXPECT_FALSE(printed(r, "TOTAL"));
  EXPECT_FALSE(printed(r, "SALES ANALYSIS"));
  EXPECT_EQ(r.printout.lines.back(), "\f");
}

}  // namespace
}  // namespace keda
