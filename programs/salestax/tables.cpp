// The analysis tables: where each row stands among the ANALYSIS elements, how
// its amounts are read, and the row and heading texts that the editor and the
// reports share.
#include <cmath>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "programs/salestax/salestax.h"

namespace keda::salestax {

namespace {

// An amount of an element; an element too short to hold it reads 0.
double amountIn(const std::string& rec, Field f) {
  return rec.size() >= static_cast<size_t>(f.end()) ? amountAt(rec, f) : 0;
}

}  // namespace

bool Row::blank() const {
  return trimBoth(label).empty() && std::fabs(first) < 0.005 && std::fabs(second) < 0.005 &&
         std::fabs(third) < 0.005;
}

int rowCount(Table t) {
  switch (t) {
    case Table::Tax: return analysis::kTaxCodes;
    case Table::Staff: return analysis::kStaffLines;
    case Table::Sales: break;
  }
  return analysis::kSalesCategories;
}

int elementOf(Table t, int row) {
  switch (t) {
    case Table::Tax: return analysis::taxCodeElement(row);
    case Table::Staff: return analysis::staffElement(row);
    case Table::Sales: break;
  }
  return analysis::salesCategoryElement(row);
}

Columns columnsOf(Table t) {
  switch (t) {
    case Table::Tax: return {analysis::tax::rate, analysis::tax::amountA, analysis::tax::amountB};
    case Table::Staff:
      return {analysis::staff::costRate, analysis::staff::chargeRate, analysis::staff::unitsToDate};
    case Table::Sales: break;
  }
  return {analysis::sales::commissionRate, analysis::sales::salesValue,
          analysis::sales::grossProfit};
}

bool valueAddedTax(const ChainContext& ctx) { return ctx.country == "NZ" || ctx.country == "UK"; }

bool taxTableInUse(const ChainContext& ctx) {
  if (valueAddedTax(ctx)) return true;
  for (size_t b = 1; b < ctx.bookRecords.size(); ++b) {
    const std::string& rec = ctx.bookRecords[b];
    if (textAt(rec, book::letter) == "D" && textAt(rec, book::salesTaxApplies) == "Y") return true;
  }
  return false;
}

std::string unitWord(const ChainContext& ctx) { return trimBoth(ctx.labourUnitWord); }

const std::string& elementRecord(const ChainContext& ctx, int element) {
  static const std::string kNotLoaded;
  if (element < 0 || static_cast<size_t>(element) >= ctx.analysisTable.size()) return kNotLoaded;
  return ctx.analysisTable[static_cast<size_t>(element)];
}

Row rowOf(const ChainContext& ctx, Table t, int row) {
  const std::string& rec = elementRecord(ctx, elementOf(t, row));
  const Columns c = columnsOf(t);
  Row r;
  r.label = textAt(rec, analysis::label);
  r.first = amountIn(rec, c.first);
  r.second = amountIn(rec, c.second);
  r.third = amountIn(rec, c.third);
  return r;
}

std::string rowText(int row, const Row& r) {
  return formatNumber(row, 4, 0) + "  " + fitText(r.label, 10) + formatNumber(r.first, 11, 2) +
         formatNumber(r.second, 14, 2) + formatNumber(r.third, 14, 2);
}

std::string columnHeading(const ChainContext& ctx, Table t) {
  switch (t) {
    case Table::Tax:
      if (valueAddedTax(ctx))
        return "Code.................Rate %.......Sales " + ctx.taxName + "...Purchase " +
               ctx.taxName;
      return "Code.................Rate %.....Sales Value..Tax Collected";
    case Table::Staff: {
      // The unit word right-aligned in eight columns filled with dots.
      std::string unit = unitWord(ctx).substr(0, 8);
      unit.insert(0, 8 - unit.size(), '.');
      return "LINE..............Cost Rate...Charge Rate" + unit + "s to Date";
    }
    case Table::Sales: break;
  }
  return "Line.................Rate %.....Sales Value...Gross Profit";
}

double halfUp(double x) {
  // The allowance keeps a product such as 0.5 held a hair below its decimal
  // value from rounding down.
  return std::floor(x + 0.5 + 1e-7);
}

}  // namespace keda::salestax
