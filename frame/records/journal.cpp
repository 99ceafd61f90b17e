#include "frame/records/journal.h"

#include <cmath>

#include "frame/base/context.h"
#include "frame/base/money.h"
#include "frame/records/field.h"
#include "frame/records/system.h"

namespace keda {

double storedJournalImbalance(std::string_view systemRecord) {
  const std::string field = textAt(systemRecord, sys::journalImbalance);
  if (field.find_first_not_of(' ') == std::string::npos) return 0;
  return decodeAmount(field);
}

void addJournalLine(ChainContext& ctx, double amount) {
  // From what is stored: the lines stored so far are what the Ledger holds.
  ctx.journalImbalance = roundCents(storedJournalImbalance(ctx.systemRecord) + amount);
  setAmount(ctx.systemRecord, sys::journalImbalance, ctx.journalImbalance);
}

bool journalOutOfBalance(double imbalance) { return std::fabs(imbalance) > 0.009; }

}  // namespace keda
