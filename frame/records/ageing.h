// The ageing of what customers and suppliers owe: which of an account's four
// age buckets (current, then 30, 60 and 90 days - or 7, 14 and 21 days where
// the Sales Book ages weekly) a document or an item of a given date belongs
// to on the working day, and whether it belongs to the next period instead.
// Invoicing stores a document by it, the cash journal offsets items by it,
// and the end of a period ages accounts again by it.
#pragma once

#include <string_view>

namespace keda {

struct ChainContext;

// The Book ages its accounts weekly: the Sales Book with "7" in its record.
bool agesWeekly(const ChainContext& ctx, int book);

// Whole days from one date code to another (later - earlier, negative when
// `later` is the earlier one).
long daysBetween(std::string_view later, std::string_view earlier);

// The age bucket, 0..3, of a date code on the working day `today`: whole
// calendar months back from today (a document of last month is in the 30-day
// bucket, whatever the days), or whole weeks of calendar days when ageing is
// weekly; one less once a next period has started (`nextStart`, a date code,
// on or before today: until the current period ends, its balance is still the
// current one); a date beyond today is current, and anything older than the
// third bucket is in it. A date on or after the start of a next period (when
// one is open) answers kNextPeriod: it belongs to the next period's balance.
inline constexpr int kNextPeriod = -1;
int ageBucketOf(std::string_view date, std::string_view today, bool weekly,
                std::string_view nextStart);

}  // namespace keda
