// KEDADUMP: chosen data of the accounts of one Book, and optionally their
// transactions, written to a disk file for other software - a comma-separated
// text file, a Lotus 1-2-3 worksheet (".WKS") or the fixed-width transaction
// file of the Solution 6 accounting package (".MAS").
//
// The main program starts it from a Book's reports page with ctx.currentBook
// and the portion of page lines ctx.rangeFirst..ctx.rangeLast. The user picks
// the items and their order from a list, then names the file; the file's
// extension chooses the format. The dump is written under a temporary name in
// the data directory and takes the chosen name only once it is complete, so a
// failure never leaves half a dump behind; the Books are only read.
#pragma once

#include <string>
#include <vector>

#include "frame/base/context.h"

namespace keda {

class Library;

std::string KEDADUMP(ChainContext& ctx, Library& lib);

namespace dump {

inline constexpr int kMaxItems = 54;
inline constexpr int kNumberItem = 1;
inline constexpr int kTitleItem = 2;
inline constexpr int kTransactionsItem = 3;

// One item of the list: its name as shown, its order number (0 = not chosen)
// and, for account fields, its schema line ("*" for items 1-3).
struct Item {
  std::string name;
  int order = 0;
  std::string schema = "*";
};

enum class Format { Text, Worksheet, Solution6 };

// What the user chose.
struct Choice {
  std::vector<Item> items;       // 1..54 used, element 0 unused
  std::string earliest, latest;  // date codes of the transaction range
  std::string fileName;          // upper case, as typed
  Format format = Format::Text;
  std::string controlCode;   // .MAS: 8 characters
  double postingNumber = 0;  // .MAS
  // The items chosen, by number, in order-number order.
  std::vector<int> ordered() const;
};

// The list of items of the current Book: items 1-3 and every schema line of
// the Book offered for dumping. Reads SCHEMA.KEY into ctx.fieldSchema unless it
// already holds the Book's lines.
std::vector<Item> dumpItems(ChainContext& ctx, Library& lib);

// The choosing screens: the list, the transaction dates, the explanation and
// the file name. False when the user leaves without dumping (Cancel, FINISH).
bool chooseDump(Library& lib, Choice& choice);

// The format a file name asks for.
Format formatOfName(const std::string& upperName);

// A file name the dump may write: no path, and not one of the Books' own files.
// The reason it is refused, or "" when it may be used.
std::string refusedName(Library& lib, const std::string& upperName);

// ---- Values of a row -------------------------------------------------------

enum class ValueType { Text, Number, Integer, Date };

struct Value {
  ValueType type = ValueType::Text;
  std::string text;   // Text
  double number = 0;  // Number, Integer
  std::string date;   // Date: a 3-character date code
};

// The fields of one transaction.
struct TransactionFields {
  std::string typeWord;
  std::string date;  // date code
  std::string reference;
  std::string description;
  double amounts[4] = {0, 0, 0, 0};
};

// One item of a row: a value, or the transaction fields.
struct Piece {
  bool transaction = false;
  Value value;
  TransactionFields fields;
};
using Row = std::vector<Piece>;

// The value of item `item` (1, 2 or a schema item) of an account.
Value accountValue(const ChainContext& ctx, const Item& item, int itemNumber,
                   const std::string& account);
// The transaction fields of a transaction of the current Book.
TransactionFields transactionFields(ChainContext& ctx, Library& lib, const std::string& record);

// ---- Formats ---------------------------------------------------------------

// A comma-separated text row.
std::string textRow(ChainContext& ctx, const Row& row);
// A row of the Solution 6 file: the transaction fields as its fixed-width
// record, the other items as in text rows. `accountNumber` is ACCOUNT 2-11.
std::string solution6Row(ChainContext& ctx, const Row& row, const std::string& accountNumber);
// The first line of a Solution 6 file.
std::string solution6Header(const ChainContext& ctx, const Choice& choice);
// A date as a text row writes it (quoted).
std::string textDate(const ChainContext& ctx, const std::string& code);
// The worksheet's day number of a date code (1 January 1900 = 1, 1900 counted
// as a leap year; year numbers are years from 2000); 0 for a code that is not
// a date.
double worksheetDay(const std::string& code);

}  // namespace dump
}  // namespace keda
