// Test support: a document put into the hand-over block of the chain context
// as invoice entry leaves it - the header with row 25 of the values, account
// lines with their eight values, text lines - and the column totals of row 0
// as invoice processing works them out.
#pragma once

#include <string>

#include "frame/base/context.h"

namespace keda::test {

// The eight values of an account line, by column.
struct LineValues {
  double unitPrice = 0;
  double lineTotal = 0;
  double quantity = 0;
  double costOfSales = 0;
  double netUnitPrice = 0;
  double lineTax = 0;
  double discountAmount = 0;
  double discountPercent = 0;
};

// A product line: quantity at price, the discount a percentage of the value,
// the tax at the rate on the value less the discount, the cost at unitCost.
LineValues productValues(double quantity, double price, double discountPercent, double taxRate,
                         double unitCost);
// A Ledger line of value `net` with its tax at the rate.
LineValues ledgerValues(double net, double taxRate);

// The document's header fields and the values of row 25.
struct DocumentHeader {
  std::string date;      // date code
  std::string dateText;  // as shown, nine characters
  std::string orderNumber = "  N/A   ";
  std::string number;
  std::string taxCertificate;
  std::string delivery1 = "-";
  std::string delivery2 = "-";
  std::string customerRecord;  // the ACCOUNT record as read at the start
  bool printMode = true;
  double customerNumber = 0;
  double lastTaxRate = 0;
  int lastTaxCode = 0;
};

// Empties the hand-over block and fills in the header and row 25.
void startDocument(ChainContext& ctx, const DocumentHeader& h);
// Line n (1..24): an account line of Book 3 (Ledger) or 4 (Inventory).
void setAccountLine(ChainContext& ctx, int n, int book, double recno,
                    const std::string& description, const LineValues& v, int taxCode, int category,
                    const std::string& unit = "");
// Line n: a text line.
void setTextLine(ChainContext& ctx, int n, const std::string& text);
// Row 0: the total of each column over the 24 lines.
void totalColumns(ChainContext& ctx);

}  // namespace keda::test
