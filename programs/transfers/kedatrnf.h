// Stock transfers, KEDATRNF: goods moved into or out of stock for one product
// of the Inventory Book outside invoicing - goods received without a supplier
// invoice, goods taken out for use. The main program starts it on a product's
// line with Outward (actionCode 1) or Inward (actionCode 2) and the product's
// record number in selectedAccount.
//
// One run records one movement: the reference, the date, the quantity and, for
// goods in, the unit cost are asked; the product's quantity and value on hand
// change (goods out are costed at the product's average cost, or at its unit
// cost when nothing is on hand); goods in also set the product's last-received
// quantity, unit cost and date. The movement is kept as a transaction on the
// product (goods out only on a hard-disk installation), and both sides of it
// wait for the Ledger in the posting totals of the Inventory column: the stock
// account by the change in value, the closing-stock account by its opposite,
// so that the Ledger stays in balance.
//
// Everything a transfer writes is stored in one operation, committed once. A
// failure on the way ("The Transfer was not stored: the Books could not be
// written", or a full transaction space) gives the transfer up - the Books
// are as they were - and then sets the failure mark of the SYSTEM record.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDATRNF(ChainContext& ctx, Library& lib);

}  // namespace keda
