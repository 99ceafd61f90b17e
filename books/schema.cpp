// The account fields of each Book, SCHEMA.KEY, and the editor layout and
// account templates derived from it.
#include "books/schema.h"

#include <cstdio>

#include "frame/base/text.h"
#include "frame/library/library.h"

namespace keda {

namespace {

// One table row in short form, which field() turns into a SchemaField. The flags must be three
// characters long, as field() reads them by place.
struct FieldRow {
  const char* code;
  const char* caption;
  const char* flags;  // asked, editing, zero to close: e.g. "AE-", "--D"
  int first, last;
  const char* deflt;
};

// Spreads the flag string over the separate members: "AE-" becomes asked true, editing 'E' and
// zeroToClose false, while "--D" becomes false, '-' and true. Each field is marked as offered to
// the data dump.
SchemaField field(int book, const FieldRow& s) {
  return SchemaField{
      book,   s.code, s.caption, s.flags[0] == 'A', s.flags[1], s.flags[2] == 'D', s.first,
      s.last, true,   s.deflt};
}

// Supplier and customer fields shared by both Books: the address first, then
// the balances (the nine rows a cash-sales account shows), then the terms.
void addAddressAndBalances(std::vector<SchemaField>& out, int book) {
  const FieldRow rows[] = {
      {"A00030", "Address Line 1", "AE-", 128, 157, ""},
      {"A00030", "Address Line 2", "AE-", 158, 187, ""},
      {"A00030", "Address Line 3", "AE-", 188, 217, ""},
      {"A00030", "Address Line 4", "AE-", 218, 247, ""},
      {"R99999", "Current Balance", "--D", 59, 63, ""},
      {"R99999", "30 Day Balance", "--D", 64, 68, ""},
      {"R99999", "60 Day Balance", "--D", 69, 73, ""},
      {"R99999", "90 Day Balance", "--D", 74, 78, ""},
  };
  // The order of the rows is the order of the lines in SCHEMA.KEY, so moving a row moves the field
  // for whoever reads the file in sequence.
  for (const FieldRow& s : rows) out.push_back(field(book, s));
  // The same balance lies in different places: in Sales, positions 92 to 101 hold the tax
  // certificate or exemption, so it sits at 103 to 107 there. It is the ninth row, after four
  // address lines and four balances, and must stay ahead of the rows below.
  if (book == 1)
    out.push_back(field(book, {"R99999", "Next Period Balance", "--D", 92, 96, ""}));
  else
    out.push_back(field(book, {"R99999", "Next Period Balance", "--D", 103, 107, ""}));
  const FieldRow more[] = {
      {"R99999", "Balance Brought Fwd", "---", 87, 91, ""},
      {"R99999", "Invoiced this Month", "-E-", 49, 53, ""},
      {"R99999", "Invoiced this Year", "-E-", 54, 58, ""},
      {"R99999", "Credit Limit", "AE-", 248, 252, "0"},
      {"A00001", "Open Item (Y/N)", "AE-", 126, 126, "Y"},
  };
  for (const FieldRow& s : more) out.push_back(field(book, s));
}

// Kept apart from the address and balances so that addSales can put its price scale between the
// two groups. The positions are the same in both Books.
void addTerms(std::vector<SchemaField>& out, int book) {
  const FieldRow rows[] = {
      {"R00100", "Class 1 Discount %", "AE-", 110, 114, "0"},
      {"R00100", "Class 2 Discount %", "AE-", 115, 119, "0"},
      {"R00100", "Settlement Disc %", "AE-", 120, 124, "0"},
      {"I00099", "Settlement Days", "AE-", 125, 125, "30"},
  };
  for (const FieldRow& s : rows) out.push_back(field(book, s));
}

void addPurchases(std::vector<SchemaField>& out) {
  addAddressAndBalances(out, 1);
  addTerms(out, 1);
  out.push_back(field(1, {"R99999", "Last Payment", "-E-", 79, 83, ""}));
  out.push_back(field(1, {"D00006", "Last Payment Date", "-E-", 84, 86, ""}));
}

void addSales(std::vector<SchemaField>& out, std::string_view country) {
  addAddressAndBalances(out, 2);
  out.push_back(field(2, {"I00003", "Price Scale (0-3)", "AE-", 102, 102, "1"}));
  addTerms(out, 2);
  // The three variants share position 92, and just one is added for a country. The US certificate
  // fits 15 characters into the ten bytes 92 to 101 because its type is packed text; the exemption
  // for the UK and NZ takes a single byte.
  if (country == "AUST")
    out.push_back(field(2, {"A00010", "Tax Certificate", "AE-", 92, 101, ""}));
  else if (country == "US")
    out.push_back(field(2, {"&00015", "Resale Certificate", "AE-", 92, 101, ""}));
  else
    out.push_back(field(2, {"A00001", "Tax Exempt (Y/N)", "AE-", 92, 92, "N"}));
  // Position 109 is given a field for the US only; it lies just past the next period balance (103
  // to 107) and before the discounts, which start at 110.
  if (country == "US")
    out.push_back(field(2, {"I00016", "Tax Scale (1-16)", "AE-", 109, 109, "3"}));
  out.push_back(field(2, {"R99999", "Last Receipt", "-E-", 79, 83, ""}));
  out.push_back(field(2, {"D00006", "Last Receipt Date", "-E-", 84, 86, ""}));
}

// The rows follow the editor's order, not that of the record: the yearly budget at 69 comes before
// the monthly one at 64.
void addLedger(std::vector<SchemaField>& out) {
  const FieldRow rows[] = {
      {"R99999", "Budget this Year", "AE-", 69, 73, "0"},
      {"R99999", "Budget this Month", "AE-", 64, 68, "0"},
      {"R99999", "Actual this Month", "--D", 49, 53, ""},
      {"R99999", "Actual this Year", "--D", 54, 58, ""},
      {"R99999", "Actual Next Month", "--D", 79, 83, ""},
      {"R99999", "Balance Start Year", "---", 74, 78, ""},
      {"R99999", "Actual Last Year", "-E-", 59, 63, ""},
  };
  for (const FieldRow& s : rows) out.push_back(field(3, s));
}

void addInventory(std::vector<SchemaField>& out, std::string_view country) {
  // The country changes only the captions of the three prices; their positions, 79 to 93, stay the
  // same, so the stored amounts do not depend on the wording.
  bool aust = country == "AUST";
  const FieldRow rows[] = {
      {"R99999", aust ? "Wholesale Price" : "Selling Price 1", "AE-", 79, 83, "0"},
      {"R99999", aust ? "Retail Price" : "Selling Price 2", "AE-", 84, 88, "0"},
      {"R99999", aust ? "Trade Price" : "Selling Price 3", "AE-", 89, 93, "0"},
      {"R99999", "Cost Price", "AE-", 105, 109, "0"},
      {"A00004", "Unit of Measure", "AE-", 119, 122, "EACH"},
      {"I00016", "Tax Code (1-16)", "AE-", 113, 113, "3"},
      {"I00002", "Discount Class", "AE-", 101, 101, "0"},
      {"I00228", "Lead Time (days)", "AE-", 102, 102, "0"},
      {"R99999", "Quantity on Hand", "--D", 74, 78, ""},
      {"R99999", "Value on Hand", "--D", 59, 63, ""},
      {"I26219", "Last Purchase Qty", "-E-", 103, 104, ""},
      {"D00006", "Last Purchase Date", "-E-", 110, 112, ""},
      {"I26219", "Sold this Month", "-E-", 94, 95, ""},
      {"I26219", "Sold Last Month", "-E-", 96, 97, ""},
      {"I26219", "Sold Month Before", "-E-", 98, 99, ""},
      {"R99999", "Net Sales Period", "-E-", 64, 68, ""},
      {"R99999", "Net Sales Year", "-E-", 69, 73, ""},
      {"R99999", "Gross Profit Period", "-E-", 49, 53, ""},
      {"R99999", "Gross Profit Year", "-E-", 54, 58, ""},
  };
  for (const FieldRow& s : rows) out.push_back(field(4, s));
}

void addJobCards(std::vector<SchemaField>& out) {
  const FieldRow rows[] = {
      {"A00030", "Job Description", "AE-", 79, 108, ""},
      {"D00006", "Date Started", "AE-", 109, 111, ""},
      {"R99999", "Quoted Price", "AE-", 64, 68, "0"},
      {"R99999", "Job Balance", "--D", 49, 53, ""},
      {"R99999", "Opening Balance", "---", 59, 63, ""},
      {"R99999", "Invoiced to Date", "-E-", 54, 58, ""},
  };
  for (const FieldRow& s : rows) out.push_back(field(5, s));
}

// Pads with zeros to keep the columns of the item fixed: 49 becomes "049". Positions must stay
// below 1000, or the places after them would shift.
std::string threeDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}

}  // namespace

// The Books are added in the order of their numbers, which keeps the lines of each together. Only
// Sales and Inventory vary with the country.
std::vector<SchemaField> schemaFields(std::string_view country) {
  std::vector<SchemaField> out;
  addPurchases(out);
  addSales(out, country);
  addLedger(out);
  addInventory(out, country);
  addJobCards(out);
  return out;
}

// Builds the line from left to right, so each part must have its exact width. The credit limit of
// Purchases gives "C R99999 Credit Limit........ AE- 248252 U 0". The Book number must be 1 to 5,
// as it indexes the letters.
std::string schemaItem(const SchemaField& f) {
  std::string item(1, kSchemaBookLetters[static_cast<size_t>(f.book - 1)]);
  item += ' ' + fitText(f.code, 6) + ' ';
  // The cut to 20 comes before the padding: with a longer caption, 20 - size would wrap round to a
  // huge count of dots.
  std::string caption = f.caption.substr(0, 20);
  item += caption + std::string(20 - caption.size(), '.') + ' ';
  item += f.asked ? 'A' : '-';
  item += f.editing;
  item += f.zeroToClose ? 'D' : '-';
  item += ' ' + threeDigits(f.first) + threeDigits(f.last) + ' ';
  item += f.dumped ? 'U' : '-';
  // Without a default the item ends at position 42, with no trailing blank; otherwise the text
  // starts at 44.
  if (!f.deflt.empty()) item += ' ' + f.deflt;
  return item;
}

std::string schemaText(std::string_view country) {
  std::string text;
  for (const SchemaField& f : schemaFields(country)) text += schemaItem(f) + "\n";
  return text;
}

}  // namespace keda
