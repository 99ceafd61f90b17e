// The month check of the entry programs. A Book whose month is before today's
// (a period end moves it on, so only Books really behind are asked about),
// with no next period open and not still at the date it was made with, may be
// waiting for its new period: the user is asked whether it has been done, and
// when it has, the Book is dated to today (the Book records written and
// committed on their own).
#pragma once

namespace keda {

class Library;

enum class BookMonth {
  Current,    // the Book is in today's month (or its period is not kept): no question
  Confirmed,  // the user said yes; the Book now carries today's date
  Declined,   // No or Restart: the entry is not to be made
  Failed,     // the Book records could not be stored; nothing changed
};

BookMonth confirmBookMonth(Library& lib, int bookNo);

}  // namespace keda
