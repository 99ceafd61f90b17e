// The outstanding items of an open-item account: its invoices and credit
// notes (and the unallocated remainders of earlier receipts and payments) that
// are not yet settled, in the order of the account's chain, which is the order
// they were entered. At most 250 are listed; the first 16 are shown at once.
#include <cmath>
#include <string>

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/records/field.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "programs/cashjournal/cashjournal.h"

namespace keda::cashjournal {

namespace {
constexpr int kFirstItemRow = 7;
}

double itemAmount(const Item& item) { return amountAt(item.record, trans::amount); }

double itemPaid(const Item& item) {
  // A paid field never written counts as nothing paid.
  const std::string paid = textAt(item.record, trans::openItem::paid);
  return paid == "     " ? 0 : amountAt(item.record, trans::openItem::paid);
}

double outstanding(const Item& item) { return itemAmount(item) - itemPaid(item); }

bool isInvoice(const Entry& e, const Item& item) { return itemAmount(item) * e.bookSign > -kCent; }

ItemList collectOutstandingItems(Entry& e) {
  bool badKind = false;
  bool full = false;
  const ChainWalk walk =
      walkChain(e.lib, e.account, e.accountNo, [&](long t, const std::string& rec) {
        if (trans::kind(rec) < 1) {
          badKind = true;
          return false;
        }
        if (trans::kind(rec) != trans::kOpenItem) return true;
        Item item{t, rec};
        if (std::fabs(outstanding(item)) < kCent) return true;
        if (e.items.size() >= static_cast<size_t>(kItemLimit)) {
          full = true;
          return false;
        }
        e.items.push_back(std::move(item));
        const size_t n = e.items.size();
        if (n <= static_cast<size_t>(kItemsPerPage))
          showItemLine(e, n - 1, kFirstItemRow + static_cast<int>(n) - 1);
        return true;
      });
  if (badKind || walk == ChainWalk::Broken || walk == ChainWalk::Loop) return ItemList::Broken;
  if (full)
    tell(e, "Only the first " + std::to_string(kItemLimit) + " Outstanding items can be Viewed");
  return ItemList::Complete;
}

}  // namespace keda::cashjournal
