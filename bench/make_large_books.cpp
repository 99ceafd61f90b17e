// make_large_books DIR: makes the large Books once in a folder, for the
// benchmarks ($KEDA_LARGE_BOOKS=DIR) and for a look at them with keda itself
// (keda --data DIR --today DDMMYYYY). The options scale them down or up; the
// defaults make the full Books of 52,439 transactions. Prints what was made,
// how long it took and how large the store is.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <type_traits>

#include "bench/large_books.h"
#include "frame/base/context.h"
#include "frame/library/store.h"
#include "frame/records/trans.h"

namespace {

// Returns 2 so that main can print the reason and end in one statement. A StoreError ends with 2
// as well, and other failures of the build with 1.
int usage(const std::string& why) {
  std::cerr << "make_large_books: " << why << "\n"
            << "usage: make_large_books DIR [--customers N] [--suppliers N] [--ledger N]\n"
               "                            [--products N] [--transactions N] [--small]\n";
  return 2;
}

// A kind without a case still gets its line in the summary, as "other" beside its number.
const char* kindName(int kind) {
  switch (kind) {
    case keda::trans::kCashEntry: return "cash entries";
    case keda::trans::kSettlement: return "receipts and payments";
    case keda::trans::kJournal: return "journal lines and postings";
    case keda::trans::kOpenItem: return "invoices and credit notes";
    case keda::trans::kGoodsIn: return "goods in";
    case keda::trans::kGoodsOut: return "goods out";
    default: return "other";
  }
}

}  // namespace

int main(int argc, char** argv) {
  keda::bench::LargeBooksOptions o;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Reads the value after an option and moves i onto it, so the loop does not take the value for
    // another argument. With nothing following, a negative number or trailing characters ("12x"
    // stops at the x), it returns false and the field keeps its value. The field is auto& because
    // the options need not share one integer type.
    auto number = [&](auto& field) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long v = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || v < 0) return false;
      field = static_cast<std::remove_reference_t<decltype(field)>>(v);
      return true;
    };
    // Arguments apply from left to right, and --small replaces all the options: "--small
    // --customers 50" keeps the 50, while "--customers 50 --small" loses it.
    bool ok = true;
    if (a == "--customers")
      ok = number(o.customers);
    else if (a == "--suppliers")
      ok = number(o.suppliers);
    else if (a == "--ledger")
      ok = number(o.ledgerAccounts);
    else if (a == "--products")
      ok = number(o.products);
    else if (a == "--transactions")
      ok = number(o.transactions);
    else if (a == "--small")
      o = keda::bench::scaledDownOptions();
    else if (a.rfind("--", 0) == 0 || !dir.empty())
      return usage("unknown argument " + a);
    else
      dir = a;
    // a is a copy of the option's name, so the message is right even after number() has moved i
    // on.
    if (!ok) return usage(a + " needs a whole number");
  }
  if (dir.empty()) return usage("no directory given");

  const auto start = std::chrono::steady_clock::now();
  keda::bench::LargeBooksSummary s;
  // The first handler that matches wins, so invalid_argument has to stand before std::exception,
  // or bad options would end with 1 and no usage text.
  try {
    s = keda::bench::makeLargeBooks(dir, o);
  } catch (const keda::StoreError& e) {
    std::cerr << "make_large_books: " << e.what() << "\n";
    return 2;
  } catch (const std::invalid_argument& e) {
    return usage(e.what());
  } catch (const std::exception& e) {
    std::cerr << "make_large_books: " << e.what() << "\n";
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Counts by prefix, so files that add a suffix to BOOKS.DB are included; subfolders are not
  // entered.
  std::uintmax_t bytes = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().filename().string().rfind("BOOKS.DB", 0) == 0) bytes += f.file_size();

  // Megabytes are decimal here: 5,000,000 bytes print as 5.0.
  std::printf("Large Books made in %s in %.2f s; the store takes %.1f MB\n", dir.c_str(), seconds,
              static_cast<double>(bytes) / 1e6);
  std::printf("  accounts: %d suppliers, %d customers, %d Ledger, %d products\n",
              s.accounts[keda::kPurchases], s.accounts[keda::kSales], s.accounts[keda::kLedger],
              s.accounts[keda::kInventory]);
  std::printf("  transactions: %ld (%ld logged, %ld in the next period, %ld credit notes)\n",
              s.transactions, s.logged, s.nextPeriod, s.creditNotes);
  for (const auto& [kind, count] : s.byKind)
    std::printf("    kind %2d %-28s %6ld\n", kind, kindName(kind), count);
  std::printf(
      "  posting totals pending: %d; entries left out to fit: %d; cash entries to fill: %ld\n",
      s.pendingTotals, s.skippedEntries, s.topUp);
  // No newline is added, so the next output starts right where this text ends.
  std::printf("  %s", s.check.c_str());
  // Zero padding keeps the date at eight digits, DDMMYYYY: 5 March 2024 gives 05032024.
  std::printf("  open them with: keda --data %s --today %02d%02d%04d (passwords OPR, SUP)\n",
              dir.c_str(), o.today.day, o.today.month, o.today.year);
  return 0;
}
