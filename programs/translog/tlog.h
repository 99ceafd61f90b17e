// What the nine reports of KEDATLOG share: their titles, the page heading
// they all print, and the start of a printed transaction line (account,
// title, date, reference and details) with the figures read on the way.
//
// The page heading of every report of the program:
//   the business name centred in 132, an empty line,
//   the title line centred in 131, ending in "PAGE" and the page number,
//   the column headings, an empty line, and the end of the heading.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "frame/reports/report_frame.h"

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::translog {

// The reports, by actionCode.
inline constexpr int kTransactionLog = 1;
inline constexpr int kReceiptsJournal = 2;
inline constexpr int kPaymentsJournal = 3;
inline constexpr int kGeneralJournal = 4;
inline constexpr int kSalesJournal = 5;
inline constexpr int kPurchasesJournal = 6;
inline constexpr int kJobLabourJournal = 7;
inline constexpr int kJobPurchaseJournal = 8;
inline constexpr int kCashbook = 9;

inline constexpr int kReportWidth = 132;
// A new heading before a transaction line when more lines than this stand on
// the page (the line prefix's page check).
inline constexpr int kPrefixPageLimit = 56;

// "Labour", or "Labor" for country "US".
std::string labourWord(const ChainContext& ctx);
// "Transaction Log", "Receipts Journal", ..., "Job Labour Journal", "Job
// Purchase Journal", "Cashbook" for actionCode 1..9.
std::string reportTitle(const ChainContext& ctx, int actionCode);

// The title line of the log: "Transaction Log TO " + today's date text + 14
// "." + pageText(page).
std::string logTitleLine(ChainContext& ctx, std::string_view todayCode, int page);
// The title line of a journal: title + " FROM " + start + " TO " + end (date
// texts) + 8 "." + pageText(page).
std::string journalTitleLine(ChainContext& ctx, std::string_view title,
                             const reports::Period& period, int page);

// The column headings every report starts from: A/C.NO., TITLE, DATE, REF.
// and DETAILS over the line prefix (95 characters).
std::string columnHeadingBase();

// Prints the page heading of the nine reports (a form feed first when
// printedLines is not 0; width 132) with the given title line and column
// heading lines; the page number grows by one.
void printPageHeading(Library& lib, const std::string& titleLine,
                      const std::vector<std::string>& columnHeadings, int& page);

// The start of a transaction's printed line and what was read for it.
struct LinePrefix {
  // Account number + " " + title + "   " + date text + " " + reference + " "
  // + details (for the job-card kinds the details end with the quantity in
  // 9.2 and the charge in 11.2).
  std::string text;
  std::string reference;  // unpacked
  int accountBook = 3;    // the account's Book (position 1 of its record)
  std::string accountTitle;
  double amount = 0;    // positions 14-18; for the job-card kinds positions 19-23
  double discount = 0;  // kind 2: positions 24-28
  double tax = 0;       // kind 4: positions 24-28
  double quantity = 0;  // job-card kinds: positions 24-26 (hundredths)
  double charge = 0;    // job-card kinds: positions 14-18
};

// Builds line prefixes, reading each transaction's account (ACCOUNT record =
// positions 3-4; a record shorter than 126 characters or an unreadable one
// gives 10 "?" as number, 28 "?" as title and Book 3). The accounts read are
// kept for the run: the reports change no account.
//
// The page check that comes before a line (a new heading when more than
// kPrefixPageLimit lines stand on the page, the section heading when one is
// due, stop when printFailed) is the caller's: it knows its headings.
class LinePrefixes {
 public:
  explicit LinePrefixes(Library& lib) : lib_(lib) {}
  LinePrefix build(const std::string& trans);

 private:
  struct Account {
    std::string number, title;
    int book = 3;
  };
  const Account& account(long recno);

  Library& lib_;
  std::unordered_map<long, Account> accounts_;
};

}  // namespace keda::translog
