// Ageing: the entry's buckets by the age of a date (frame/records/ageing), and
// the aged balance-forward entry of a customer or supplier that keeps no outstanding items. The
// amount is spread over the age buckets by hand (one amount per bucket, checked against the total
// when there are several) or automatically, oldest bucket first.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/ageing.h"
#include "frame/records/field.h"
#include "frame/records/system.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

namespace {

void allocateToBucket(Entry& e, int b, double amount) {
  e.buckets.at(static_cast<size_t>(b)).allocated += amount;
  e.accountBalance += amount;
  e.totalApplied += amount;
  showBucketRow(e, b);
  showTotalRow(e, e.totalApplied);
}

// The age keys of the menu: Current and the three age labels.
std::string bucketName(const Entry& e, int b) {
  return b == 1 ? "Current" : e.ageLabels.at(static_cast<size_t>(b - 2));
}

enum class State { Open, Finish, Restart };

// An amount into an age bucket settles what stands in it, as an offset settles
// an item; only the Current bucket also takes what the entry brings beyond
// that - money on account, or a journal's own amount - which is today's.
State manualAmount(Entry& e, int b) {
  showDetails(e, "Manual Ageing");
  const Bucket& k = e.buckets.at(static_cast<size_t>(b));
  const double standing = k.balance + k.allocated;
  const std::string name = trimBoth(bucketName(e, b));
  OffsetQuestion q;
  q.prompt = "R99999" + bucketName(e, b) + " Amount";
  q.outstanding = standing;
  q.onAccount = b == 1;
  q.wrongSign = "That Amount would add to the " + name + " balance; " + typedAmount(e, -standing) +
                " clears it";
  q.tooMuch =
      "That Amount is more than the " + typedAmount(e, -standing) + " in the " + name + " balance";
  const std::optional<double> a = askOffset(e, q);
  if (!a) return State::Restart;
  allocateToBucket(e, b, *a);
  ++e.manualCount;
  return State::Open;
}

// The whole amount, settling the oldest bucket first; what is left over ends
// in the youngest bucket (as a credit when more was paid than owed). Money
// paid back runs the other way: it settles old credits, never adds to an old
// debt, and what is left of it is today's, in the youngest bucket.
State automaticAgeing(Entry& e) {
  showDetails(e, "Automatic Ageing");
  const std::string answer = inputField(e.lib, "R99999Total before Deductions", "");
  if (answer == "RESTART") return State::Restart;
  // Amounts typed by hand before are replaced by the automatic spread.
  for (int b = 0; b < 5; ++b) {
    Bucket& k = e.buckets.at(static_cast<size_t>(b));
    e.accountBalance -= k.allocated;
    k.allocated = 0;
    showBucketRow(e, b);
  }
  e.manualCount = 0;
  e.totalApplied = e.sign * numberOf(answer);
  e.remaining = e.totalApplied;
  const int last = e.nextPeriod ? 0 : 1;
  for (int b = 4; b >= last; --b) {
    Bucket& k = e.buckets.at(static_cast<size_t>(b));
    const double x = k.balance + e.remaining;
    const Offset fit = b == last ? Offset::Accepted : judgeOffset(k.balance, e.remaining);
    if ((b != last && x * e.bookSign < kCent) || fit == Offset::TooMuch) {
      k.allocated = -k.balance;
      e.remaining = x;
    } else if (fit == Offset::Accepted) {
      k.allocated = e.remaining;
      e.remaining = 0;
    }
    showBucketRow(e, b);
    e.accountBalance += k.allocated;
  }
  showTotalRow(e, e.totalApplied);
  return State::Finish;
}

// No More: with several amounts typed, their total is confirmed first.
State noMore(Entry& e) {
  if (e.manualCount < 2) return State::Finish;
  const std::string answer = inputField(e.lib, "R99999Total Aged Amount", "");
  if (answer == "RESTART") return State::Restart;
  if (std::fabs(e.totalApplied - e.sign * numberOf(answer)) > kCent) {
    tell(e, "Out of Balance");
    return State::Open;
  }
  return State::Finish;
}

}  // namespace

int ageBucketOf(const Entry& e, const std::string& date) {
  // The entry's buckets: 0 the next period's balance, 1..4 the age buckets.
  return keda::ageBucketOf(date, e.today, e.weekly,
                           textAt(e.ctx.systemRecord, sys::nextPeriodStart)) +
         1;
}

Mode balanceForwardEntry(Entry& e) {
  for (Bucket& k : e.buckets) k.allocated = 0;
  e.totalApplied = 0;
  e.manualCount = 0;
  // What each key does: an age bucket (1..4) to type an amount for, the
  // automatic spread, Restart or No More.
  enum class Key { Bucket1, Bucket2, Bucket3, Bucket4, Auto, Restart, NoMore };
  std::vector<MenuChoice<Key>> keys = {
      {3, "Current", Key::Bucket1},      {4, e.ageLabels[0], Key::Bucket2},
      {5, e.ageLabels[1], Key::Bucket3}, {6, e.ageLabels[2], Key::Bucket4},
      {9, "Restart", Key::Restart},      {10, "No More", Key::NoMore}};
  if (!e.journal()) keys.push_back({8, "Auto", Key::Auto});
  State state = State::Open;
  while (state == State::Open) {
    switch (const Key k = chooseFrom(e.lib, keys, "Select Age to Offset or Press No More")) {
      case Key::Auto: state = automaticAgeing(e); break;
      case Key::Restart: state = State::Restart; break;
      case Key::NoMore: state = noMore(e); break;
      default: state = manualAmount(e, static_cast<int>(k) + 1); break;
    }
  }
  if (state == State::Restart) return Mode::Restart;
  if (!askDiscount(e)) return Mode::Restart;
  finishEntry(e);
  return Mode::Done;
}

}  // namespace keda::cashjournal
