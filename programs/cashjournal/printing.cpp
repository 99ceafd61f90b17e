// The cheque of a payment, printed once the payment is stored: the remittance
// advice names what it pays - the amount of a Ledger payment, the age buckets
// of a balance-forward supplier, or each item of an open-item supplier and
// what it pays on account - and the cheque below it is drawn for their total
// less the discount. A printer failure ends the printing; the payment stays
// stored.
#include <cmath>
#include <string>

#include "frame/base/context.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/field.h"
#include "frame/records/trans.h"
#include "programs/cashjournal/cashjournal.h"
#include "programs/cashjournal/cheque.h"

namespace keda::cashjournal {

namespace {

bool printRemittance(Entry& e, cheque::Cheque& c) {
  Library& lib = e.lib;
  if (!e.trader()) return cheque::printLedgerLine(lib, c, e.totalApplied);
  if (!e.openItemMode) {
    std::vector<cheque::AgedLine> lines;
    for (int b = 1; b <= 4; ++b) {
      const Bucket& k = e.buckets.at(static_cast<size_t>(b));
      lines.push_back({b == 1 ? "Current" : e.ageLabels.at(static_cast<size_t>(b - 2)), k.balance,
                       k.allocated});
    }
    // What the payment puts into the next period is paid all the same: a
    // line of its own, so that the cheque is drawn for the whole payment.
    const Bucket& next = e.buckets.at(0);
    if (std::fabs(next.allocated) > 0.009)
      lines.push_back({"Next Period", next.balance, next.allocated});
    return cheque::printAgedLines(lib, c, lines);
  }
  for (const Item& item : e.items) {
    if (!item.offset) continue;
    const cheque::ItemLine line{unpackReference(textAt(item.record, trans::reference)),
                                formatDate(e.ctx, textAt(item.record, trans::date)),
                                itemAmount(item), item.paidNow};
    if (!cheque::printItemLine(lib, c, line)) return false;
  }
  // What no item took is paid on account: a line of its own under the
  // cheque's number, so that the cheque is drawn for the whole payment.
  if (e.remainderRecord.empty()) return true;
  const double onAccount = amountAt(e.remainderRecord, trans::amount);
  return cheque::printItemLine(
      lib, c, {e.entryReference, formatDate(e.ctx, e.entryDate), -onAccount, onAccount});
}

}  // namespace

void printEntryCheque(Entry& e) {
  Library& lib = e.lib;
  cheque::Cheque c;
  c.payee = e.trader() ? fitText(textAt(e.account, acct::title), 28) : e.payee;
  c.reference = e.entryReference;
  c.dateText = formatDate(e.ctx, e.entryDate);
  const std::string device = e.ctx.outputDevice;
  e.ctx.printFailed = kFalse;
  const bool printed = cheque::printHeading(lib, c) && printRemittance(e, c) &&
                       cheque::printCheque(lib, c, e.discount);
  closeOutputChannel(lib);
  e.ctx.outputDevice = device;
  // A printer that failed (also when the job was refused at its close)
  // prints nothing more in this run.
  if (!printed || e.ctx.printFailed != kFalse) e.chequeMode = false;
}

}  // namespace keda::cashjournal
