#include "frame/records/bookmonth.h"

#include <string>

#include "frame/base/encodings.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/book.h"
#include "frame/records/system.h"

namespace keda {

namespace {
// A Book still at the date it was made with: its period is not kept.
const std::string kInitialPeriod = DateCode(85, 1, 1);
}  // namespace

BookMonth confirmBookMonth(Library& lib, int bookNo) {
  ChainContext& ctx = lib.ctx;
  std::string& bookRec = ctx.bookRecords.at(static_cast<size_t>(bookNo));
  const std::string today = textAt(ctx.systemRecord, sys::workingDate);
  const std::string period = textAt(bookRec, book::monthUpToDate);
  // Only a Book behind today's month asks: one moved on into a new period
  // that has not begun yet by the calendar is up to date.
  if (period.substr(0, 2) >= today.substr(0, 2) ||
      textAt(ctx.systemRecord, sys::nextPeriodStart) != kNoDate || period == kInitialPeriod)
    return BookMonth::Current;
  showMessage(lib, "The Book is in a Different Month to Today's Date");
  if (askYesRestartNo(lib, "Did you remember to do the New Period ?") != 1)
    return BookMonth::Declined;
  Operation op(lib);
  setText(bookRec, book::monthUpToDate, today);
  if (writeRecord(lib, "LEDGER", 1, 2, "") != StoreStatus::Okay || !op.commit()) {
    op.rollback();
    return BookMonth::Failed;
  }
  clearMessageRow(lib);
  return BookMonth::Confirmed;
}

}  // namespace keda
