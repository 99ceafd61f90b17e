// The working values of one stock transfer and the steps that cost and store
// it: the product read, the cost value of goods out (average cost, or the
// unit cost when nothing is on hand) and of goods in (unit cost times
// quantity), and the one operation's writes - the busy mark, the transaction,
// the product, the Inventory column's POST record, the Inventory Book's date
// and the SYSTEM record.
#pragma once

#include <string>

#include "frame/records/transactions.h"

namespace keda {

struct ChainContext;
class Library;

namespace transfer {

struct Transfer {
  Transfer(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;
  int sign = 1;  // +1 goods in, -1 goods out
  std::string directionText;
  std::string today;  // date code
  double productNo = 0;
  std::string product;  // the product's ACCOUNT record
  std::string reference;
  std::string date;  // date code
  double quantity = 0;
  double costValue = 0;  // whole cents
  double unitCost = 0;   // goods in: the cost per unit worked out from the cost value

  bool goodsIn() const { return sign > 0; }
};

// Reads the product's ACCOUNT record; false when it cannot be read or is no
// product of the Inventory Book.
bool readProduct(Transfer& t);

// Goods out: the quantity at the average cost of what is on hand, or at the
// product's unit cost when there is no quantity or no value on hand.
void costGoodsOut(Transfer& t);
// Goods in: the quantity at the unit cost typed.
void costGoodsIn(Transfer& t, double unitCostTyped);

// Everything the transfer writes, in the order the Books take it; it stops at
// the first failure (the caller rolls the operation back).
Stored storeTransfer(Transfer& t);

}  // namespace transfer
}  // namespace keda
