// The rules every program shares about the SYSTEM and Book records: how the
// next invoice number moves on, the automatic-posting roles of each country,
// the price-scale names, the centred title and the section labels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/records/analysis.h"
#include "frame/records/centredtitle.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/postingroles.h"
#include "frame/records/pricescales.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"

namespace keda {
namespace {

TEST(InvoiceNumber, TheCountingTailMovesOnAndKeepsItsWidth) {
  struct Case {
    std::string number, next;
  };
  const std::vector<Case> cases = {
      {"INV0099", "INV0100"}, {"99", "100"}, {"A-7", "A-8"},
      {"000009", "000010"},   {"1", "2"},    {"  42", "43"},  // leading blanks are dropped
      {"A 7", "A08"},   // a blank in the tail counts as a digit place
      {"INV", "INV1"},  // no digits at the end: counting starts at 1
      {"7A", "7A1"},    // only the digits at the right end count
  };
  for (const Case& c : cases) EXPECT_EQ(invoiceNumberAfter(c.number), c.next) << c.number;
}

TEST(InvoiceNumber, IsKeptPackedInTheSystemRecord) {
  std::string system(sys::kRecordLength, ' ');
  setNextInvoiceNumber(system, "INV099");
  EXPECT_EQ(textAt(system, sys::nextInvoiceNumber), packReference("INV099"));
  EXPECT_EQ(nextInvoiceNumber(system), "INV099");
  advanceInvoiceNumber(system, nextInvoiceNumber(system));
  EXPECT_EQ(nextInvoiceNumber(system), "INV100");
  EXPECT_EQ(system.size(), static_cast<size_t>(sys::kRecordLength));  // nothing else moved
  // A reference holds six characters: the number after 999999 cannot be kept.
  EXPECT_THROW(advanceInvoiceNumber(system, "999999"), EncodingError);
}

TEST(PostingRoles, EachCountryGivesEverySlotOneRole) {
  for (const char* country : {"UK", "US"}) {
    SCOPED_TRACE(country);
    ChainContext ctx;
    ctx.country = country;
    ctx.taxName = "VAT";
    const std::vector<PostingRole> roles = postingRolesFor(ctx);
    ASSERT_EQ(roles.size(), 16u);
    std::set<std::pair<int, int>> slots;
    for (const PostingRole& r : roles) {
      EXPECT_GE(r.book(), 1);
      EXPECT_LE(r.book(), 5);
      EXPECT_EQ(r.slot().pos, r.position);
      EXPECT_EQ(r.slot().len, 2);
      slots.insert({r.book(), r.position});
    }
    EXPECT_EQ(slots.size(), 16u);  // no slot named twice
  }
}

TEST(PostingRoles, NamesAndOrderByCountry) {
  struct Case {
    const char* country;
    const char* taxName;
    int role;  // 1..16
    std::string name;
    int book, position;
  };
  const std::vector<Case> cases = {
      {"UK", "VAT", 1, "Inventory Sales", kInventory, 39},
      {"UK", "VAT", 7, "Cost of Sales Closing Stock", kInventory, 43},
      {"UK", "VAT", 9, "Profit Brought Forward", kLedger, 41},
      {"UK", "VAT", 14, "Balance Sheet Trade Creditors", kPurchases, 39},
      {"UK", "VAT", 15, "Balance Sheet Sales VAT", kSales, 41},
      {"AUST", "GST", 15, "Balance Sheet Sales GST", kSales, 41},
      {"UK", "VAT", 16, "VAT Invoiced but not Received", kSales, 45},
      {"US", "Sales Tax", 7, "Cost of Sales Closing Inventory", kInventory, 43},
      {"US", "Sales Tax", 9, "Cash at Bank", kLedger, 39},
      {"US", "Sales Tax", 13, "Balance Sheet Accounts Payable", kPurchases, 39},
      {"US", "Sales Tax", 14, "Balance Sheet Sales Tax", kSales, 41},
      {"US", "Sales Tax", 15, "Profit Brought Forward", kLedger, 41},
      {"US", "Sales Tax", 16, "Dummy", kSales, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " role " + std::to_string(c.role));
    ChainContext ctx;
    ctx.country = c.country;
    ctx.taxName = c.taxName;
    const PostingRole r = postingRolesFor(ctx)[static_cast<size_t>(c.role - 1)];
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.book(), c.book);
    EXPECT_EQ(r.position, c.position);
  }
}

TEST(PriceScales, NamesByCountry) {
  struct Case {
    const char* country;
    int scale;
    std::string name;
  };
  const std::vector<Case> cases = {
      {"AUST", 0, "None     "},  {"AUST", 1, "W/sale   "}, {"AUST", 2, "Retail   "},
      {"AUST", 3, "Trade    "},  {"UK", 0, "None     "},   {"UK", 1, "Price 1  "},
      {"NZ", 2, "Price 2  "},    {"US", 3, "Price 3  "},   {"UK", 4, "         "},
      {"AUST", -1, "         "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(priceScaleName(c.country, c.scale), c.name) << c.country << " " << c.scale;
}

TEST(CentredTitle, AHalfBlankGoesToTheEvenNeighbour) {
  struct Case {
    std::string title, centred;
  };
  // (30 - length) / 2 blanks in front: 13 for four letters; 13.5 to 14 for
  // three, 12.5 to 12 for five; blanks around the title do not count.
  const std::vector<Case> cases = {
      {"ABCD", std::string(13, ' ') + "ABCD" + std::string(13, ' ')},
      {"  ABC  ", std::string(14, ' ') + "ABC" + std::string(13, ' ')},
      {"ABCDE", std::string(12, ' ') + "ABCDE" + std::string(13, ' ')},
      {"", std::string(30, ' ')},
      {std::string(35, 'X'), std::string(30, 'X')},
  };
  for (const Case& c : cases) EXPECT_EQ(centredTitle(c.title), c.centred) << '"' << c.title << '"';
}

TEST(Sections, LabelsComeFromTheAnalysisRecords) {
  ChainContext ctx;
  ctx.analysisTable.assign(200, std::string(analysis::kRecordLength, ' '));
  ctx.analysisTable[static_cast<size_t>(analysis::sectionLabelElement(kSales, 2))].replace(
      0, 10, "CASH SALES");
  ctx.analysisTable[static_cast<size_t>(analysis::sectionLabelElement(kLedger, 2))].replace(
      0, 10, "CASH SALES");
  EXPECT_EQ(sectionLabel(ctx, kSales, 2), "CASH SALES");
  EXPECT_EQ(sectionLabel(ctx, kSales, 3), std::string(10, ' '));
  EXPECT_EQ(sectionLabel(ctx, kSales, kReportsSection), "REPORTS   ");
  EXPECT_TRUE(cashSalesSection(ctx, kSales, 2));
  EXPECT_FALSE(cashSalesSection(ctx, kSales, 3));
  EXPECT_FALSE(cashSalesSection(ctx, kLedger, 2));  // only the Sales Book sells for cash
  // Without the analysis records there is no label.
  EXPECT_EQ(sectionLabel(ChainContext{}, kSales, 2), std::string(10, ' '));
  // The label is read as the user sees it: in any case, blanks aside.
  for (const char* label : {"cash sales", "Cash Sales"}) {
    ctx.analysisTable[static_cast<size_t>(analysis::sectionLabelElement(kSales, 4))].replace(0, 10,
                                                                                             label);
    EXPECT_TRUE(cashSalesSection(ctx, kSales, 4)) << label;
  }
  ctx.analysisTable[static_cast<size_t>(analysis::sectionLabelElement(kSales, 4))].replace(
      0, 10, "CASH      ");
  EXPECT_FALSE(cashSalesSection(ctx, kSales, 4));
}

}  // namespace
}  // namespace keda
