// Creating a new, empty set of Books: the store with its SYSTEM and Book
// records, and SETTINGS.INI.
#pragma once

#include <stdexcept>
#include <string>

#include "frame/library/clock.h"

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
inline constexpr int kNewAccountCapacity = 10000;
inline constexpr int kNewTransactionCapacity = 52439;

// Title centred in 30 characters: (30 - length) / 2 blanks in front, rounded.
std::string centredTitle(const std::string& title);

// A new SYSTEM record and Book record b (1..5) for the options.
std::string newSystemRecord(const NewBooksOptions& o);
std::string newBookRecord(int book, const NewBooksOptions& o);

// Creates the Books in dir (made when missing). Throws StoreError when dir
// already holds Books or cannot be used, std::invalid_argument for bad options;
// nothing is left behind on a refusal.
void createBooks(const std::string& dir, const NewBooksOptions& o);

}  // namespace keda
