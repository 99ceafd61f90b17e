// The line entry of invoice entry through the real program: a line of each
// pricing path and of each country's tax, the stock check, the price-rise
// message, the limits, the tax code question, the Restart steps inside a line,
// and the hand-over block the program leaves for KEDAINV2, field by field.
// At the end one document goes through both halves of invoicing and the Books
// stay consistent.
#include <gtest/gtest.h>

#include <sstream>

#include "app/programs.h"
#include "books/check.h"
#include "tests/invoicing/kedainv1_fixture.h"

namespace keda {
namespace {

using test::expectValues;
using test::LineValues;

// The tests type keys into the real program through the fixture's enter and then look either at
// the block handed over or, when enter gives null because the keys ran out first, at the question
// and message left on the screen.
class Lines : public test::InvoiceEntryTest {
 public:
  // A customer on price scale 2 with a 5 % discount for products of class 1
  // and a 2.5 % settlement discount.
  double tradeCustomer() {
    // Price scale 2 picks the second of a product's three prices. The two percentages act at
    // different points: for three hammers at 11.50 the class discount takes 1.73 off 34.50, while
    // the 2.5 % only lowers the amount the tax is reckoned on, 32.77 x 0.975 x 0.2 = 6.39.
    return customer("BRAMBLE STORES", [](std::string& a) {
      setSmall(a, trader::priceScale, 2);
      setAmount(a, trader::discountClass1, 5);
      setAmount(a, trader::settlementDiscount, 2.5);
    });
  }
  // 24 hammers in stock at 6.80, discount class 1.
  double hammer() {
    // Class 1 is what ties the hammer to the customer's or supplier's discountClass1; a product
    // made without it gets no discount from the same trader. The 6.80 shows up as the cost of a
    // line, 3 x 6.80 = 20.40.
    return product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 6.80, 24,
                   [](std::string& a) { setSmall(a, product::discountClass, 1); });
  }
};

// From the mode menu to the form: a sale entered by hand, or printed.
const std::string kManual = "F5 \"A1\" Enter Enter ";
// The three Enters pass over the order number and both delivery lines. No document number is typed
// on this path; it comes from the system record, as the hand-over test shows.
const std::string kPrinted = "F8 Enter Enter Enter ";
// The first product of the Inventory Book, or the first Ledger account of the
// section the Ledger key opens, on the cursor line.
const std::string kProduct = "F8 F8 ";
// F7 opens the Ledger where F8 would open the Inventory Book; the F8 after it takes the account
// under the cursor. The account a test wants must therefore be the first of its section.
const std::string kLedger = "F7 F8 ";

// The records are given as functions, not as numbers, because the table is built before any
// country is set. Each function runs inside the loop, once its own case's country is in force, and
// may change tax codes as well as make the record.
struct LineCase {
  const char* name;
  const char* country;
  int book;  // of the document
  int action;
  std::function<double(Lines&)> makeCustomer;
  std::function<double(Lines&)> makeAccount;  // the product or Ledger account
  std::string keys;                           // from the start of the program to the form
  LineValues values;
  int taxCode;  // in the line text
};

// Each row of figures reads: unit price, line total with tax, quantity, cost of the goods, unit
// price without its tax, tax, discount amount and discount percentage. The two unit prices differ
// only in the Australian retail case.
TEST_F(Lines, EachPricingPathAndEachCountrysTax) {
  // Shared by the UK sales cases, so their figures differ only through the pricing path. At 10 %
  // typed the discount is 3.45 and the tax 31.05 x 0.975 x 0.2 = 6.05; at a special price of 9 the
  // class discount is dropped and the tax is 27.00 x 0.975 x 0.2 = 5.27.
  auto trade = [](Lines& t) { return t.tradeCustomer(); };
  auto hammerOf = [](Lines& t) { return t.hammer(); };
  const std::vector<LineCase> cases = {
      // 3 x 11.50 less 5 %; the tax is on the amount less the 2.5 % settlement.
      {"UK printed, normal price",
       "UK",
       kSales,
       1,
       trade,
       hammerOf,
       kPrinted + kProduct + "\"3\" Enter F8 Enter",
       {11.50, 39.16, 3, 20.40, 11.50, 6.39, 1.73, 5},
       3},
      {"UK printed, percentage discount",
       "UK",
       kSales,
       1,
       trade,
       hammerOf,
       kPrinted + kProduct + "\"3\" Enter F7 \"10\" Enter Enter",
       {11.50, 37.10, 3, 20.40, 11.50, 6.05, 3.45, 10},
       3},
      {"UK printed, special price",
       "UK",
       kSales,
       1,
       trade,
       hammerOf,
       kPrinted + kProduct + "\"3\" Enter F6 \"9\" Enter Enter Enter",
       {9.00, 32.27, 3, 20.40, 9.00, 5.27, 0, 0},
       3},
      {"UK printed, no price: described, costed and priced specially",
       "UK",
       kSales,
       1,
       trade,
       [](Lines& t) {
         // With all three prices at zero the program asks for description, unit and cost before
         // the price. The cost typed wins over the 6.80 in stock, 2 x 7.5 = 15.00, and the tax is
         // 10.00 x 0.975 x 0.2 = 1.95.
         return t.product("HW009", "HIRE OF MIXER", {0, 0, 0}, 6.80, 24);
       },
       kPrinted + kProduct +
           "\"2\" Enter Enter \"DAY\" Enter \"7.5\" Enter \"5\" Enter Enter Enter",
       {5.00, 11.95, 2, 15.00, 5.00, 1.95, 0, 0},
       3},
      {"UK entered by hand: the value typed",
       "UK",
       kSales,
       1,
       trade,
       hammerOf,
       kManual + kProduct + "\"3\" Enter \"40\" Enter Enter",
       {11.50, 45.41, 3, 20.40, 11.50, 7.41, 2.00, 5},
       3},
      {"UK Ledger line, settlement discount in the tax",
       "UK",
       kSales,
       1,
       trade,
       [](Lines& t) {
         // At 17.5 % the tax is 100 x 0.975 x 0.175 = 17.0625, rounded to 17.06. A Ledger line has
         // no quantity, price or cost, so those values stay zero.
         t.setTaxCode(3, "STANDARD", 17.5);
         return t.ledgerAccount("4000", "SALES - GOODS", 1);
       },
       kManual + kLedger + "Enter \"100\" Enter Enter Enter",
       {0, 117.06, 0, 0, 0, 17.06, 0, 0},
       3},
      {"UK purchase inclusive, supplier's discount",
       "UK",
       kPurchases,
       1,
       [](Lines& t) {
         // The supplier's 10 % comes off the value typed with its tax: 117.50 less 11.75 leaves
         // 105.75, which is also the line total. The tax is then split out of it, not added to it.
         return t.supplier("MILL SUPPLIES",
                           [](std::string& a) { setAmount(a, trader::discountClass1, 10); });
       },
       [](Lines& t) {
         // 17.5 % makes the figures come out even: 105.75 / 1.175 = 90.00 net and 15.75 tax. The
         // unit price ignores the discount, 117.50 / 10 / 1.175 = 10.00.
         t.setTaxCode(3, "STANDARD", 17.5);
         return t.product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 8.00, 24,
                          [](std::string& a) { setSmall(a, product::discountClass, 1); });
       },
       "F8 \"P1\" Enter Enter " + kProduct + "\"10\" Enter \"117.50\" Enter",
       {10.00, 105.75, 10, 80.00, 10.00, 15.75, 11.75, 10},
       3},
      {"UK purchase inclusive, no discount",
       "UK",
       kPurchases,
       1,
       [](Lines& t) { return t.supplier("MILL SUPPLIES"); },
       [](Lines& t) {
         t.setTaxCode(3, "STANDARD", 17.5);
         // No discount class here, so the whole 117.50 is split into 100.00 and 17.50. The unit
         // price is the same 10.00 as in the discounted case.
         return t.product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 8.00, 24);
       },
       "F8 \"P1\" Enter Enter " + kProduct + "\"10\" Enter \"117.50\" Enter",
       {10.00, 117.50, 10, 80.00, 10.00, 17.50, 0, 0},
       3},
      {"UK purchase exclusive",
       "UK",
       kPurchases,
       2,
       [](Lines& t) { return t.supplier("MILL SUPPLIES"); },
       [](Lines& t) {
         // The value is typed without tax, so the tax is added on top: 30.00 + 20 % = 36.00, and
         // the unit price is simply 30 / 4 = 7.50.
         return t.product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 8.00, 24);
       },
       "F10 \"C1\" Enter Enter " + kProduct + "\"4\" Enter \"30\" Enter Enter",
       {7.50, 36.00, 4, 32.00, 7.50, 6.00, 0, 0},
       3},
      {"AUST retail: the tax of the wholesale price",
       "AUST",
       kSales,
       1,
       [](Lines& t) {
         // Scale 2 makes this a retail sale at 12.00; the wholesale price is the product's first,
         // 8.00.
         return t.customer("BRAMBLE STORES",
                           [](std::string& a) { setSmall(a, trader::priceScale, 2); });
       },
       [](Lines& t) {
         // Tax per unit is 20 % of 8.00 = 1.60, so 4.80 for three, and the total is 36.00 + 4.80 =
         // 40.80. The unit price without tax is 12.00 - 1.60 = 10.40. Taxing the retail value
         // instead would give 7.20.
         t.setTaxCode(4, "LUXURY", 20);
         return t.product("HW001", "CLAW HAMMER 16OZ", {8.00, 12.00, 10.00}, 6.00, 10,
                          [](std::string& a) { setSmall(a, product::taxCode, 4); });
       },
       "F8 F8 Enter Enter Enter " + kProduct + "\"3\" Enter F8 Enter",
       {12.00, 40.80, 3, 18.00, 10.40, 4.80, 0, 0},
       4},
      {"AUST wholesale: the tax of the value",
       "AUST",
       kSales,
       1,
       [](Lines& t) { return t.customer("BRAMBLE STORES"); },
       [](Lines& t) {
         // This customer has no price scale set and pays the first price, so value and wholesale
         // value are the same: 24.00 at 10 % gives 2.40.
         return t.product("HW001", "CLAW HAMMER 16OZ", {8.00, 12.00, 10.00}, 6.00, 10);
       },
       "F8 F8 Enter Enter Enter " + kProduct + "\"3\" Enter F8 Enter",
       {8.00, 26.40, 3, 18.00, 8.00, 2.40, 0, 0},
       3},
      {"AUST purchase: no tax, no discount",
       "AUST",
       kPurchases,
       1,
       [](Lines& t) {
         return t.supplier("MILL SUPPLIES",
                           [](std::string& a) { setAmount(a, trader::discountClass1, 10); });
       },
       [](Lines& t) {
         // Product and supplier are both set up for a 10 % discount on purpose; the expected
         // discount is still zero and the total the 50 typed.
         return t.product("HW001", "CLAW HAMMER 16OZ", {8.00, 12.00, 10.00}, 6.00, 10,
                          [](std::string& a) { setSmall(a, product::discountClass, 1); });
       },
       "\"P1\" Enter Enter " + kProduct + "\"5\" Enter \"50\" Enter",
       {10.00, 50, 5, 30.00, 10.00, 0, 0, 0},
       3},
      {"US item without tax: the exempt code",
       "US",
       kSales,
       1,
       [](Lines& t) {
         return t.customer("BRAMBLE STORES",
                           [](std::string& a) { setSmall(a, trader::usTaxScale, 5); });
       },
       [](Lines& t) {
         // Tax code 0 on the product overrides the customer's scale 5, and the line carries code
         // 2. The 30 typed sets the total, while the unit price stays the product's 8.00.
         return t.product("HW001", "CLAW HAMMER 16OZ", {8.00, 12.00, 10.00}, 6.00, 10,
                          [](std::string& a) { setSmall(a, product::taxCode, 0); });
       },
       "F5 F8 \"A1\" Enter Enter " + kProduct + "\"2\" Enter \"30\" Enter",
       {8.00, 30, 2, 12.00, 8.00, 0, 0, 0},
       2},
      {"US Ledger line that bears tax: the customer's scale",
       "US",
       kSales,
       1,
       [](Lines& t) {
         // A Ledger account has no product tax code to go by, so the keys answer F8 and type the
         // tax of 4; the line then takes code 5 from this customer's scale.
         return t.customer("BRAMBLE STORES",
                           [](std::string& a) { setSmall(a, trader::usTaxScale, 5); });
       },
       [](Lines& t) { return t.ledgerAccount("4000", "SALES", 1); },
       "F5 F8 \"A1\" Enter Enter " + kLedger + "Enter \"100\" Enter F8 \"4\" Enter",
       {0, 104, 0, 0, 0, 4.00, 0, 0},
       5},
      {"US resale: quoted",
       "US",
       kSales,
       1,
       [](Lines& t) {
         return t.customer("BRAMBLE STORES", [](std::string& a) {
           setSmall(a, trader::usTaxScale, 5);
           // With a certificate on the customer and F7 at the start, the line takes code 1 and no
           // tax, although the scale is still 5. The keys end after the value, as no tax question
           // follows.
           setText(a, trader::taxCertificate, packText40("RS-1"));
         });
       },
       [](Lines& t) { return t.ledgerAccount("4000", "SALES", 1); },
       "F5 F7 \"A1\" Enter Enter " + kLedger + "Enter \"100\" Enter",
       {0, 100, 0, 0, 0, 0, 0, 0},
       1},
      {"NZ sale to an exempt customer",
       "NZ",
       kSales,
       2,
       [](Lines& t) {
         // The exempt status gives code 2 and no tax, and the keys answer one question fewer than
         // in the UK Ledger case.
         return t.customer("BRAMBLE STORES",
                           [](std::string& a) { setSmall(a, trader::taxStatus, 1); });
       },
       [](Lines& t) { return t.ledgerAccount("4000", "SALES", 1); },
       kManual + kLedger + "Enter \"80\" Enter Enter",
       {0, 80, 0, 0, 0, 0, 0, 0},
       2},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A rate changed by one case must not reach the next: after the 17.5 % cases the exclusive
    // purchase again expects 20 % at code 3. The country therefore has to be set before the makers
    // run, since they may change codes themselves.
    useCountry(c.country);
    const double who = c.makeCustomer(*this);
    const double what = c.makeAccount(*this);
    // The closing F10 processes the document. A null here means the keys did not fit the questions
    // asked, and the prompt printed with the failure shows where the program stopped.
    const ChainContext* handed = enter(who, c.action, c.keys + " F10");
    ASSERT_NE(handed, nullptr) << prompt();
    EXPECT_EQ(handed->actionCode, c.action);
    expectValues(lineValues(*handed, 1), c.values);
    const std::string& text = handed->invoiceLines[1];
    ASSERT_EQ(text.size(), 46u);
    EXPECT_EQ(smallAt(text, invoice::line::taxCode), c.taxCode);
    // Proves that the keys picked this case's own account, since the cursor merely takes the first
    // one listed.
    EXPECT_EQ(uint2At(text, invoice::line::account), what);
    EXPECT_TRUE(handed->invoiceLines[2].empty());
  }
}

// The line text and every value of the document as KEDAINV2 finds them.
TEST_F(Lines, HandOverBlockFieldByField) {
  const double who = tradeCustomer();
  const double tool = hammer();
  const double sales = ledgerAccount("4200", "CARRIAGE RECOVERED", 1);
  ctx.invoiceFormStyle = 3;
  // The keys below type no number, so the A-7 in the header can only come from this record.
  setText(ctx.systemRecord, sys::nextInvoiceNumber, packReference("A-7"));
  const ChainContext* handed = enter(
      who, 1,
      "F8 \"PO 55\" Enter \"SITE 4\" Enter \"GATE B\" Enter " + kProduct + "\"3\" Enter F8 Enter " +
          // The Ledger account is the first of its section; the cursor stands on it.
          kLedger + "\"DELIVERY\" Enter \"12\" Enter \"1\" Enter Enter " +
          "F6 \"THANK YOU\" Enter F10");
  ASSERT_NE(handed, nullptr) << prompt();
  EXPECT_EQ(handed->actionCode, 1);

  const std::string& h = handed->invoiceHeader;
  EXPECT_EQ(textAt(h, invoice::header::date), DateCode(26, 6, 15));
  EXPECT_EQ(textAt(h, invoice::header::dateText), "15-Jun-26");
  EXPECT_EQ(textAt(h, invoice::header::orderNumber), "PO 55   ");
  EXPECT_EQ(textAt(h, invoice::header::documentNumber), "A-7   ");
  EXPECT_EQ(textAt(h, invoice::header::taxCertificate), std::string(15, ' '));
  EXPECT_EQ(textAt(h, invoice::header::deliveryLine1), fitText("SITE 4", 24));
  EXPECT_EQ(textAt(h, invoice::header::deliveryLine2), fitText("GATE B", 24));
  // The field positions count from 1 and substr from 0, hence the - 1. The customer's record is
  // the last part of the header, and it is compared whole, up to the end of the string.
  EXPECT_EQ(h.substr(invoice::header::customerRecordPos - 1), test::readAccount(sys, who));

  // A product line, a Ledger line and a line of text.
  const auto code = [](int c) { return std::string(1, static_cast<char>(c)); };
  // The first byte differs by kind of line: 30 for a product, 29 for a Ledger account, 127 for
  // text. The tax code comes after the description, the unit and five blanks; the account number
  // stands just before the final N.
  EXPECT_EQ(handed->invoiceLines[1], code(30) + fitText("CLAW HAMMER 16OZ", 30) + "EACH" +
                                         std::string(5, ' ') + encodeSmall(3) + encodeSmall(1) +
                                         code(28) + encodeUInt2(tool) + "N");
  EXPECT_EQ(handed->invoiceLines[2], code(29) + fitText("DELIVERY", 30) + "    " +
                                         std::string(5, ' ') + encodeSmall(1) + encodeSmall(1) +
                                         code(28) + encodeUInt2(sales) + "N");
  // A text line ends after its description; it has no tax code or account to read, so the kind
  // must be looked at first.
  EXPECT_EQ(handed->invoiceLines[3], code(127) + fitText("THANK YOU", 30));
  ASSERT_EQ(handed->invoiceLines.size(), 26u);
  // Element 0 is not a line, 4 is the first one after those entered, and 24 and 25 are the far end
  // of the table.
  for (int l : {0, 4, 24, 25})
    EXPECT_TRUE(handed->invoiceLines[static_cast<size_t>(l)].empty()) << l;

  expectValues(lineValues(*handed, 1), {11.50, 39.16, 3, 20.40, 11.50, 6.39, 1.73, 5});
  // Zero-rated carriage: code 1.
  expectValues(lineValues(*handed, 2), {0, 12.00, 0, 0, 0, 0, 0, 0});
  expectValues(lineValues(*handed, 3), {0, 0, 0, 0, 0, 0, 0, 0});
  expectValues(lineValues(*handed, 0), {0, 0, 0, 0, 0, 0, 0, 0});
  // The document's row: print mode, the customer, the last taxed line's rate
  // and code (the zero-rated line after it does not count).
  expectValues(lineValues(*handed, invoice::kDocumentRow), {-1, 0, who, 20, 3, 0, 0, 0});
  // Eight values for each of the 26 rows, stored in one flat run.
  ASSERT_EQ(handed->invoiceValues.size(), 26u * 8u);
}

TEST_F(Lines, TheStockCheckOfASale) {
  const double who = tradeCustomer();
  hammer();  // 24 in stock
  // Stops right at the stock question, so the first key each case adds is its answer. For the
  // credit note no question comes, and the same F8 already chooses the normal price.
  const std::string toQuantity = kPrinted + kProduct + "\"30\" Enter ";
  EXPECT_EQ(enter(who, 1, toQuantity), nullptr);
  EXPECT_EQ(prompt(), "Quantity on Hand is 24  Do you wish to Proceed ?");

  // In the first case one F10 says no and the second processes a document without lines. The last
  // case sells exactly the 24 on hand, which raises no question.
  struct Case {
    const char* name;
    int action;
    std::string keys;
    double quantity;  // on line 1; 0 = no line
  } cases[] = {
      {"no gives the line up", 1, toQuantity + "F10 F10", 0},
      {"restart asks the quantity again", 1, toQuantity + "F9 \"3\" Enter F8 Enter F10", 3},
      {"yes sells more than there is", 1, toQuantity + "F8 F8 Enter F10", 30},
      {"a credit note is never checked", 2, toQuantity + "F8 Enter F10", 30},
      {"within the stock", 1, kPrinted + kProduct + "\"24\" Enter F8 Enter F10", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChainContext* handed = enter(who, c.action, c.keys);
    ASSERT_NE(handed, nullptr) << prompt();
    EXPECT_EQ(invoice::valueAt(*handed, 1, invoice::quantity), c.quantity);
    // The text and the values of a line must come and go together; a refused line may leave
    // neither behind.
    EXPECT_EQ(handed->invoiceLines[1].empty(), c.quantity == 0);
  }
}

struct MessageCase {
  const char* name;
  std::string keys;
  const char* message;  // on row 1 when the keys have run out
  const char* prompt;   // the start of the question then asked
};

TEST_F(Lines, LimitsAndMessagesOfALine) {
  const double who = tradeCustomer();
  hammer();
  // At 99999 each, 100 pianos stay under ten million and 101 come to 10,099,899. The stock of 500
  // keeps the stock question out of the way, and the code sorts after HW001, so one Down reaches
  // it.
  product("HW999", "GRAND PIANO", {99999, 99999, 99999}, 50000, 500);
  ledgerAccount("4000", "SALES - GOODS", 1);
  // The typed limits are tried with negative figures of exactly the limit: the size counts, not
  // the sign, and the limit itself is already refused. The tax reckoned on 100 is 19.50, so the 5
  // typed is plainly different.
  const std::vector<MessageCase> cases = {
      {"a quantity of a million", kPrinted + kProduct + "\"-1000000\" Enter",
       "The Quantity must not exceed One Million", "Quantity Supplied"},
      {"a printed value over ten million", kPrinted + "F8 Down F8 \"101\" Enter F8",
       "The Value must not exceed Ten Million", "Quantity Supplied"},
      {"a typed value over ten million", kManual + kLedger + "Enter \"-10000000\" Enter",
       "The Value must not exceed Ten Million", "Description"},
      {"a tax that differs from the one reckoned",
       kManual + kLedger + "Enter \"100\" Enter Enter \"5\" Enter", "VAT is Wrong but Accepted",
       "Move Up or Down to the required line"},
      {"a tax that is not typed on a printed document is not checked",
       kPrinted + kLedger + "Enter \"100\" Enter Enter \"5\" Enter", "",
       "Move Up or Down to the required line"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enter(who, 1, c.keys), nullptr);
    EXPECT_EQ(message(), c.message);
    // Only the start is compared, because a question can go on with a proposed answer, such as the
    // tax amount.
    EXPECT_EQ(prompt().substr(0, std::string(c.prompt).size()), c.prompt);
  }
}

// A purchase dearer than the last: the user is told, and the line goes on.
TEST_F(Lines, PriceRiseOfAPurchase) {
  const double who = supplier("MILL SUPPLIES");
  // The last cost of 8.00 is the yardstick: 100 / 10 = 10.00 is 25 % more, while 80.50 / 10 = 8.05
  // is only about 0.6 % more and passes in silence.
  product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 8.00, 24);
  const std::string keys = "F10 \"P1\" Enter Enter " + kProduct + "\"10\" Enter ";
  EXPECT_EQ(enter(who, 1, keys + "\"100\" Enter"), nullptr);
  EXPECT_EQ(message(), "The Price is 25% more than last time");
  EXPECT_EQ(prompt().substr(0, 10), "VAT Amount");
  EXPECT_EQ(enter(who, 1, keys + "\"80.50\" Enter"), nullptr);
  EXPECT_EQ(message(), "");  // less than a whole percent dearer
  // No quantity: nothing is divided and nothing said.
  const ChainContext* handed = enter(
      who, 1, "F10 \"P1\" Enter Enter " + kProduct + "\"0\" Enter \"100\" Enter Enter Enter F10");
  ASSERT_NE(handed, nullptr);
  // The value typed still counts without a quantity: 100 plus 20 % tax.
  EXPECT_EQ(invoice::valueAt(*handed, 1, invoice::lineTotal), 120);
  EXPECT_EQ(invoice::valueAt(*handed, 1, invoice::unitPrice), 14.99);  // the product's price 1
}

// The questions of a line offer Restart alone on the bar: the keys of the
// Book the account was chosen on are gone with it.
TEST_F(Lines, TheQuestionsOfALineOfferOnlyRestart) {
  const double who = supplier("MILL SUPPLIES");
  hammer();
  ledgerAccount("5000", "PURCHASES - GOODS", 3);
  // Exactly 80 columns, 64 + 8 + 8, so comparing the whole row also catches a Book key left
  // anywhere on the bar.
  const std::string restartOnly = std::string(64, ' ') + "9Restart" + std::string(8, ' ');
  const std::string purchase = "F10 \"P1\" Enter Enter ";
  struct Case {
    const char* name;
    std::string keys;
    const char* prompt;
  } cases[] = {
      {"product's quantity", purchase + kProduct, "Quantity"},
      {"product's tax amount", purchase + kProduct + "\"10\" Enter \"100\" Enter", "VAT Amount"},
      {"Ledger line's description", purchase + kLedger, "Description"},
      {"Ledger line's tax amount", purchase + kLedger + "Enter \"50\" Enter Enter", "VAT Amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enter(who, 1, c.keys), nullptr);
    EXPECT_EQ(prompt().substr(0, std::string(c.prompt).size()), c.prompt);
    EXPECT_EQ(sys.h.row(25), restartOnly);
  }
}

TEST_F(Lines, TaxCodeAskedWhenNoneFollows) {
  const double who = tradeCustomer();
  // Tax code 0 leaves a UK line without a code, so the program has to ask; the US case above
  // settles it without a question.
  product("HW001", "CLAW HAMMER 16OZ", {14.99, 11.50, 10.25}, 8.00, 24,
          [](std::string& a) { setSmall(a, product::taxCode, 0); });
  // Marks code 7 as unusable, so that typing it is refused and the question comes again.
  ctx.analysisTable[static_cast<size_t>(analysis::taxCodeElement(7))] = "ERROR";
  const std::string keys = kManual + kProduct + "\"1\" Enter \"10\" Enter ";
  EXPECT_EQ(enter(who, 1, keys), nullptr);
  // Code 3 is already proposed in the question.
  EXPECT_NE(sys.h.row(2).find("VAT Code (1 TO 16) 3"), std::string::npos) << sys.h.row(2);
  EXPECT_EQ(enter(who, 1, keys + "\"7\" Enter"), nullptr);
  EXPECT_EQ(message(), "There is no VAT at this Code");
  EXPECT_NE(sys.h.row(2).find("VAT Code (1 TO 16)"), std::string::npos);
  EXPECT_EQ(enter(who, 1, keys + "\"7\" Enter \"4\" Enter"), nullptr);
  EXPECT_EQ(at(12, 57, 10), "REDUCED   ");  // the code's label on the line
  const ChainContext* handed = enter(who, 1, keys + "\"7\" Enter \"4\" Enter Enter F10");
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(smallAt(handed->invoiceLines[1], invoice::line::taxCode), 4);
  // The reduced rate of 5 % on 10.00 less the 2.5 % settlement discount.
  EXPECT_NEAR(invoice::valueAt(*handed, 1, invoice::lineTax), 0.49, 1e-9);
}

// Restart inside a line steps back one question; from the first question of
// the line it gives the line up and the cursor moves on.
TEST_F(Lines, RestartStepsInsideALine) {
  const double who = tradeCustomer();
  hammer();
  // The unpriced product sorts after the hammer; F8 Down F8 in the keys below reaches it and opens
  // the longer chain of description, unit, cost and special price.
  product("HW009", "HIRE OF MIXER", {0, 0, 0}, 6.80, 24);
  ledgerAccount("4000", "SALES - GOODS", 1);
  // The keys of a case end with the Restart, so the question then on the screen shows how far back
  // it went. From the tax amount or the tax code it goes to the first question of the line, not to
  // the one just before.
  struct Case {
    const char* name;
    std::string keys;
    const char* prompt;  // the start of the question asked then
  } cases[] = {
      {"quantity: the line is given up", kPrinted + kProduct + "Esc",
       "Move Up or Down to the required line"},
      {"pricing method: the line is given up", kPrinted + kProduct + "\"3\" Enter F9",
       "Move Up or Down to the required line"},
      {"percentage: the pricing method", kPrinted + kProduct + "\"3\" Enter F7 Esc",
       "Select Method of Pricing"},
      {"special price: the pricing method", kPrinted + kProduct + "\"3\" Enter F6 Esc",
       "Select Method of Pricing"},
      {"percentage after a special price: the pricing method",
       kPrinted + kProduct + "\"3\" Enter F6 \"9\" Enter Esc", "Select Method of Pricing"},
      {"tax amount: back to the line", kPrinted + kProduct + "\"3\" Enter F8 Esc",
       "Quantity Supplied"},
      {"unpriced product's description: the quantity", kPrinted + "F8 Down F8 \"2\" Enter Esc",
       "Quantity Supplied"},
      {"its unit: the description", kPrinted + "F8 Down F8 \"2\" Enter Enter Esc", "Description"},
      {"its cost: the unit", kPrinted + "F8 Down F8 \"2\" Enter Enter Enter Esc",
       "Unit of Measure"},
      {"its special price: the pricing method",
       kPrinted + "F8 Down F8 \"2\" Enter Enter Enter Enter Esc", "Select Method of Pricing"},
      {"a value typed by hand: the quantity", kManual + kProduct + "\"3\" Enter Esc",
       "Quantity Supplied"},
      {"Ledger description: the line is given up", kManual + kLedger + "Esc",
       "Move Up or Down to the required line"},
      {"Ledger value: the description", kManual + kLedger + "Enter Esc", "Description"},
      {"the tax code: back to the line", kManual + kLedger + "Enter \"5\" Enter Esc",
       "Description"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(enter(who, 1, c.keys), nullptr);
    EXPECT_EQ(prompt().substr(0, std::string(c.prompt).size()), c.prompt);
  }
  // A line given up leaves the form line as it was, and the cursor one down.
  const std::string again = kPrinted + kProduct + "\"3\" Enter F8 Enter Up " + kProduct + "Esc";
  EXPECT_EQ(enter(who, 1, again), nullptr);
  EXPECT_EQ(at(13, 2, 1), ctx.rowMarkLeft);
  const ChainContext* handed = enter(who, 1, again + " F10");
  ASSERT_NE(handed, nullptr);
  expectValues(lineValues(*handed, 1), {11.50, 39.16, 3, 20.40, 11.50, 6.39, 1.73, 5});
}

// A line chosen again over an account line replaces it: the old values leave
// the totals.
TEST_F(Lines, ALineEnteredAgainReplacesTheOldOne) {
  const double who = tradeCustomer();
  hammer();
  const ChainContext* handed = enter(who, 1,
                                     kManual + kProduct + "\"3\" Enter \"40\" Enter Enter Up " +
                                         kProduct + "\"1\" Enter \"10\" Enter Enter F10");
  ASSERT_NE(handed, nullptr);
  // Only the second entry counts: 10.00 less 0.50 is 9.50, the tax 9.50 x 0.975 x 0.2 = 1.85, the
  // total 11.35.
  expectValues(lineValues(*handed, 1), {11.50, 11.35, 1, 6.80, 11.50, 1.85, 0.50, 5});
  EXPECT_TRUE(handed->invoiceLines[2].empty());
  // The form's totals. Had the first entry stayed in them, they would show 7.41 + 1.85 = 9.26 and
  // 45.41 + 11.35 = 56.76.
  EXPECT_EQ(at(21, 57, 9), "     1.85");
  EXPECT_EQ(at(21, 68, 10), "     11.35");
}

// KEDAINV1 and KEDAINV2 together: the document reaches the customer's account
// and the Books stay consistent.
TEST_F(Lines, ADocumentThroughBothHalvesOfInvoicing) {
  const double who = tradeCustomer();
  hammer();
  registerAllPrograms(lib.programs);  // the real KEDAINV2 in place of the stand-in
  const double before = amountAt(test::readAccount(sys, who), trader::balanceCurrent);
  // The program is started directly here, so the Book, the cursor position, the customer and the
  // action are set by hand first.
  ctx.currentBook = kSales;
  ctx.currentSection = 1;
  ctx.currentPage = 0;
  ctx.currentLine = 0;
  ctx.selectedAccount = who;
  ctx.actionCode = 1;
  sys.run("KEDAINV1", kManual + kProduct + "\"3\" Enter \"40\" Enter Enter F10");
  // The balance is compared as a difference, so it does not matter what the account held before.
  // The rise is the line total with tax: 40.00 - 2.00 + 7.41.
  EXPECT_NEAR(amountAt(test::readAccount(sys, who), trader::balanceCurrent) - before, 45.41, 1e-9);
  std::ostringstream report;
  EXPECT_EQ(checkBooks(lib, report), 0) << report.str();
}

}  // namespace
}  // namespace keda
