// The alignment pattern for pre-printed invoice stationery: runs of "*" where
// the letterhead, the document number, the address and delivery boxes, a form
// line and the totals will print, so that the user can line the form up in the
// printer before the first invoice.
#include <string>

#include "frame/library/library.h"
#include "frame/library/report.h"
#include "programs/invoicing/print.h"

namespace keda::invoice {

bool printTestPattern(Library& lib) {
  ChainContext& ctx = lib.ctx;
  ctx.printFailed = kFalse;
  const int style = ctx.invoiceFormStyle;
  auto stars = [](int n) { return std::string(static_cast<size_t>(n), '*'); };
  auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };

  reportOutput(lib, stars(30), 62);  // the letterhead
  reportOutput(lib, "", -1);
  const std::string number = blanks(style > 0 ? 47 : 61) + stars(5);
  reportOutput(lib, number, -2);
  reportOutput(lib, number, -4);
  // The address beside the delivery instructions on the two middle lines.
  for (int row = 1; row <= 4; ++row) {
    reportOutput(lib, blanks(6) + stars(30), 0);
    if (row == 2 || row == 3)
      reportOutput(lib, blanks(14) + stars(30), -1);
    else
      reportOutput(lib, "", -1);
  }
  reportOutput(lib, "", -9);
  const std::string formLine = "********   " + stars(21) + blanks(29) + "****.** ****.**";
  reportOutput(lib, formLine, -23);
  reportOutput(lib, formLine, -2);
  reportOutput(lib, blanks(61) + "****.** ****.**", style == 0 ? -20 : -5);
  closeOutputChannel(lib);
  return ctx.printFailed == kFalse;
}

}  // namespace keda::invoice
