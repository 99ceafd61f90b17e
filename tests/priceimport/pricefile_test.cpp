// Reading the price file: how items are split and gathered into products, and
// which products are refused as malformed (with the line of the fault) so
// that nothing of them is used.
#include "programs/priceimport/pricefile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keda::priceimport {
namespace {

TEST(PriceFile, ItemsRunAcrossLinesAndQuotesHoldCommas) {
  const std::vector<PriceEntry> e = readPriceFile({
      "  P001 , \"HAMMER, CLAW\" ,5.5,6,7.25,3,3,EACH",
      "P002,TRAY,1,",  // the product goes on on the next line
      "2,3,0.5,1,BOX, P003,,0,0,0,0,0,\"M\"",
      "",
      "  \r",
  });
  ASSERT_EQ(e.size(), 3u);
  for (const PriceEntry& x : e) EXPECT_TRUE(x.wellFormed) << x.line;
  EXPECT_EQ(e[0].line, 1);
  EXPECT_EQ(e[0].record.partNumber, "P001");
  EXPECT_EQ(e[0].record.description, "HAMMER, CLAW");
  EXPECT_DOUBLE_EQ(e[0].record.price1, 5.5);
  EXPECT_DOUBLE_EQ(e[0].record.price3, 7.25);
  EXPECT_EQ(e[0].record.taxCode, 3);
  EXPECT_EQ(e[0].record.unit, "EACH");
  EXPECT_EQ(e[1].line, 2);
  EXPECT_EQ(e[1].record.partNumber, "P002");
  EXPECT_DOUBLE_EQ(e[1].record.price2, 2);
  EXPECT_DOUBLE_EQ(e[1].record.cost, 0.5);
  EXPECT_EQ(e[1].record.unit, "BOX");
  EXPECT_EQ(e[2].line, 3);
  EXPECT_EQ(e[2].record.partNumber, "P003");
  EXPECT_EQ(e[2].record.description, "");
  EXPECT_EQ(e[2].record.unit, "M");
}

// Each bad line is refused with its number, and the next line starts a new
// product: the good products around it are read as they are.
TEST(PriceFile, MalformedProductsAreRefusedWithTheLineOfTheFault) {
  const std::string good = "G,GOOD,1,2,3,4,5,EA";
  struct Case {
    const char* what;
    std::string line;
  };
  const Case cases[] = {
      {"a price that is not a number", "X1,BAD,1,TWO,3,4,5,EA"},
      {"a negative cost", "X2,BAD,1,2,3,-4,5,EA"},
      {"a price too large to be stored", "X3,BAD,10000000,2,3,4,5,EA"},
      {"two points", "X4,BAD,1.2.3,2,3,4,5,EA"},
      {"an empty price", "X5,BAD,,2,3,4,5,EA"},
      {"a tax code beyond 16", "X6,BAD,1,2,3,4,17,EA"},
      {"a tax code with decimals", "X7,BAD,1,2,3,4,1.5,EA"},
      {"a blank part number", "  ,BAD,1,2,3,4,5,EA"},
      {"an unclosed quote", "X8,\"BAD,1,2,3,4,5,EA"},
      {"text after a closing quote", "X9,\"BAD\"X,1,2,3,4,5,EA"},
      {"the end-of-file character inside a text",
       "XA,BA\x1a"
       "D,1,2,3,4,5,EA"},
      {"a control character", "XB,BAD\x07,1,2,3,4,5,EA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PriceEntry> e = readPriceFile({good, c.line + ",LEFT,OVER", good});
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0].wellFormed);
    EXPECT_FALSE(e[1].wellFormed);
    EXPECT_EQ(e[1].line, 2);
    EXPECT_TRUE(e[2].wellFormed);
    EXPECT_EQ(e[2].line, 3);
    EXPECT_EQ(e[2].record.partNumber, "G");
  }
}

TEST(PriceFile, AProductCutShortOrAfterTheEndMarkIsNotTaken) {
  std::vector<PriceEntry> e = readPriceFile({"A,B,1,2,3,4,5,EA", "C,D,1,", "2"});
  ASSERT_EQ(e.size(), 2u);
  EXPECT_FALSE(e[1].wellFormed);
  EXPECT_EQ(e[1].line, 3);
  // A DOS end mark ends the file.
  e = readPriceFile({"A,B,1,2,3,4,5,EA", "\x1a", "C,D,1,2,3,4,5,EA"});
  ASSERT_EQ(e.size(), 1u);
  EXPECT_TRUE(e[0].wellFormed);
}

}  // namespace
}  // namespace keda::priceimport
