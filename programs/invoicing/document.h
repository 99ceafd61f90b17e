// The document handed from invoice entry (KEDAINV1) to invoice processing
// (KEDAINV2) through the chain context: the header text, the 24 form lines and
// their eight values each. Both programs read and write it only through the
// names below.
//
// invoiceHeader:
//  Pos  Len  Field
//    1    3  document date (DateCode)
//    4    9  document date as shown
//   13    8  customer's order number
//   21    6  document number, blank-padded
//   27   15  tax certificate or tax wording for the printout
//   42   24  delivery instructions, line 1
//   66   24  delivery instructions, line 2
//   90  rest the customer's or supplier's ACCOUNT record as read at the start
//
// invoiceLines element 1..24 (0 and 25 unused; an empty text is an empty line):
//  Pos  Len  Field
//    1    1  line type: Book + 26 (29 Ledger, 30 Inventory); 127 a text line
//    2   30  description (a text line: its text, and nothing after it)
//   32    4  unit of measure (Inventory lines; blanks on Ledger lines)
//   36    5  blanks
//   41    1  tax code, small (0..16)
//   42    1  sales category, small (0 on purchase documents)
//   43    1  character 28
//   44    2  record number of the Ledger account or product, uint2
//   46    1  "N"
//
// invoiceValues: 8 columns x 26 rows. Rows 1..24 are the lines (columns
// below); row 25 the document: column 0 print mode (-1 / 0), 2 the customer's
// record number, 3 and 4 the rate and code of the last taxed line (UK, NZ).
// Row 0 is left to KEDAINV2 for the column totals.
#pragma once

#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/records/field.h"

namespace keda::invoice {

inline constexpr int kLines = 24;  // three pages of eight
inline constexpr int kLinesPerPage = 8;
inline constexpr int kRows = 26;  // rows 0..25 of the values
inline constexpr int kColumns = 8;
inline constexpr int kDocumentRow = 25;

namespace header {
inline constexpr Field date{1, 3};
inline constexpr Field dateText{4, 9};
inline constexpr Field orderNumber{13, 8};
inline constexpr Field documentNumber{21, 6};
inline constexpr Field taxCertificate{27, 15};
inline constexpr Field deliveryLine1{42, 24};
inline constexpr Field deliveryLine2{66, 24};
inline constexpr int customerRecordPos = 90;
}  // namespace header

namespace line {
inline constexpr Field type{1, 1};
inline constexpr Field description{2, 30};
inline constexpr Field unit{32, 4};
inline constexpr Field gap{36, 5};
inline constexpr Field taxCode{41, 1};
inline constexpr Field category{42, 1};
inline constexpr Field mark{43, 1};
inline constexpr Field account{44, 2};
inline constexpr Field end{46, 1};

inline constexpr char kTextLine = 127;
// Decoded line types: the first character's code minus 26.
inline constexpr int kLedgerType = 3;
inline constexpr int kInventoryType = 4;
inline constexpr int kTextType = 101;
}  // namespace line

// The value columns of a line.
enum Column {
  unitPrice = 0,
  lineTotal = 1,
  quantity = 2,
  costOfSales = 3,
  netUnitPrice = 4,
  lineTax = 5,
  discountAmount = 6,
  discountPercent = 7,
};

// Row 25, the document's own values.
enum DocumentColumn {
  printModeColumn = 0,
  customerNumberColumn = 2,
  lastTaxRateColumn = 3,
  lastTaxCodeColumn = 4,
};

// The value of column c on row r (0..25); the vector is made to size first.
double& value(ChainContext& ctx, int row, int column);
double valueAt(const ChainContext& ctx, int row, int column);

// Empties invoiceLines 0..25 and sets every value to 0.
void clearDocument(ChainContext& ctx);

// The decoded type of a line text: 3 Ledger, 4 Inventory, 101 text, 0 empty.
int lineType(const std::string& lineText);

}  // namespace keda::invoice
