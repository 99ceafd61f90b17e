// Test support: documents in the hand-over block.
#include "tests/support/document.h"

#include "frame/base/money.h"
#include "frame/records/field.h"
#include "programs/invoicing/document.h"

namespace keda::test {

// Works out the amounts of a line and writes a document's header, lines and values into the chain
// context. productValues and ledgerValues touch no shared state; they only give the values that
// setAccountLine stores. startDocument comes first, since it empties the block. The lines follow
// in any order, and totalColumns comes last, because it sums what the rows hold at that moment.
LineValues productValues(double quantity, double price, double discountPercent, double taxRate,
                         double unitCost) {
  LineValues v;
  v.quantity = quantity;
  v.unitPrice = price;
  v.netUnitPrice = price;
  v.discountPercent = discountPercent;
  const double value = roundCents(quantity * price);
  // Each amount is rounded before the next is built on it: 2 at 5.00 less 10% with tax at 20% give
  // value 10.00, discount 1.00, tax 1.80 and total 10.80.
  v.discountAmount = roundCents(value * discountPercent / 100);
  v.lineTax = roundCents((value - v.discountAmount) * taxRate / 100);
  v.lineTotal = roundCents(value - v.discountAmount + v.lineTax);
  v.costOfSales = roundCents(quantity * unitCost);
  return v;
}

LineValues ledgerValues(double net, double taxRate) {
  LineValues v;
  v.lineTax = roundCents(net * taxRate / 100);
  v.lineTotal = roundCents(net + v.lineTax);
  return v;
}

void startDocument(ChainContext& ctx, const DocumentHeader& h) {
  using namespace invoice;
  clearDocument(ctx);
  std::string text;
  setText(text, header::date, h.date);
  setText(text, header::dateText, h.dateText);
  setText(text, header::orderNumber, h.orderNumber);
  setText(text, header::documentNumber, h.number);
  setText(text, header::taxCertificate, h.taxCertificate);
  setText(text, header::deliveryLine1, h.delivery1);
  setText(text, header::deliveryLine2, h.delivery2);
  // The customer's record goes behind the header fields in the same string, so the fields have to
  // be set first.
  ctx.invoiceHeader = text + h.customerRecord;
  value(ctx, kDocumentRow, printModeColumn) = h.printMode ? kTrue : kFalse;
  value(ctx, kDocumentRow, customerNumberColumn) = h.customerNumber;
  value(ctx, kDocumentRow, lastTaxRateColumn) = h.lastTaxRate;
  value(ctx, kDocumentRow, lastTaxCodeColumn) = h.lastTaxCode;
}

void setAccountLine(ChainContext& ctx, int n, int book, double recno,
                    const std::string& description, const LineValues& v, int taxCode, int category,
                    const std::string& unit) {
  using namespace invoice;
  std::string text;
  // The type is a single byte, the Book number plus 26: byte 29 for Book 3, byte 30 for Book 4.
  setText(text, line::type, std::string(1, static_cast<char>(book + 26)));
  setText(text, line::description, description);
  setText(text, line::unit, unit);
  setText(text, line::gap, "");
  setSmall(text, line::taxCode, taxCode);
  setSmall(text, line::category, category);
  setSmall(text, line::mark, 1);
  setUInt2(text, line::account, recno);
  setText(text, line::end, "N");
  ctx.invoiceLines.at(static_cast<size_t>(n)) = text;
  // Listed in column order, which differs from the order of the members of LineValues.
  const double values[kColumns] = {v.unitPrice,      v.lineTotal,      v.quantity,
                                   v.costOfSales,    v.netUnitPrice,   v.lineTax,
                                   v.discountAmount, v.discountPercent};
  for (int c = 0; c < kColumns; ++c) value(ctx, n, c) = values[c];
}

void setTextLine(ChainContext& ctx, int n, const std::string& text) {
  std::string line(1, invoice::line::kTextLine);
  setText(line, invoice::line::description, text);
  ctx.invoiceLines.at(static_cast<size_t>(n)) = line;
}

void totalColumns(ChainContext& ctx) {
  using namespace invoice;
  for (int c = 0; c < kColumns; ++c) {
    double sum = 0;
    // Row 0 is not part of the sum, so a second call gives the same totals.
    for (int r = 1; r <= kLines; ++r) sum += valueAt(ctx, r, c);
    value(ctx, 0, c) = roundCents(sum);
  }
}

}  // namespace keda::test
