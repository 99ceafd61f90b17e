// The working values of one stocktake: the products counted in page order
// with their figures before and after the count, the section breaks of the
// report between them, and the steps that value, store and print them.
#pragma once

#include <string>
#include <vector>

namespace keda {

struct ChainContext;
class Library;

namespace stocktake {

// One product as counted.
struct Counted {
  long recno = 0;
  std::string record;  // the ACCOUNT record as read
  double lastInCost = 0, averageCost = 0;
  double onHandQuantity = 0, onHandValue = 0;
  double countedQuantity = 0, unitCost = 0, countedValue = 0;
  double valueChange() const { return countedValue - onHandValue; }
  bool changed() const;
};

// What the report shows, in the order of the pass: a product's line, or the
// subtotal of the section that has just ended.
struct ReportItem {
  enum Kind { Line, SectionTotal } kind = Line;
  size_t product = 0;  // Line: index into Stocktake::counted
  int section = 0;     // SectionTotal: the section that ended
};

struct Stocktake {
  Stocktake(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;
  bool onlyChanges = false;
  std::string today;  // date code
  std::vector<Counted> counted;
  std::vector<ReportItem> items;
  int lastSection = 0;  // the section of the last product of the pass (0 = none)
  double progressiveChange = 0;
};

// The figures of a product read from its ACCOUNT record.
Counted productFigures(long recno, const std::string& record);
// The counted value: the quantity at the unit cost, to the nearest cent.
double countedValueOf(double quantity, double unitCost);

// Stores the whole stocktake: the changed products, the Inventory Book's date,
// the posting totals of every column in POST records 1..4 and the SYSTEM
// record with postings pending. It stops at the first write that fails
// (false); the caller rolls the operation back.
bool storeStocktake(Stocktake& s);

// Prints the exception report to the output device and closes the channel;
// false when the printer failed on the way.
bool printReport(Stocktake& s);

}  // namespace stocktake
}  // namespace keda
