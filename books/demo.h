// The demo company (keda demo DIR): new UK Books for a small hardware and
// garden wholesaler with customers (open-item and balance-forward accounts and
// a "CASH SALES" counter), suppliers, products, a chart of Ledger accounts with
// every automatic-posting account assigned, and the year so far - the opening
// balances and three months and the current month of invoices, purchases,
// receipts, payments, cash entries, journals and automatic postings. Every
// account and transaction goes through the system's own allocation, page-line
// and transaction procedures, so the Books are as consistent as ones entered by
// hand. Passwords: Operator OPR, Supervisor SUP; the Books carry the demo's
// mark in their SYSTEM record.
#pragma once

#include <string>

#include "frame/library/clock.h"
#include "frame/records/demomark.h"  // the demo's passwords and mark

namespace keda {

// Creates the demo Books in dir (made when missing), dated `today`. Throws
// StoreError when dir already holds Books; on any other failure nothing is
// left behind.
void createDemo(const std::string& dir, CalendarDate today);

}  // namespace keda
