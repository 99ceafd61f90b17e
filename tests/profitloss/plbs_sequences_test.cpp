// Random sequences of invoices, credit notes (some of them of the next
// period), receipts and payments on the trading company's Books, stored
// through invoice processing and the cash journal, each few steps followed by
// the report as the main program starts it from the Ledger (the automatic
// postings first). Every time the profit shown is the sum of the income and
// expense accounts, and the balance sheet balances, in the UK's group table
// and in the US's.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "frame/library/library.h"
#include "frame/records/system.h"
#include "frame/records/transactions.h"
#include "tests/cashjournal/cash_books.h"
#include "tests/profitloss/plbs_books.h"

namespace keda {
namespace {

using test::CashBooks;
using test::CashRun;
using test::PrintedReport;

std::string money(double v) { return trimBoth(formatNumber(v, 12, 2)); }

long long centsOf(double v) { return std::llround(v * 100); }

// The figure of the accounts, in cents.
long long sumOf(CashBooks& b, const std::vector<double>& accounts, Field figure) {
  long long sum = 0;
  for (double a : accounts) sum += centsOf(amountAt(b.account(a), figure));
  return sum;
}

// An invoice or credit note of one Ledger line, dated today or in the next
// period.
void document(CashBooks& b, double account, double net, double tax, int action, bool next) {
  test::DocumentBuilder d(b.lib, account, action);
  test::LineOptions o;
  o.taxCode = 3;
  o.tax = tax;
  if (next) d.date(2026, 7, 2);
  d.ledger(account == b.supplier ? b.carriageInwards : b.carriageCharged, net, o).handOver();
  test::StandIns stand;
  stand.add(b.sys, "KEDAMENU");
  stand.add(b.sys, "KEDALOAD");
  b.sys.run("KEDAINV2", "");
}

void checkReport(CashBooks& b) {
  test::PlbsRun r;
  test::PlbsOptions o;
  o.first = "KEDAPOST";  // the postings still pending go to the Ledger first
  o.keys = "Enter";
  b.lib.loaderPhase = LoaderPhase::Running;
  test::runPlbs(b.sys, r, o);
  ASSERT_EQ(r.next.names(), "KEDAMENU");
  ASSERT_EQ(b.problems(), "");

  const std::vector<double> income = {b.inventorySales,  b.carriageCharged, b.inventoryPurchases,
                                      b.closingStock,    b.carriageInwards, b.discountsGiven,
                                      b.discountReceived};
  const std::vector<double> sheet = {b.stock, b.debtors,        b.bank,         b.creditors,
                                     b.tax,   b.taxNotReceived, b.profitForward};
  const PrintedReport p(r.report.lines);
  const auto& profit = p.statement("NET PROFIT / LOSS").columns;
  ASSERT_EQ(profit.size(), 8u);
  EXPECT_EQ(profit[2], test::shownUnits(-sumOf(b, income, ledger::actualThisMonth)));
  EXPECT_EQ(profit[6], test::shownUnits(-sumOf(b, income, ledger::actualThisYear)));
  EXPECT_EQ(p.sheet("NET PROFIT/LOSS").columns[1], profit[6]);

  // The trading company's balance-sheet accounts stand in sections 5, 7 and 9.
  const long long now = sumOf(b, sheet, ledger::actualThisYear);
  const long long before = now - sumOf(b, sheet, ledger::actualThisMonth);
  if (b.ctx.country == "US") {
    // Current and fixed assets on the one side, all else on the other.
    EXPECT_EQ(p.sheet("TOTAL ASSETS").columns, p.sheet("TOTAL LIABILITIES & EQUITY").columns);
    const long long assets = sumOf(b, {b.stock, b.debtors, b.bank}, ledger::actualThisYear);
    EXPECT_EQ(p.sheet("TOTAL ASSETS").columns[1], test::shownUnits(assets));
  } else {
    // The capital is the period's profit; the rest are the net assets.
    EXPECT_EQ(p.sheet("TOTAL EQUITY").columns, p.sheet("NET ASSETS").columns);
    EXPECT_EQ(p.sheet("NET ASSETS").columns,
              (std::vector<long>{test::shownUnits(before), test::shownUnits(now)}));
  }
}

TEST(ProfitAndLossSequences, TheProfitIsTheIncomeLessTheExpensesAndTheSheetBalances) {
  for (const char* country : {"UK", "US"})
    for (unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(country) + " seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      CashBooks b(country);
      b.changeSystem([](std::string& s) { setText(s, sys::nextPeriodStart, DateCode(26, 7, 1)); });
      struct Side {
        double account;
        int book;
        bool openItem;
      };
      const Side sides[] = {{b.customer, kSales, true},
                            {b.balanceForward, kSales, false},
                            {b.supplier, kPurchases, true}};
      auto cents = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low * 100, high * 100)(rng) / 100.0;
      };
      for (int step = 0; step < 24; ++step) {
        const Side& s = sides[std::uniform_int_distribution<int>(0, 2)(rng)];
        const int what = std::uniform_int_distribution<int>(0, 5)(rng);
        std::string done;
        if (what <= 2) {
          const bool credit = what == 2, next = step % 5 == 4;
          const double net = credit ? cents(1, 50) : cents(1, 300);
          const double tax = s.book == kSales && !credit ? std::round(net * 10) / 100 : 0;
          document(b, s.account, net, tax, credit ? 2 : 1, next);
          done = std::string(credit ? "credit note " : "invoice ") + money(net) +
                 (next ? " next period" : "");
        } else {
          const double paid = cents(1, 250);
          std::string keys = "\"X" + std::to_string(step) + "\" Enter Enter ";
          if (s.openItem) {
            bool any = false;
            walkChain(b.lib, b.account(s.account), s.account, [&](long, const std::string& rec) {
              if (trans::kind(rec) == trans::kOpenItem &&
                  std::fabs(test::outstandingOf(rec)) >= 0.009)
                any = true;
              return true;
            });
            keys += "\"" + money(paid) + "\" Enter " + (any ? "F7 " : "") + "Enter";
          } else {
            keys += "F8 \"" + money(paid) + "\" Enter Enter";
          }
          CashRun r;
          b.cash(r, s.book, s.account, s.book == kSales ? 1 : 2, keys);
          ASSERT_EQ(r.next.names(), "KEDAMENU") << keys;
          done = (s.book == kSales ? "receipt " : "payment ") + money(paid);
        }
        SCOPED_TRACE("step " + std::to_string(step) + ": " + done);
        ASSERT_EQ(b.problems(), "");
        if (step % 3 == 2) checkReport(b);
      }
    }
}

}  // namespace
}  // namespace keda
