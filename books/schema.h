// The account fields of every Book: the contents of SCHEMA.KEY that new Books
// get, and the loader's set-up of the account editor from the Books' own file
// (the layout and templates of frame/records/editorsetup.h).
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

#include "frame/records/editorsetup.h"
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

// (loadEditorSetup, which reads the file back, is in frame/records/editorsetup.h.)

}  // namespace keda
