// The automatic-posting roles: which Ledger account each slot of the Book
// records (positions 39, 41, 43 and 45) names. The posting programs post to
// these accounts; the Ledger's reports page assigns them one role after the
// other, in this order. The table depends on the country: the US table has
// its own wording and order, and elsewhere role 15 carries the name of the
// sales tax. A slot receives the same postings in every country, whatever its
// role is called there.
#pragma once

#include <string>
#include <vector>

#include "frame/records/book.h"

namespace keda {

struct ChainContext;

struct PostingRole {
  std::string name;
  int bookIndex;  // 0 Purchases, 1 Sales, 2 Ledger, 3 Inventory, 4 Job Cards
  int position;   // the slot in that Book's record: 39, 41, 43 or 45

  int book() const { return bookIndex + 1; }  // the Book (1..5) whose record holds the slot
  Field slot() const { return book::postingSlotAt(position); }
};

// The 16 roles for ctx.country (ctx.taxName names the sales tax).
std::vector<PostingRole> postingRolesFor(const ChainContext& ctx);

// The sales tax account (the Sales record's slot 41) also takes the tax on
// purchases, at the same slot of the Purchases record - except in Australia.
// The roles are numbered differently by country: the slot tells the role.
bool servesPurchasesToo(const ChainContext& ctx, const PostingRole& role);

// What the account of a slot must be, by where it stands in the Ledger. The
// same in every country: a slot takes the same postings wherever it is.
enum class PostingNeed {
  None,              // nothing is posted there
  ProfitAndLoss,     // sales, purchases, discounts, the closing stock and W.I.P.
  RetainedEarnings,  // the profit brought forward: on the balance sheet
  BalanceSheet,      // bank, debtors, creditors, stock, W.I.P. and tax: on the
                     // balance sheet, outside the equity
};
PostingNeed postingNeed(int book, int position);

// The role whose account a Book record's slot holds: its own role, or for the
// Purchases record's tax slot the sales tax role that serves it. nullptr when
// the slot has none.
const PostingRole* roleOfSlot(const ChainContext& ctx, const std::vector<PostingRole>& roles,
                              int book, int position);

}  // namespace keda
