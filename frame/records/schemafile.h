// Reading SCHEMA.KEY, the description of the account fields of every Book, and
// checking it: every item must describe one field soundly, or nothing is made
// from the file. Writing the file for new Books is keda init's job (books/).
//
// The file is read line by line; an item ends at a comma or at the end of its
// line and may be enclosed in double quotes (then it may hold commas). A line
// of nothing but blanks is passed over. An item (positions 1-based) holds:
//
//   1      Book letter: C Purchases, D Sales, G Ledger, I Inventory, J Job Cards
//   3      type: A text, D date, I integer, R amount, & packed text
//   4-8    five digits: the width of a text, the largest value of an integer
//          (up to 228 stored in one character, up to 26219 in two), the
//          limit of an amount
//   10-29  caption
//   31     "A" asked when a new account is made
//   32     "E" freely editable, "?" skipped on change, else a balance change
//   33     "D" must be zero before the account can be closed
//   35-37  first position in the ACCOUNT record, 38-40 the last (three digits)
//   42     "U" offered by the data dump
//   44-50  default for a new account; "#" and two three-digit positions copy
//          those characters of the account
//
// A sound item is 40 to 50 characters of characters that can be shown; its
// field lies after the account's number, place, title and links (1-47) and
// within the Book's record (252 characters for suppliers and customers, 126
// otherwise), takes as many positions as its type stores (an amount 5, a
// date 3, a packed text 10, an integer 1 or 2, a text its width, a yes/no
// flag 1), overlaps no other field of its Book, and has a default its type
// can hold. The items of a Book stand together, and every Book has some.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/records/field.h"

namespace keda {

class Library;

// The parts of a SCHEMA.KEY item, by the table above (positions from 1).
namespace schemaitem {
inline constexpr Field book{1, 1};
inline constexpr Field type{3, 1};
inline constexpr Field code{3, 6};  // the input field code: the type and five digits
inline constexpr Field digits{4, 5};
inline constexpr Field caption{10, 20};
inline constexpr Field asked{31, 1};
inline constexpr Field editing{32, 1};
inline constexpr Field zeroToClose{33, 1};
inline constexpr Field positions{35, 6};  // first and last
inline constexpr Field first{35, 3};
inline constexpr Field last{38, 3};
inline constexpr Field dumped{42, 1};
inline constexpr size_t kDefaultFrom = 44;  // the default runs to the end of the item
}  // namespace schemaitem

// The letters of the Books in SCHEMA.KEY, Book b at index b - 1.
inline constexpr std::string_view kSchemaBookLetters = "CDGIJ";
// A field line as the editor keeps it.
inline constexpr size_t kSchemaLineLength = 50;
inline constexpr size_t kSchemaShortestItem = 40;
inline constexpr std::string_view kSchemaFile = "SCHEMA.KEY";

struct FieldSchema {
  // The field lines of each Book (index b - 1), each padded to 50 characters;
  // all empty when the file has a problem.
  std::array<std::vector<std::string>, 5> books;
  // What is wrong, one line each, in the order of the file: "SCHEMA.KEY line
  // 12: ..." (or "SCHEMA.KEY line 12, item 2: ..."), or "SCHEMA.KEY ..." for
  // the file as a whole.
  std::vector<std::string> problems;

  bool sound() const { return problems.empty(); }
  const std::vector<std::string>& linesOf(int book) const {
    return books[static_cast<size_t>(book - 1)];
  }
  // The lines of Book b one after the other, as ctx.fieldSchema holds them.
  std::string joinedLinesOf(int book) const;
};

// Checks the lines of a SCHEMA.KEY (as read, without their line ends).
FieldSchema parseFieldSchema(const std::vector<std::string>& fileLines);
// SCHEMA.KEY from the data directory; a file that cannot be read is a problem.
FieldSchema readFieldSchema(Library& lib);

// n decimal digits at a 0-based offset of a field line (blanks ignored); 0 when
// there are none or anything else stands there.
int schemaNumberAt(std::string_view line, size_t at, size_t n);

}  // namespace keda
