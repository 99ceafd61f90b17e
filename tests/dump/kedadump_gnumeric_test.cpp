// The worksheet as a spreadsheet program reads it: the Sales Book dumped twice
// with the same items, once as a worksheet and once as a text file; Gnumeric's
// ssconvert must read the worksheet without a word on its standard error, and
// every cell it reads must hold what the text file holds in that place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/base/text.h"
#include "frame/records/book.h"
#include "tests/dump/kedadump_fixture.h"

namespace keda {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::vector<std::string>>;

bool ssconvertInstalled() { return std::system("command -v ssconvert >/dev/null 2>&1") == 0; }

// Comma-separated rows with double-quoted fields ("" inside for a quote);
// the line ends are CR LF or LF. Trailing empty cells are dropped, so that a
// row is compared only as far as it holds something.
Cells parseCsv(const std::string& text) {
  Cells rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;
  auto endCell = [&] {
    row.push_back(trimRight(cell));
    cell.clear();
  };
  auto endRow = [&] {
    endCell();
    while (!row.empty() && row.back().empty()) row.pop_back();
    rows.push_back(row);
    row.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\n') {
      endRow();
    } else if (c != '\r') {
      cell += c;
    }
  }
  if (!cell.empty() || !row.empty()) endRow();
  return rows;
}

// Gnumeric's date (yyyy/mm/dd) as the text dump writes it in the UK.
std::string asTextDate(const std::string& cell) {
  if (cell.size() != 10 || cell[4] != '/' || cell[7] != '/') return cell;
  static const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const int month = std::stoi(cell.substr(5, 2));
  if (month < 1 || month > 12) return cell;
  return cell.substr(8, 2) + "-" + std::string(kMonths + 3 * (month - 1), 3) + "-" +
         cell.substr(2, 2);
}

bool isNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// The cell read from the worksheet agrees with the text dump's: the same
// amount to the cent, the same date, or the same text.
bool sameCell(const std::string& sheet, const std::string& text) {
  double a = 0, b = 0;
  if (isNumber(sheet, a) && isNumber(text, b)) return std::fabs(a - b) < 0.005;
  return asTextDate(sheet) == text;
}

std::string runTo(test::TradingBooks& t, const std::string& keys, const std::string& name) {
  test::DumpRun r;
  test::runKedadump(t, r, kSales, keys + test::proceedTo(name));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  return (t.sys.dir.path() / name).string();
}

TEST(DataDumpWorksheet, GnumericReadsItWithoutAWarningAndEveryCellIsRight) {
  if (!ssconvertInstalled()) GTEST_SKIP() << "ssconvert (Debian package gnumeric) is not installed";
  test::TradingBooks t;
  test::makeHistoryBooks(t);
  // Number, title, every transaction, the 30-day balance (a number), the
  // price scale (an integer) and the last receipt date (a date, or none).
  const std::string keys = test::include(1) + test::include(2) +
                           test::includeTransactions("010100", "311299") + test::include(9) +
                           test::include(18) + test::include(25);
  const std::string sheet = runTo(t, keys, "SALES.WKS");
  const Cells text = parseCsv(test::slurp(runTo(t, keys, "SALES.TXT")));
  ASSERT_GE(text.size(), 5u);

  const fs::path csv = t.sys.dir.path() / "read.csv";
  const fs::path errors = t.sys.dir.path() / "ssconvert.err";
  const std::string command = "ssconvert -I Gnumeric_lotus:lotus -T Gnumeric_stf:stf_csv '" +
                              sheet + "' '" + csv.string() + "' >/dev/null 2>'" + errors.string() +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::slurp(errors);
  EXPECT_EQ(test::slurp(errors), "");

  const Cells read = parseCsv(test::slurp(csv));
  ASSERT_EQ(read.size(), text.size()) << test::slurp(csv);
  for (size_t r = 0; r < text.size(); ++r) {
    ASSERT_EQ(read[r].size(), text[r].size()) << "row " << r + 1 << ": " << test::slurp(csv);
    for (size_t c = 0; c < text[r].size(); ++c)
      EXPECT_TRUE(sameCell(read[r][c], text[r][c]))
          << "row " << r + 1 << " cell " << c + 1 << ": the worksheet holds '" << read[r][c]
          << "', the text file '" << text[r][c] << "'";
  }
}

}  // namespace
}  // namespace keda
