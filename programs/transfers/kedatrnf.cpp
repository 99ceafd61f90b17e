// KEDATRNF's main line: the direction from the action code, the frame with its
// labels, the product, the questions (reference, date, quantity and, for goods
// in, the unit cost), the movement's cost value, and then the one operation
// that stores it all; the way out and the error exit.
//
// The questions step back as the user presses Restart: the date goes back to
// the reference, the quantity to the date, the unit cost to the quantity, and
// the reference leaves the program.
#include "programs/transfers/kedatrnf.h"

#include <cmath>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/clock.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/transfers/transfer.h"

namespace keda {

namespace {

using transfer::Transfer;

constexpr int kValueColumn = 36;
// The frame's inside, its labels and values are drawn in colour 10.
constexpr int kInside = 10 * 100;

// ---- The frame -----------------------------------------------------------------

void drawTransferFrame(Transfer& t) {
  Library& lib = t.lib;
  drawFrame(lib, 7, 14, 15, 66, 0);
  fillBox(lib, kInside + 8, 13, 16, 65);
  const std::string bar(1, '\xb3');
  const char* labels[] = {"Title............", "Reference Number.", "Transaction Date.",
                          "Details..........", "Quantity.........", "Cost Value......."};
  for (int i = 0; i < 6; ++i) printAt(lib, std::string(labels[i]) + bar, kInside + 8 + i, 17);
  printAt(lib, t.directionText, kInside + 11, 35);
}

void showValue(Transfer& t, int row, const std::string& text, int column = kValueColumn) {
  printAt(t.lib, text, kInside + row, column);
}

// ---- The questions ---------------------------------------------------------------

enum class Step { Reference, Date, Quantity, UnitCost, Done, Leave };

Step askReference(Transfer& t) {
  const std::string answer = inputField(t.lib, "F00006Reference Number", t.ctx.lastReference);
  if (answer == "RESTART") return Step::Leave;
  t.reference = answer;
  showValue(t, 9, fitText(answer, 6) + "    ");
  return Step::Date;
}

Step askDate(Transfer& t) {
  for (;;) {
    const std::string answer =
        inputField(t.lib, "D00006Transaction Date", typedTextOfDate(t.today));
    if (answer == "RESTART") return Step::Reference;
    const std::string code = dateCodeOfTyped(answer);
    // Date codes compare as the dates do: year, month, day.
    if (code > t.today) {
      showMessage(t.lib, "Transactions dated beyond Today's Date are not allowed.");
      beep(t.lib);
      continue;
    }
    clearMessageRow(t.lib);
    t.date = code;
    showValue(t, 10, formatDate(t.ctx, code), kValueColumn + 1);
    return Step::Quantity;
  }
}

// A number answer of an R field; empty counts as 0.
double numberOf(const std::string& answer) {
  const std::string s = trimBoth(answer);
  return s.empty() ? 0 : std::stod(s);
}

Step askQuantity(Transfer& t) {
  for (;;) {
    const std::string answer = inputField(t.lib, "R99999Quantity Transferred", "");
    if (answer == "RESTART") return Step::Date;
    const double q = numberOf(answer);
    // The direction comes from the key that started the transfer: the
    // quantity itself is always a positive number of goods.
    if (q < 0.009) {
      showMessage(t.lib, "The Quantity Transferred must be more than 0");
      beep(t.lib);
      continue;
    }
    clearMessageRow(t.lib);
    t.quantity = q;
    showValue(t, 12, formatNumber(t.sign * q, 10, 2));
    if (!t.goodsIn()) {
      transfer::costGoodsOut(t);
      showValue(t, 13, formatNumber(t.sign * t.costValue, 10, 2));
      return Step::Done;
    }
    return Step::UnitCost;
  }
}

Step askUnitCost(Transfer& t) {
  for (;;) {
    const std::string answer = inputField(t.lib, "R99999Unit Cost", "");
    if (answer == "RESTART") return Step::Quantity;
    const double cost = numberOf(answer);
    if (cost < 0) {
      showMessage(t.lib, "The Unit Cost cannot be less than 0");
      beep(t.lib);
      continue;
    }
    clearMessageRow(t.lib);
    transfer::costGoodsIn(t, cost);
    showValue(t, 13, formatNumber(t.sign * t.costValue, 10, 2));
    return Step::Done;
  }
}

// Walks the questions; false when the user left at the reference.
bool askQuestions(Transfer& t) {
  Step step = Step::Reference;
  for (;;) {
    switch (step) {
      case Step::Reference: step = askReference(t); break;
      case Step::Date: step = askDate(t); break;
      case Step::Quantity: step = askQuantity(t); break;
      case Step::UnitCost: step = askUnitCost(t); break;
      case Step::Done: return true;
      case Step::Leave: return false;
    }
  }
}

// ---- The way out -----------------------------------------------------------------

std::string leave(Library& lib) { return chainTo(lib, "KEDAMENU"); }

// Nothing of the transfer stays; then the failure mark of the SYSTEM record
// is set and stored.
std::string errorExit(Library& lib, Operation* op, bool spaceFull) {
  // A full space has its message on the message row already.
  if (!markStoreFailed(lib, op, spaceFull)) return op ? storeFailure(lib, *op) : storeFailure(lib);
  return leave(lib);
}

}  // namespace

std::string KEDATRNF(ChainContext& ctx, Library& lib) {
  if (ctx.actionCode != 1 && ctx.actionCode != 2)
    throw ProgramFault(kIllegalFunctionCall,
                       "a stock transfer with action code " + std::to_string(ctx.actionCode));
  Transfer t(ctx, lib);
  t.sign = ctx.actionCode == 2 ? 1 : -1;
  t.directionText = t.goodsIn() ? "GOODS INTO STOCK" : "GOODS OUT FROM STOCK";
  t.today = textAt(ctx.systemRecord, sys::workingDate);
  t.productNo = ctx.selectedAccount;
  showKeyBar(lib, "");
  drawTransferFrame(t);

  if (!transfer::readProduct(t)) return errorExit(lib, nullptr, false);
  showValue(t, 8, textAt(t.product, acct::title));
  if (!askQuestions(t)) return leave(lib);

  clearMessages(lib);
  printAt(lib, " Storing Data ", 2, 33);
  refreshScreen(lib);
  Operation op(lib, Operation::Transfer);
  switch (transfer::storeTransfer(t)) {
    case Stored::Yes: break;
    case Stored::SpaceFull: return errorExit(lib, &op, true);
    case Stored::Failed: return errorExit(lib, &op, false);
  }
  if (!op.commit()) return storeFailure(lib, op);
  // The next transfer proposes this one's reference.
  ctx.lastReference = t.reference;
  return leave(lib);
}

}  // namespace keda
