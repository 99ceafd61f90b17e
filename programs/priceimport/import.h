// The import of the price file into the Inventory Book: every product of the
// file whose part number the Book has is updated (title, prices, cost, tax
// code, unit), every other one is made a new product, placed on the next free
// line of the section named for new items - lines 0 to 33 of pages 0 to 84,
// then on into the next section, named after the first with a number.
//
// The import is one operation: the caller opens it before importPrices and
// commits it after finishImport, so that the Books hold the whole import (up
// to where the user pressed Esc) or nothing of it. A malformed product of the
// file, or a product whose account record has gone, is reported and passed
// over; a Book with no room left for the new products, or a record that
// cannot be read or written, ends the import, and the caller rolls it back.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/records/accounts.h"
#include "programs/priceimport/pricefile.h"

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::priceimport {

inline constexpr int kLastPage = 84;  // of a section, for new products
// The page-line file cannot take another line: the whole import is undone.
inline constexpr const char* kNoRoomForProducts =
    "The Inventory Book has no room for more products: nothing was imported";
inline constexpr int kLastLine = 33;  // of a page, for new products

// A product the Book has: where its page line stands and its account.
struct KnownProduct {
  std::string key;  // the line's first four characters
  double recno = 0;
};

struct Import {
  Import(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;

  // Where the next new product goes, and the sections for new products.
  std::string name;  // the section name the user gave
  int section = 0, page = 0, line = 0;
  std::string sectionName;    // the name of the section new products go to
  bool labelPending = false;  // the section takes its name with its first product
  int sectionCounter = 2;     // for the names of the next sections

  PendingCounts pending;  // the held AMAP record and the ACCOUNT records added
  double capacity = 0;    // SYSTEM 47-48, raised past the records added
  int added = 0;          // new products
  int updated = 0;

  // The Book's products by part number (first ten characters in capitals),
  // and the places already holding a line.
  std::map<std::string, KnownProduct> known;
  std::set<std::string> taken;

  std::vector<int> malformedLines;    // of the file
  std::vector<int> roundedLines;      // of the file: an amount rounded to the cent
  std::vector<long> missingAccounts;  // page-line records whose account has gone
};

// The section labelled `name` (compared trimmed, in capitals), else the first
// section with no label (needsLabel then true); 0 when there is neither.
int findSection(const ChainContext& ctx, const std::string& name, bool& needsLabel);

// Reads the Inventory Book's page lines into imp.known and imp.taken, and
// the capacity. False when a page line cannot be read.
bool prepareImport(Import& imp);

enum class ImportEnd {
  Finished,     // the end of the file
  Interrupted,  // Esc between two products
  BookFull,     // no room for a new product: the message has been shown
  Refused,      // the account map is out of step with the records: shown
  StoreFailed,  // a record could not be read or written
};

// Takes the products in order, showing each on the screen and looking for
// Esc after each.
ImportEnd importPrices(Import& imp, const std::vector<PriceEntry>& entries);

// What the new products change besides themselves: the capacity, the
// ACCOUNT records in use and the Inventory Book's count of accounts, the held
// AMAP record, and the page directory of every Book read again. False when a
// write or a read failed.
bool finishImport(Import& imp);

}  // namespace keda::priceimport
