// The end of the current period and of the financial year.
#include "programs/rebuild/periodend.h"

#include <array>
#include <cmath>
#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/ageing.h"
#include "frame/records/analysis.h"
#include "frame/records/book.h"
#include "frame/records/limits.h"
#include "frame/records/logmarks.h"
#include "frame/records/period.h"
#include "frame/records/post.h"
#include "frame/records/postingroles.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"

namespace keda {

namespace {

constexpr int kProfitSlot = 41;  // the Ledger record's Profit Brought Forward
constexpr int kLastProfitAndLossSection = 3;

bool isZero(double a) { return std::fabs(a) < 0.005; }

void addAmount(std::string& rec, Field f, double v) {
  setAmount(rec, f, roundCents(amountAt(rec, f) + v));
}

int ledgerSection(const std::string& rec) {
  return static_cast<int>(uint2At(rec, acct::positionCode)) / 3060 + 1;
}

double profitAccount(const ChainContext& ctx) {
  return uint2At(ctx.bookRecords[kLedger], book::postingSlotAt(kProfitSlot));
}

std::string profitRoleName(const ChainContext& ctx) {
  const std::vector<PostingRole> roles = postingRolesFor(ctx);
  const PostingRole* role = roleOfSlot(ctx, roles, kLedger, kProfitSlot);
  return role ? role->name : "Profit Brought Forward";
}

struct Run {
  Library& lib;
  ChainContext& ctx;
  const PeriodEnd& plan;
  PeriodEndSummary& summary;
  std::string nextStart;  // the next period opened early, blanks = none
  std::string ageingDay;  // the day the accounts are aged on
  double profit = 0;
};

// What a document of the new period, already entered, adds to the turnover.
// Only needed when the next period was opened early.
double newPeriodTurnover(Run& r, const std::string& rec, long recno) {
  if (r.nextStart == kNoDate) return 0;
  double sum = 0;
  (void)walkChain(r.lib, rec, static_cast<double>(recno), [&](long, const std::string& t) {
    if (trans::kind(t) == trans::kOpenItem && !trans::isRemainder(t) &&
        textAt(t, trans::date) >= r.nextStart)
      sum += amountAt(t, trans::amount);
    return true;
  });
  return roundCents(sum);
}

// An open-item account's buckets from its outstanding items; false when the
// items do not make up the balance (or the chain cannot be walked).
bool ageItems(Run& r, const std::string& rec, long recno, int bookNo, double balance,
              std::array<double, 4>& buckets) {
  const bool weekly = agesWeekly(r.ctx, bookNo);
  buckets = {0, 0, 0, 0};
  double items = 0;
  const ChainWalk walk =
      walkChain(r.lib, rec, static_cast<double>(recno), [&](long, const std::string& t) {
        if (trans::kind(t) != trans::kOpenItem) return true;
        const std::string paid = textAt(t, trans::openItem::paid);
        const double left =
            amountAt(t, trans::amount) - (paid == "     " ? 0 : amountAt(t, trans::openItem::paid));
        if (isZero(left)) return true;
        const int b = ageBucketOf(textAt(t, trans::date), r.ageingDay, weekly, kNoDate);
        buckets[static_cast<size_t>(b)] += left;
        items += left;
        return true;
      });
  return walk == ChainWalk::Complete && isZero(items - balance);
}

void moveTrader(Run& r, std::string& rec, long recno, int bookNo) {
  using namespace trader;
  std::array<double, 4> b{};
  for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = amountAt(rec, ageBucket(i));
  const double next = amountAt(rec, nextPeriodBalance(bookNo));
  const double closing = roundCents(b[0] + b[1] + b[2] + b[3]);
  std::array<double, 4> aged{};
  if (!flagAt(rec, openItem) || !ageItems(r, rec, recno, bookNo, closing + next, aged))
    aged = {next, b[0], b[1], b[2] + b[3]};
  for (int i = 0; i < 4; ++i)
    setAmount(rec, ageBucket(i), roundCents(aged[static_cast<size_t>(i)]));
  setAmount(rec, nextPeriodBalance(bookNo), 0);
  // The balance brought forward stays: it holds what is not on the chain, and
  // the period's transactions stay on it (statements and histories run from
  // it through the whole chain).
  const double turnover = newPeriodTurnover(r, rec, recno);
  setAmount(rec, invoicedThisMonth, turnover);
  if (r.plan.yearEnd) setAmount(rec, invoicedThisYear, turnover);
  ++r.summary.traders;
}

void moveLedger(Run& r, std::string& rec) {
  using namespace ledger;
  const double year = amountAt(rec, actualThisYear), next = amountAt(rec, actualNextMonth);
  setAmount(rec, actualThisMonth, next);
  setAmount(rec, actualNextMonth, 0);
  if (!r.plan.yearEnd) {
    setAmount(rec, actualThisYear, roundCents(year + next));
  } else {
    // The year closes on what was entered for it; what is already entered for
    // the new period opens the new year.
    setAmount(rec, actualLastYear, year);
    // The opening balance holds what is not on the chain: the history runs
    // from it through every transaction the chain keeps, the old year's among
    // them, to the year's figure.
    if (ledgerSection(rec) <= kLastProfitAndLossSection) {
      r.profit += year;
      addAmount(rec, yearOpeningBalance, -year);
      setAmount(rec, actualThisYear, next);
    } else {
      setAmount(rec, actualThisYear, roundCents(year + next));
    }
    if (!r.plan.keepBudgets) {
      setAmount(rec, budgetThisMonth, 0);
      setAmount(rec, budgetThisYear, 0);
    }
  }
  ++r.summary.ledger;
}

// What the product sold in the new period already, from its sales (goods out
// by a transfer are no sale): only needed when the next period was opened
// early.
struct Sales {
  double quantity = 0, value = 0, profit = 0;
};
Sales newPeriodSales(Run& r, const std::string& rec, long recno) {
  Sales s;
  if (r.nextStart == kNoDate) return s;
  (void)walkChain(r.lib, rec, static_cast<double>(recno), [&](long, const std::string& t) {
    if (trans::isSale(t) && textAt(t, trans::date) >= r.nextStart) {
      s.quantity += amountAt(t, trans::goodsOut::quantity);
      s.value += amountAt(t, trans::amount);
      s.profit += amountAt(t, trans::amount) - amountAt(t, trans::goodsOut::cost);
    }
    return true;
  });
  return s;
}

void moveProduct(Run& r, std::string& rec, long recno) {
  using namespace product;
  // The month's figures hold the new period's sales too once it was opened:
  // those stay with the new month.
  const Sales next = newPeriodSales(r, rec, recno);
  const int nextQuantity = static_cast<int>(std::lround(next.quantity));
  setInt2(rec, soldMonthBefore, int2At(rec, soldLastMonth));
  setInt2(rec, soldLastMonth, int2At(rec, soldThisMonth) - nextQuantity);
  setInt2(rec, soldThisMonth, nextQuantity);
  setAmount(rec, grossProfitPeriod, roundCents(next.profit));
  setAmount(rec, salesValuePeriod, roundCents(next.value));
  if (r.plan.yearEnd) {
    setAmount(rec, grossProfitYear, roundCents(next.profit));
    setAmount(rec, salesValueYear, roundCents(next.value));
  }
  ++r.summary.products;
}

bool moveAccounts(Run& r) {
  const long last = sectionExtent(*r.lib.store, "ACCOUNT").usable;
  for (long n = 1; n <= last; ++n) {
    const RecordRead read = readRecord(r.lib, "ACCOUNT", n);
    if (read.failed()) return false;
    if (acct::isMissing(read)) continue;
    std::string rec = read.record();
    const int b = decodeSmall(rec);
    if (b == kPurchases || b == kSales) {
      if (rec.size() < static_cast<size_t>(acct::kTraderLength)) continue;
      moveTrader(r, rec, n, b);
    } else if (b == kLedger) {
      moveLedger(r, rec);
    } else if (b == kInventory) {
      moveProduct(r, rec, n);
    } else {
      continue;
    }
    if (writeRecord(r.lib, "ACCOUNT", n, 1, rec) != StoreStatus::Okay) return false;
    if (b == kPurchases || b == kSales) ++n;  // its second record
  }
  return true;
}

// The year's result to the Profit Brought Forward account, as the balance it
// starts the new year with.
bool carryProfit(Run& r) {
  const long n = static_cast<long>(profitAccount(r.ctx));
  const RecordRead read = readRecord(r.lib, "ACCOUNT", n);
  if (acct::isMissing(read)) return false;
  std::string rec = read.record();
  const double profit = roundCents(r.profit);
  addAmount(rec, ledger::yearOpeningBalance, profit);
  addAmount(rec, ledger::actualThisYear, profit);
  r.summary.profit = profit;
  return writeRecord(r.lib, "ACCOUNT", n, 1, rec) == StoreStatus::Okay;
}

// The analysis figures of the period: the tax codes' amounts, the sales
// categories' value and profit, the staff lines' units.
bool clearAnalyses(Run& r) {
  auto clear = [&](int element, std::initializer_list<Field> fields) {
    std::string& rec = r.ctx.analysisTable.at(static_cast<size_t>(element));
    bool changed = false;
    for (const Field f : fields) {
      if (rec.size() < static_cast<size_t>(f.pos + f.len - 1)) continue;
      if (textAt(rec, f) == std::string(static_cast<size_t>(f.len), ' ')) continue;
      if (isZero(amountAt(rec, f))) continue;
      setAmount(rec, f, 0);
      changed = true;
    }
    return !changed || writeRecord(r.lib, "ANALYSIS", analysis::recordOfElement(element), 1, rec) ==
                           StoreStatus::Okay;
  };
  for (int c = 1; c <= analysis::kTaxCodes; ++c)
    if (!clear(analysis::taxCodeElement(c), {analysis::tax::amountA, analysis::tax::amountB}))
      return false;
  for (int c = 1; c <= analysis::kSalesCategories; ++c)
    if (!clear(analysis::salesCategoryElement(c),
               {analysis::sales::salesValue, analysis::sales::grossProfit}))
      return false;
  if (r.ctx.jobCardsEnabled == kFalse)
    for (int s = 1; s <= analysis::kStaffLines; ++s)
      if (!clear(analysis::staffElement(s), {analysis::staff::unitsToDate})) return false;
  return true;
}

bool movePostingTotals(Run& r) {
  bool changed = false;
  for (int k = 0; k < post::kKinds; ++k)
    for (int c = 0; c < post::kColumns; ++c) {
      double& now = r.ctx.postingTotals.at(static_cast<size_t>(post::entry(k, 0, c)));
      double& next = r.ctx.postingTotals.at(static_cast<size_t>(post::entry(k, 1, c)));
      if (isZero(next)) continue;
      now += next;
      next = 0;
      changed = true;
    }
  if (!changed) return true;
  for (int c = 0; c < post::kColumns; ++c)
    for (int p = 0; p < 2; ++p)
      if (!writePostRecord(r.lib, p, c)) return false;
  markPostingsPending(r.ctx);
  return true;
}

void moveBookRecords(Run& r) {
  for (int b = kPurchases; b <= kJobCards; ++b) {
    std::string& rec = r.ctx.bookRecords[static_cast<size_t>(b)];
    if (rec.size() < static_cast<size_t>(book::monthUpToDate.pos + 2)) continue;
    if (textAt(rec, book::monthUpToDate) == periodNotKept()) continue;
    setText(rec, book::monthUpToDate, r.plan.newStart);
  }
}

}  // namespace

long transactionsAwaitingLog(Library& lib) {
  const std::string nextStart = textAt(lib.ctx.systemRecord, sys::nextPeriodStart);
  const long last = sectionExtent(*lib.store, "TRANS").usable;
  long count = 0;
  for (long t = 1; t <= last; ++t) {
    const ReadResult rr = lib.store->read("TRANS", t);
    if (rr.status != StoreStatus::Okay ||
        rr.data.size() < static_cast<size_t>(trans::kRecordLength))
      continue;
    if (!logmarks::awaitsLog(rr.data)) continue;
    if (nextStart != kNoDate && textAt(rr.data, trans::date) >= nextStart) continue;
    ++count;
  }
  return count;
}

std::string periodEndRefusal(Library& lib, bool yearEnd) {
  ChainContext& ctx = lib.ctx;
  if (postingsPending(ctx))
    return "The Automatic Postings are waiting: make them first (a Ledger report makes them)";
  const long unprinted = transactionsAwaitingLog(lib);
  if (unprinted > 0)
    return "The Transaction Log has " + trimBoth(numberText(static_cast<double>(unprinted))) +
           (unprinted == 1 ? " transaction" : " transactions") +
           " of this period to print: print it first";
  if (yearEnd) {
    const double n = profitAccount(ctx);
    const RecordRead read = n < 1 ? RecordRead(StoreStatus::Empty, "")
                                  : readRecord(lib, "ACCOUNT", static_cast<long>(n));
    if (acct::isMissing(read) || decodeSmall(read.record()) != kLedger ||
        ledgerSection(read.record()) <= kLastProfitAndLossSection)
      return "The year ends: the " + profitRoleName(ctx) +
             " account of the balance sheet is not assigned";
  }
  return "";
}

std::string periodAfterCurrent(Library& lib) {
  const std::string open = textAt(lib.ctx.systemRecord, sys::nextPeriodStart);
  if (open != kNoDate) return open;
  return firstOfNextMonth(currentPeriodStart(lib.ctx));
}

bool endPeriod(Library& lib, const PeriodEnd& plan, PeriodEndSummary& summary) {
  ChainContext& ctx = lib.ctx;
  Run r{lib, ctx, plan, summary, textAt(ctx.systemRecord, sys::nextPeriodStart), "", 0};
  const std::string today = textAt(ctx.systemRecord, sys::workingDate);
  r.ageingDay = std::max(today, plan.newStart);
  // The log stays due as it was: a period end enters nothing for it.
  const std::string logDue = textAt(ctx.systemRecord, sys::transactionLogDue);
  if (!beginUpdate(lib)) return false;
  if (!moveAccounts(r)) return false;
  if (plan.yearEnd && !carryProfit(r)) return false;
  if (!clearAnalyses(r) || !movePostingTotals(r)) return false;
  moveBookRecords(r);
  if (writeRecord(lib, "LEDGER", 0, 2, "") != StoreStatus::Okay) return false;
  setText(ctx.systemRecord, sys::nextPeriodStart, kNoDate);
  setText(ctx.systemRecord, sys::transactionLogDue, logDue);
  endUpdate(ctx);
  return writeSystemRecord(lib);
}

}  // namespace keda
