// The two tables of automatic-posting roles.
#include "frame/records/postingroles.h"

#include "frame/base/context.h"
#include "frame/records/book.h"

namespace keda {

// The order of the entries is the order of the roles, so moving one renumbers those after it. The
// second figure is the Book counted from 0, one less than the Book number that book() gives.
std::vector<PostingRole> postingRolesFor(const ChainContext& ctx) {
  if (ctx.country == "US") {
    return {{"Inventory Sales", 3, 39},
            {"Job Sales", 4, 39},
            {"Discount Received", 0, 43},
            {"Discounts Given", 1, 43},
            {"Inventory Purchases", 3, 41},
            {"Job Purchases", 4, 41},
            {"Cost of Sales Closing Inventory", 3, 43},
            {"Cost of Sales Closing W.I.P.", 4, 43},
            {"Cash at Bank", 2, 39},
            {"Balance Sheet Accounts Receivable", 1, 39},
            {"Balance Sheet Inventory", 3, 45},
            {"Balance Sheet Work in Progress", 4, 45},
            {"Balance Sheet Accounts Payable", 0, 39},
            {"Balance Sheet Sales Tax", 1, 41},
            {"Profit Brought Forward", 2, 41},
            {"Dummy", 1, 45}};
  }
  // The same 16 slots as in the US table, but from the ninth role on in another order: the ninth
  // is the profit brought forward here and the bank there. Code that needs a certain role must
  // therefore look for its slot, not its number.
  return {{"Inventory Sales", 3, 39},
          {"Job Sales", 4, 39},
          {"Discount Received", 0, 43},
          {"Discounts Given", 1, 43},
          {"Inventory Purchases", 3, 41},
          {"Job Purchases", 4, 41},
          {"Cost of Sales Closing Stock", 3, 43},
          {"Cost of Sales Closing W.I.P.", 4, 43},
          {"Profit Brought Forward", 2, 41},
          {"Cash at Bank", 2, 39},
          {"Balance Sheet Trade Debtors", 1, 39},
          {"Balance Sheet Stock on Hand", 3, 45},
          {"Balance Sheet Work in Progress", 4, 45},
          {"Balance Sheet Trade Creditors", 0, 39},
          {"Balance Sheet Sales " + ctx.taxName, 1, 41},
          {"VAT Invoiced but not Received", 1, 45}};
}

// Known by its slot, because the sales tax is role 14 in the US table and role 15 in the other.
bool servesPurchasesToo(const ChainContext& ctx, const PostingRole& role) {
  return ctx.country != "AUST" && role.book() == kSales && role.position == 41;
}

PostingNeed postingNeed(int book, int position) {
  if (position != 39 && position != 41 && position != 43 && position != 45)
    return PostingNeed::None;
  switch (book) {
    case kPurchases:  // the suppliers, the tax, the discounts received, the tax not yet paid
    case kSales:      // the customers, the tax, the discounts given, the tax not yet received
      // Of the four slots only the discounts, at 43, count towards profit or loss.
      return position == 43 ? PostingNeed::ProfitAndLoss : PostingNeed::BalanceSheet;
    case kLedger:  // the bank and the profit brought forward
      return position == 39   ? PostingNeed::BalanceSheet
             : position == 41 ? PostingNeed::RetainedEarnings
                              : PostingNeed::None;
    case kInventory:  // sales, purchases, the closing adjustment, the value on hand
    case kJobCards: return position == 45 ? PostingNeed::BalanceSheet : PostingNeed::ProfitAndLoss;
    default: return PostingNeed::None;
  }
}

// The pointer leads into the caller's vector, so that vector must outlive it and stay unchanged
// while it is used.
const PostingRole* roleOfSlot(const ChainContext& ctx, const std::vector<PostingRole>& roles,
                              int book, int position) {
  for (const PostingRole& r : roles)
    if (r.book() == book && r.position == position) return &r;
  // Reached only when no role has the slot itself. Purchases 41 is in neither table and gets the
  // role of Sales 41, or nullptr in Australia; Purchases 45 gets nullptr everywhere.
  for (const PostingRole& r : roles)
    if (book == kPurchases && r.position == position && servesPurchasesToo(ctx, r)) return &r;
  return nullptr;
}

}  // namespace keda
