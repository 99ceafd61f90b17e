// The account fields of every Book: the contents of SCHEMA.KEY, and what the
// loader derives from it for the account editor - the editor layout (which
// field stands on which row of which screen page) and the account templates
// (the record a new account starts from).
//
// SCHEMA.KEY holds one item per line, one line per field, the lines of a Book
// together. Item positions (1-based):
//
//   1      Book letter: C Purchases, D Sales, G Ledger, I Inventory, J Job Cards
//   3-8    input field code: type letter (A text, D date, I integer, R amount,
//          & packed text) and five digits (width, or for I the largest value)
//   10-29  caption; an ageing caption carries "30", "60" or "90" in 10-11
//   31     "A" asked when a new account is made
//   32     "E" freely editable, "?" skipped on change, else a balance change
//   33     "D" must be zero before the account can be closed
//   35-37  first position in the ACCOUNT record, 38-40 the last
//   42     "U" offered by the data dump
//   44-    default text for a new account
//
// Unused flag positions hold "-". Items hold no commas and need no quotes.
#pragma once

#include "frame/records/schemafile.h"

#include <string>
#include <string_view>
#include <vector>

namespace keda {

class Library;

// One field of one Book.
struct SchemaField {
  int book;             // 1..5
  std::string code;     // input field code, e.g. "R99999"
  std::string caption;  // at most 20 characters
  bool asked;           // asked when a new account is made
  char editing;         // 'E' free, '?' skipped, '-' a balance change
  bool zeroToClose;     // must be zero before closing
  int first, last;      // positions in the ACCOUNT record
  bool dumped;          // offered by the data dump
  std::string deflt;    // default text for a new account
};

// The fields of every Book for the country, Book by Book, in editor order.
std::vector<SchemaField> schemaFields(std::string_view country);
// One field as its SCHEMA.KEY item.
std::string schemaItem(const SchemaField& f);
// The text of SCHEMA.KEY for the country: one item per line.
std::string schemaText(std::string_view country);

// Rows 9..21 of a screen page carry fields; rows 7 and 8 are the number and title.
inline constexpr int kEditorFirstRow = 9;
inline constexpr int kEditorRows = 13;

// The editor layout for the number of field lines of each Book (index b - 1):
// line n (1-based) of Book b stands on screen page (n - 1) / 13, row
// 9 + (n - 1) % 13, at element (13 x page + row) x 5 + b - 46.
std::vector<int> editorLayoutFor(const std::vector<int>& linesPerBook);

// The record a new account of Book b starts from: blanks, the Book code in
// position 1, zero links and position code, and every field of the Book's
// schema lines set to its default (amounts and numbers 0, flags "N").
std::string accountTemplate(int book, const std::vector<std::string>& lines);

// Fills ctx.editorLayout and ctx.accountTemplates from SCHEMA.KEY in the data
// directory, so that an edited file is followed; Books without the file get
// the fields built in for ctx.country. Throws LoadError when a field of the
// file cannot be made into a template value (a default that is not a number).
void loadEditorSetup(Library& lib);

}  // namespace keda
