// Random sequences of invoices, credit notes, receipts and payments on both
// sides - an open-item customer, a balance-forward customer and an open-item
// supplier - stored through invoice processing and the cash journal. After
// every step the Books check clean (double entry included), each account owes
// what its invoices less its credit notes and settlements come to, and the
// outstanding items of an open-item account add up to its balance.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "frame/records/transactions.h"
#include "tests/cashjournal/cash_books.h"

namespace keda {
namespace {

using test::CashBooks;
using test::CashRun;

double balanceOf(CashBooks& b, double recno, int book) {
  const std::string a = b.account(recno);
  double sum = amountAt(a, trader::nextPeriodBalance(book));
  for (int k = 0; k < 4; ++k) sum += amountAt(a, trader::ageBucket(k));
  return sum;
}

// The outstanding amounts of the account's open items, and whether any is left.
double outstandingItems(CashBooks& b, double recno, bool& any) {
  double sum = 0;
  any = false;
  walkChain(b.lib, b.account(recno), recno, [&](long, const std::string& rec) {
    if (trans::kind(rec) == trans::kOpenItem) {
      const double o = test::outstandingOf(rec);
      sum += o;
      if (std::fabs(o) >= 0.009) any = true;
    }
    return true;
  });
  return sum;
}

std::string money(double v) { return trimBoth(formatNumber(v, 12, 2)); }

TEST(Sequences, RandomDocumentsAndSettlementsKeepEveryAccountAndTheLedgerTrue) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    CashBooks b;
    struct Side {
      double account;
      int book;
      bool openItem;
      double owed = 0;  // by the customer, or to the supplier
    };
    Side sides[] = {{b.customer, kSales, true},
                    {b.balanceForward, kSales, false},
                    {b.supplier, kPurchases, true}};
    auto cents = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low * 100, high * 100)(rng) / 100.0;
    };
    for (int step = 0; step < 24; ++step) {
      Side& s = sides[std::uniform_int_distribution<int>(0, 2)(rng)];
      const int what = std::uniform_int_distribution<int>(0, 5)(rng);
      std::string done;
      if (what <= 1) {
        const double net = cents(1, 300);
        const double tax = s.openItem && s.book == kSales ? std::round(net * 10) / 100 : 0;
        b.document(s.account, net, tax);
        s.owed += b.lastTotal;
        done = "invoice " + money(b.lastTotal);
      } else if (what == 2) {
        const double net = cents(1, 50);
        b.document(s.account, net, 0, 2);
        s.owed -= b.lastTotal;
        done = "credit note " + money(b.lastTotal);
      } else {
        const double paid = cents(1, 250);
        const int action = s.book == kSales ? 1 : 2;
        std::string keys = "\"X" + std::to_string(step) + "\" Enter Enter ";
        if (s.openItem) {
          bool any = false;
          outstandingItems(b, s.account, any);
          keys += "\"" + money(paid) + "\" Enter " + (any ? "F7 " : "") + "Enter";
        } else {
          keys += "F8 \"" + money(paid) + "\" Enter Enter";
        }
        CashRun r;
        b.cash(r, s.book, s.account, action, keys);
        ASSERT_EQ(r.next.names(), "KEDAMENU") << keys;
        s.owed -= paid;
        done = (s.book == kSales ? "receipt " : "payment ") + money(paid);
      }
      SCOPED_TRACE("step " + std::to_string(step) + ": " + done);
      ASSERT_EQ(b.problems(), "");
      for (Side& x : sides) {
        const double balance = balanceOf(b, x.account, x.book);
        const double expected = x.book == kSales ? x.owed : -x.owed;
        ASSERT_NEAR(balance, expected, 0.005) << "account " << x.account;
        if (x.openItem) {
          bool any = false;
          ASSERT_NEAR(outstandingItems(b, x.account, any), balance, 0.005)
              << "items of " << x.account;
        }
      }
    }
  }
}

}  // namespace
}  // namespace keda
