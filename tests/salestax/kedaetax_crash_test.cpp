// A row of the analysis tables edited in the keda binary and cut off at each
// of its writes in turn: afterwards the Books are consistent and hold the row
// as it was or as edited, never part of it.
#include <gtest/gtest.h>

#include "tests/support/crash.h"

namespace keda {
namespace {

TEST(AnalysisTablesCrash, AnEditedTaxCodeIsWholeOrAbsent) {
  test::CrashCase c;
  c.name = "EditATaxCode";
  c.makeBooks = test::booksWith([](test::System&) {});
  // The password, Utility, Sales, the tax table and its third code.
  c.leadIn = "\"SUP\" Enter F8 F5 F6 Down Down";
  c.action = "F8 \"HIGHER\" Enter \"17.5\" Enter \"100\" Enter \"20\" Enter";
  EXPECT_GT(test::runCrashCase(c), 0);
}

}  // namespace
}  // namespace keda
