// The hand-over block of a document: its values by row and column.
#include "programs/invoicing/document.h"

#include <stdexcept>

namespace keda::invoice {

namespace {
size_t cell(int row, int column) {
  // The column is checked on its own because row 0, column 8 would otherwise land on row 1, column
  // 0.
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
    throw std::out_of_range("no invoice value at row " + std::to_string(row) + ", column " +
                            std::to_string(column));
  return static_cast<size_t>(row * kColumns + column);
}
}  // namespace

double& value(ChainContext& ctx, int row, int column) {
  // At full size this changes nothing, so stored values and references returned earlier survive;
  // added elements start at 0.
  ctx.invoiceValues.resize(static_cast<size_t>(kRows * kColumns), 0.0);
  return ctx.invoiceValues[cell(row, column)];
}

double valueAt(const ChainContext& ctx, int row, int column) {
  const size_t at = cell(row, column);
  // A const context cannot be grown, so a valid cell beyond the vector's end reads as 0.
  return at < ctx.invoiceValues.size() ? ctx.invoiceValues[at] : 0.0;
}

void clearDocument(ChainContext& ctx) {
  ctx.invoiceLines.assign(static_cast<size_t>(kRows), std::string());
  ctx.invoiceValues.assign(static_cast<size_t>(kRows * kColumns), 0.0);
}

int lineType(const std::string& lineText) {
  if (lineText.empty()) return 0;
  // Without the cast, codes above 127 would turn negative where char is signed.
  return static_cast<unsigned char>(lineText[0]) - 26;
}

}  // namespace keda::invoice
