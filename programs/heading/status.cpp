// The system status report: one page on how the Books are set up - for each
// Book its number of accounts, the month it began, its kind of account
// numbers and page order, and the Ledger accounts that receive its automatic
// postings - and how full the account and transaction stores are.
#include <array>
#include <string>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/heading/heading.h"

namespace keda::heading {

namespace {

constexpr int kWidth = 115;
constexpr size_t kBookColumns = 74;  // where the posting accounts begin

// The month beginning as new Books leave it: not set.
const std::string kMonthNotSet{'\x70', '\x1c', '\x1c'};

const std::array<Field, 4> kPostingSlots = {book::postingAccount1, book::postingAccount2,
                                            book::postingAccount3, book::postingAccount4};

reports::PageHeading statusHeading(ChainContext& ctx) {
  reports::PageHeading h;
  h.width = kWidth;
  const std::string today = formatDate(ctx, textAt(ctx.systemRecord, sys::workingDate));
  h.lines = {
      {trimBoth(textAt(ctx.systemRecord, sys::title)), kWidth},
      {"", -1},
      {"SYSTEM STATUS AS AT " + today, kWidth},
      {"", -1},
      {std::string(31, ' ') + "NUMBER    MONTH    ACCOUNT     SORT  " +
           "       -----------AUTOMATIC POSTINGS-----------",
       -1},
      {"         TITLE" + std::string(17, ' ') + "OF A/C  BEGINNING  NUMBERS     ORDER" +
           std::string(48, ' '),
       -1},
  };
  return h;
}

std::string bookName(const ChainContext& ctx, int b) {
  if (b == kJobCards) return "JOB CARDS";
  return trimBoth(ctx.bookNames[static_cast<size_t>(b)]) + " BOOK";
}

// The Book's own columns, 74 characters.
std::string bookColumns(ChainContext& ctx, int b) {
  const std::string& rec = ctx.bookRecords[static_cast<size_t>(b)];
  std::string name = bookName(ctx, b);
  if (name.size() < 30) name.append(30 - name.size(), '.');
  std::string line = name.substr(0, 30);
  line += formatNumber(int2At(rec, book::accountCount), 5, 0) + "    ";
  const std::string month = textAt(rec, book::monthUpToDate);
  line += month == kMonthNotSet ? "    N/A   " : formatDate(ctx, month);
  line += textAt(rec, book::alphanumericNumbers) == "A" ? "   ALPHA    " : "   NUMERIC  ";
  line += textAt(rec, book::sortedByNumber) == "A" ? "  A/C NUMBER  " : "  SPECIAL     ";
  return fitText(line, kBookColumns);
}

void printBook(ChainContext& ctx, Library& lib, int b) {
  const std::string& rec = ctx.bookRecords[static_cast<size_t>(b)];
  if (textAt(rec, book::notUsed) == "NOT USED") {
    reportOutput(lib, "NOT USED", -1);
    return;
  }
  std::string line = bookColumns(ctx, b);
  bool postingPrinted = false;
  for (const Field slot : kPostingSlots) {
    const double recno = uint2At(rec, slot);
    if (recno < 1) continue;
    const RecordRead read = readRecord(lib, "ACCOUNT", static_cast<long>(recno), 1);
    // An account that cannot be read is left out, and so is a record freed
    // when its account was closed: it names no account.
    if (acct::isMissing(read)) continue;
    const std::string& account = read.record();
    reportOutput(lib, line + textAt(account, acct::number) + "  " + textAt(account, acct::title),
                 -1);
    line = std::string(kBookColumns, ' ');
    postingPrinted = true;
  }
  reportOutput(lib, line, postingPrinted ? -1 : -2);
}

// A part of a whole, in per cent, as "  12.5 %"; an empty store counts as
// nothing used.
std::string percentUsed(double used, double capacity) {
  const double percent = capacity > 0 ? used / capacity * 100 : 0;
  return formatNumber(percent, 6, 1) + " %";
}

}  // namespace

std::string printStatusReport(ChainContext& ctx, Library& lib) {
  // The box stands over the reports page: its inside is cleared first.
  fillBox(lib, 15, 17, 28, 51);
  drawFrame(lib, 14, 18, 27, 52, 0);
  printAt(lib, "Printing Status Report", 16, 29);
  refreshScreen(lib);
  ctx.printedLines = 0;
  ctx.reportWidth = kWidth;

  int page = 1;
  const reports::PageHeading heading = statusHeading(ctx);
  reports::printPageHeading(lib, heading, page);
  if (reports::outputFailed(ctx)) return leave(ctx, lib);

  const int lastBook = ctx.jobCardsEnabled ? kJobCards : kInventory;
  for (int b = kPurchases; b <= lastBook; ++b) printBook(ctx, lib, b);

  reportOutput(lib, "", -1);
  reportOutput(lib, std::string(130, '-'), -2);
  const std::string& s = ctx.systemRecord;
  reportOutput(lib,
               "ACCOUNT     CAPACITY USED TO DATE ... =" +
                   percentUsed(uint2At(s, sys::accountsInUse), uint2At(s, sys::accountCapacity)),
               -1);
  reportOutput(
      lib,
      "TRANSACTION CAPACITY USED TO DATE ... =" +
          percentUsed(uint2At(s, sys::transactionsInUse), uint2At(s, sys::transactionCapacity)),
      -1);
  reports::endReport(lib, reports::FinalFormFeed::Always);
  return leave(ctx, lib);
}

}  // namespace keda::heading
