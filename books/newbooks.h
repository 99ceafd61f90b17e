// Creating a new, empty set of Books: the store with its SYSTEM and Book
// records, the ANALYSIS records (tax codes, section labels) and the zero
// posting totals; and beside it SCHEMA.KEY, the help files LIBRARY.SOS,
// BOOK.SOS and INVOICE.SOS, and SETTINGS.INI. The files are written from texts
// built into the program, so that making Books needs nothing from the source
// tree.
#pragma once

#include <stdexcept>
#include <string>

#include "frame/library/clock.h"
#include "frame/records/centredtitle.h"
#include "frame/records/limits.h"

namespace keda {

struct NewBooksOptions {
  std::string country = "UK";
  std::string title;
  std::string operatorPassword;
  std::string supervisorPassword;
  CalendarDate today;
  bool jobCardsEnabled = false;
};

// The capacities of new Books: the highest ACCOUNT and TRANS record numbers.
// Both are the largest number the unsigned two-character fields that name
// records can hold (SYSTEM 47-48 and 49-50, account and transaction links).
// The binding limit on accounts is then the page-line file: the page
// directory names page lines as signed two-character numbers, so a set of
// Books holds at most 26219 accounts, which take at most 52438 ACCOUNT records
// (two each for suppliers and customers).
inline constexpr int kNewAccountCapacity = limits::kHighestAccountRecord;
inline constexpr int kNewTransactionCapacity = limits::kHighestTransaction;

// The files written beside the store (the help files those of kHelpFiles).
inline constexpr const char* kNewBooksFiles[] = {"SCHEMA.KEY",  "LIBRARY.SOS", "BOOK.SOS",
                                                 "INVOICE.SOS", "WYCSHJ.SOS",  "KEDADUMP.SOS",
                                                 "SETTINGS.INI"};

// The title of the Books: at most 30 characters (blanks around it do not
// count), not blank, and only characters of the keyboard (printable ASCII).
inline constexpr size_t kTitleLength = 30;
// "" when the title may be used, otherwise what is wrong with it.
std::string titleProblem(const std::string& title);

// A new SYSTEM record and Book record b (1..5) for the options.
std::string newSystemRecord(const NewBooksOptions& o);
std::string newBookRecord(int book, const NewBooksOptions& o);

// Creates the Books in dir (made when missing). Throws StoreError when dir
// already holds Books or cannot be used, std::invalid_argument for bad options
// (the country, the title, the passwords); nothing is left behind on a refusal.
void createBooks(const std::string& dir, const NewBooksOptions& o);

}  // namespace keda
