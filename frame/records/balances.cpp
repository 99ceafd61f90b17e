// The opening, the balance held and each transaction's share of it, by Book.
#include "frame/records/balances.h"

#include <cmath>

#include "frame/base/context.h"
#include "frame/records/account.h"
#include "frame/records/chainrepair.h"
#include "frame/records/trans.h"

namespace keda::balances {

namespace {

// Amounts are doubles, so a long sum can miss the stored balance by a tiny binary fraction; half a
// cent absorbs that while a difference of one whole cent still shows.
constexpr double kHalfCent = 0.005;
constexpr int kBuckets = 4;

bool trader(int bookNo) { return bookNo == kPurchases || bookNo == kSales; }

}  // namespace

bool kept(int bookNo) { return trader(bookNo) || bookNo == kLedger; }

double opening(int bookNo, std::string_view account) {
  if (trader(bookNo)) return amountAt(account, trader::broughtForward);
  if (bookNo == kLedger) return amountAt(account, ledger::yearOpeningBalance);
  return 0;
}

// A product answers its value on hand here although kept() is false for Inventory, so a figure
// from held() does not by itself mean that opening plus movements must reach it. Job Cards answer
// 0.
double held(int bookNo, std::string_view account) {
  if (bookNo == kInventory) return amountAt(account, product::valueOnHand);
  if (bookNo == kLedger)
    return amountAt(account, ledger::actualThisYear) + amountAt(account, ledger::actualNextMonth);
  if (!trader(bookNo)) return 0;
  // Suppliers and customers keep the next period's balance in different fields, so the Book picks
  // it; the four age buckets are common to both.
  double sum = amountAt(account, trader::nextPeriodBalance(bookNo));
  for (int b = 0; b < kBuckets; ++b) sum += amountAt(account, trader::ageBucket(b));
  return sum;
}

double movement(int bookNo, std::string_view rec) {
  const int kind = trans::kind(rec);
  if (!kindBelongsToBook(kind, bookNo) || trans::isSkipped(rec)) return 0;
  if (kind == trans::kOpenItem && trans::isRemainder(rec)) return 0;
  double amount = amountAt(rec, trans::amount);
  // A receipt stored as 95.00 with a discount of 5.00 moves the balance by 100.00.
  if (kind == trans::kSettlement) amount += amountAt(rec, trans::settlement::discount);
  return amount;
}

bool agree(double a, double b) { return std::fabs(a - b) < kHalfCent; }

}  // namespace keda::balances
