// Test support for the analysis tables: the trading company's Books with
// documents stored by invoice processing (KEDAINV2), rows of the tables set
// directly where no program of this build fills them (the staff lines), and
// a run of KEDAETAX started as the main program starts it - the editor from
// the title screen's utilities, the reports from the Sales Book's reports
// page, the staff analysis from the job cards.
#pragma once

#include <sstream>
#include <string>

#include "books/check.h"
#include "frame/library/recordio.h"
#include "frame/records/analysis.h"
#include "frame/records/sections.h"
#include "tests/support/trading.h"

namespace keda::test {

struct TaxRun {
  StandIns next;
  RecordingDisplay display;
  ReportCapture printout;
  int status = 0;
};

struct AnalysisBooks : TradingBooks {
  explicit AnalysisBooks(const std::string& country = "UK") : TradingBooks(country) {}

  // Stores the document as invoice processing stores it.
  void store(DocumentBuilder& d) {
    d.handOver();
    StandIns stand;
    stand.add(sys, "KEDAMENU");
    stand.add(sys, "KEDALOAD");
    sys.run("KEDAINV2", "");
  }

  // An ANALYSIS element as a fixture writes it: a label and three amounts,
  // the rest of the record blank.
  void setElement(int element, const std::string& label, double first, double second,
                  double third) {
    std::string rec(analysis::kRecordLength, ' ');
    setText(rec, analysis::label, label);
    setAmount(rec, analysis::tax::rate, first);
    setAmount(rec, analysis::tax::amountA, second);
    setAmount(rec, analysis::tax::amountB, third);
    ctx.analysisTable.at(static_cast<size_t>(element)) = rec;
    ASSERT_EQ(writeRecord(lib, "ANALYSIS", analysis::recordOfElement(element), 1, rec),
              StoreStatus::Okay);
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  }
  // Names a sales category, keeping its amounts.
  void labelCategory(int category, const std::string& label) {
    const int e = analysis::salesCategoryElement(category);
    std::string& rec = ctx.analysisTable.at(static_cast<size_t>(e));
    setText(rec, analysis::label, label);
    ASSERT_EQ(writeRecord(lib, "ANALYSIS", analysis::recordOfElement(e), 1, rec),
              StoreStatus::Okay);
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
  }

  // The table editor, started from the title screen's utilities (F5 Sales).
  void editor(TaxRun& r, const std::string& keys) {
    ctx.currentBook = 0;
    ctx.actionCode = 0;
    run(r, keys);
  }
  // The tax and analysis report (actionCode 2) from the Sales Book's reports
  // page, or the staff analysis (3) from the job cards.
  void report(TaxRun& r, int actionCode, const std::string& keys = "") {
    ctx.currentBook = actionCode == 2 ? kSales : kJobCards;
    ctx.currentSection = kReportsSection;
    ctx.actionCode = actionCode;
    ctx.rangeFirst = 1;
    ctx.rangeLast = 32767;
    ctx.outputDevice = "Printer";
    run(r, keys);
  }

  std::string stored(int element) {
    return readRecord(lib, "ANALYSIS", analysis::recordOfElement(element)).record();
  }
  // keda check's verdict; empty when the Books are consistent.
  std::string problems() {
    std::ostringstream out;
    return checkBooks(lib, out) == 0 ? "" : out.str();
  }

 private:
  void run(TaxRun& r, const std::string& keys) {
    for (const char* p : {"KEDAMENU", "KEDAJOBS", "KEDALOAD"}) r.next.add(sys, p);
    lib.display = &r.display;
    lib.report.capture = &r.printout;
    r.status = sys.run("KEDAETAX", keys);
    lib.display = nullptr;
    lib.report.capture = nullptr;
  }
};

}  // namespace keda::test
