// The three analysis tables that invoicing and the job cards add to, as the
// table editor and the reports of KEDAETAX see them: the sales-tax table (16
// tax codes), the staff table (32 lines of labour) and the sales analysis (64
// sales categories). Each row is an ANALYSIS element held in
// ctx.analysisTable (frame/records/analysis.h): a 10-character label and three
// amounts, whose meaning depends on the table and, for the tax table, on the
// country:
//
//   Table   First amount         Second amount         Third amount
//   tax     rate %               NZ/UK: sales tax      NZ/UK: purchase tax
//                                others: sales value   others: tax collected
//   staff   cost rate per unit   charge rate per unit  units to date
//   sales   commission rate      sales value           gross profit
#pragma once

#include <string>

#include "frame/records/field.h"

namespace keda {

struct ChainContext;
class Library;

namespace salestax {

enum class Table { Tax, Staff, Sales };

inline constexpr int kRowsOnScreen = 16;

// The three amount fields of a table's rows.
struct Columns {
  Field first, second, third;
};

// One row of a table as it stands in memory. An element that is not loaded,
// or too short to hold an amount, reads as blank and zero.
struct Row {
  std::string label;  // 10 characters
  double first = 0, second = 0, third = 0;
  // No label and nothing in any amount: the reports leave the row out.
  bool blank() const;
};

int rowCount(Table t);
// The ANALYSIS element of row 1..rowCount(t).
int elementOf(Table t, int row);
Columns columnsOf(Table t);

// NZ and UK analyse the tax charged on sales and paid on purchases; the other
// countries the sales value and the tax collected on it.
bool valueAddedTax(const ChainContext& ctx);
// The tax table is kept in NZ and UK, and wherever the Sales Book says sales
// tax applies to it.
bool taxTableInUse(const ChainContext& ctx);
// The labour unit word of the installation, as the staff table names it.
std::string unitWord(const ChainContext& ctx);

// The ANALYSIS element as held in memory ("" when it is not loaded).
const std::string& elementRecord(const ChainContext& ctx, int element);
Row rowOf(const ChainContext& ctx, Table t, int row);

// The row's number, label and three amounts: the line the editor shows and
// the body of a report line.
std::string rowText(int row, const Row& r);
// The column heading over rowText, as the editor shows it (the reports print
// it in capitals).
std::string columnHeading(const ChainContext& ctx, Table t);

// A value rounded to the nearest whole number, an exact half upwards.
double halfUp(double x);

// The table editor (actionCode 0 and 1) and the reports (2: the tax report
// and the sales analysis; above 2: the staff analysis). Each answers the
// program to go to next.
std::string editTables(ChainContext& ctx, Library& lib);
std::string printAnalysis(ChainContext& ctx, Library& lib);

// The way out: the sections closed, channel 12 closed, and on to `next`
// (KEDAMENU, or KEDAJOBS after the staff analysis), waiting with "Replace the
// Operating Disk & Press any Key" while it is not on the disk.
std::string passOn(Library& lib, const std::string& next);

}  // namespace salestax
}  // namespace keda
