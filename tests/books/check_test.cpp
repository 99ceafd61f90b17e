// The integrity check: every kind of fault it knows, found in small Books built
// through the shared procedures and then broken in one place; that it writes
// nothing and respects the lock; and that new and demo Books pass it and start
// the loader.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "app/programs.h"
#include "books/check.h"
#include "books/demo.h"
#include "books/newbooks.h"
#include "books/schema.h"
#include "books/settings.h"
#include "frame/chain.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/accounts.h"
#include "frame/records/book.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/records/post.h"
#include "frame/records/system.h"
#include "frame/records/trans.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"
#include "programs/loader/loader.h"
#include "tests/support/damage.h"
#include "tests/support/system.h"

namespace keda {
namespace {

// New UK Books with a customer (ACCOUNT records 1-2), a Ledger account (3, the
// bank, in the current assets), a product (4) and a supplier (5-6) on the
// first line of their Books; an invoice (transaction 1) and a receipt with
// discount (3) on the customer, a cash entry (2) on the Ledger account, which
// opened the year at 50.00, and an invoice (4) and a payment (5) on the
// supplier. Every balance is what its transactions leave, nothing.
struct Fixture {
  // The Books under test live in a directory that sys owns. Declared first, because the reference
  // to its library below is bound while the members are set up in this order.
  test::System sys;
  Library& lib = sys.h.lib;
  // The account map as it stands while accounts are being opened. It reaches the store when
  // writePendingCounts is called, so a caller that opens an account has to call that afterwards.
  PendingCounts pending;

  // Opens an account the way an entry program would, but leaves the ACCOUNT record itself to the
  // caller: rec comes back filled from the Book's template, and the caller writes it once its
  // amounts and transactions are in. Returns the account's first record number.
  long open(int bookNo, const std::string& number, const std::string& title, std::string& rec,
            int section = 1) {
    // Customers and suppliers take two ACCOUNT records, Ledger accounts and products one. This is
    // why the constructor's four accounts start at records 1, 3, 4 and 5 and use six records
    // together.
    int n = acct::recordsFor(bookNo);
    Allocation a = allocateAccount(lib, pending.amap, n);
    EXPECT_EQ(a.result, AllocationResult::Found);
    EXPECT_TRUE(markAccountRecords(lib, pending, a.recno, n));
    // The templates are numbered from 0, so Book b has template b - 1, whereas the Book records
    // further down are indexed by the Book number itself.
    rec = lib.ctx.accountTemplates[static_cast<size_t>(bookNo - 1)];
    setText(rec, acct::number, number);
    setText(rec, acct::title, title);
    // The position code must agree with the place of the page line made next. Section 1 with two
    // zeros gives code 0, the place that the "position code off" fault expects for P001.
    setUInt2(rec, acct::positionCode, acct::positionCodeOf(section, 0, 0));
    // The page line carries the record number, so it can be made only after the allocation.
    EXPECT_GT(insertPageLine(lib, makePageLine(lib, bookNo, section, 0, 0, number, title, a.recno)),
              0);
    EXPECT_TRUE(rebuildPageDirectory(lib, bookNo, section));
    // Raises the count in the context's copy of the Book record, which is a reference here, not a
    // read from the store.
    std::string& br = lib.ctx.bookRecords[static_cast<size_t>(bookNo)];
    setInt2(br, book::accountCount, int2At(br, book::accountCount) + 1);
    return static_cast<long>(a.recno);
  }

  // Makes a transaction that is on no chain yet; storeNewTransaction links it. The amount keeps
  // the sign given: an invoice to a customer is +120, one from a supplier -80. Date and reference
  // are the same for each, as the tests tell transactions apart by number.
  std::string transaction(int type, int bookNo, long account, double amount) {
    std::string t(trans::kRecordLength, ' ');
    // The type is held as one character, the same one that the transaction map keeps for this
    // number. A test that writes a record by hand can therefore copy t[0] into the map.
    t[0] = trans::typeCode(type);
    t[1] = trans::bookCode(bookNo);
    setUInt2(t, trans::account, static_cast<double>(account));
    setText(t, trans::date, DateCode(26, 6, 1));
    setText(t, trans::reference, packReference("1"));
    setAmount(t, trans::amount, amount);
    return t;
  }

  // A receipt or payment: the money, and the discount beside it.
  std::string settlement(int bookNo, long account, double money, double discount) {
    // Money and discount both count towards the balance, with the same sign: -117 and -3 together
    // settle the customer's invoice of 120.
    std::string t = transaction(trans::kSettlement, bookNo, account, money);
    // The record starts as blanks, so the amounts a test does not use are set to zero explicitly.
    setAmount(t, trans::settlement::secondAmount, 0);
    setAmount(t, trans::settlement::discount, discount);
    setAmount(t, trans::settlement::cashTax, 0);
    setAmount(t, trans::settlement::lastAmount, 0);
    return t;
  }

  // The order of the calls fixes the numbers that the faults below rely on: accounts get their
  // records in the order they are opened, transactions 1 to 5 in the order they are stored. A new
  // entry belongs at the end, or those numbers shift.
  Fixture() {
    std::string customer, ledger, product, supplier;
    long c = open(kSales, "C001", "A CUSTOMER", customer);
    long l = open(kLedger, "1200", "BANK", ledger, 5);
    long p = open(kInventory, "P001", "A PRODUCT", product);
    long s = open(kPurchases, "S001", "A SUPPLIER", supplier);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(p, 4);
    EXPECT_EQ(s, 5);
    // The opening balance counts with the transactions of a Ledger account: 50 and the cash entry
    // of -50 make 0, which is what the account's year figure, left at nothing, has to equal.
    setAmount(ledger, ledger::yearOpeningBalance, 50);
    // Storing a transaction puts it at the end of the account's chain and notes that in the record
    // passed in. It leaves the balances alone; a test that needs one sets it itself.
    storeNewTransaction(lib, transaction(trans::kOpenItem, kSales, c, 120), customer);
    storeNewTransaction(lib, transaction(trans::kCashEntry, kLedger, l, -50), ledger);
    storeNewTransaction(lib, settlement(kSales, c, -117, -3), customer);
    storeNewTransaction(lib, transaction(trans::kOpenItem, kPurchases, s, -80), supplier);
    storeNewTransaction(lib, settlement(kPurchases, s, 80, 0), supplier);
    // The accounts are written after their transactions, because only now do their records name
    // the first and last transaction of the chain.
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", c, 3, customer), StoreStatus::Okay);
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", l, 3, ledger), StoreStatus::Okay);
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", p, 3, product), StoreStatus::Okay);
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", s, 3, supplier), StoreStatus::Okay);
    // What the steps above kept in memory goes to the store here: the account map, the transaction
    // map record being held and the SYSTEM record with its counts. Without these writes the check
    // would find maps and counts that lag behind the records.
    EXPECT_TRUE(writePendingCounts(lib, pending));
    EXPECT_TRUE(writeHeldTransactionMap(lib));
    EXPECT_TRUE(writeSystemRecord(lib));
    EXPECT_EQ(lib.store->commit(), StoreStatus::Okay);
  }

  // A further Ledger account, with nothing on it, on the first line of a section.
  long ledgerAccount(int section, const std::string& number, const std::string& title) {
    // The first call on a fresh Fixture gets ACCOUNT record 7, the next one after the six in use,
    // and the next call 8. The expected texts name these numbers.
    std::string rec;
    long r = open(kLedger, number, title, rec, section);
    EXPECT_EQ(writeRecord(lib, "ACCOUNT", r, 3, rec), StoreStatus::Okay);
    EXPECT_TRUE(writePendingCounts(lib, pending));
    return r;
  }
  // Names account r in the slot at `position` of Book b.
  void post(int b, int position, long r) {
    // The position is the field's place as the posting assignment counts it, not the number of the
    // posting account: position 39 is posting account 1 and position 41 posting account 2, as the
    // expected texts show.
    change("LEDGER", b, [&](std::string& rec) {
      setUInt2(rec, book::postingSlotAt(position), static_cast<double>(r));
    });
  }

  // Gives the data alone; the status of the read is not passed on.
  std::string read(const char* section, long r) { return lib.store->read(section, r).data; }
  void write(const char* section, long r, const std::string& data) {
    ASSERT_EQ(lib.store->write(section, r, data), StoreStatus::Okay);
  }
  // Reads, alters and writes back a record in the store. The context's copies of SYSTEM and of the
  // Book records stay as they were, so a writeSystemRecord after a change to SYSTEM would put the
  // old contents back.
  void change(const char* section, long r, const std::function<void(std::string&)>& f) {
    std::string rec = read(section, r);
    f(rec);
    write(section, r, rec);
  }
  // A section's highest record number set straight in BOOKS.DB.
  void setExtent(const std::string& section, long last) {
    // Commits first, since the store is about to be closed and what earlier steps wrote must be in
    // the file before the number is altered there.
    ASSERT_EQ(lib.store->commit(), StoreStatus::Okay);
    // The number is set in the file itself, past the store, so the store is closed for that and
    // opened again afterwards. Later changes in the same fault then work on the reopened store.
    lib.store.reset();
    test::setSectionExtent(sys.dir.path(), section, last);
    lib.store = Store::open(sys.dir.str(), false);
  }

  // Transaction t is lost from the store and the chain closed over the gap,
  // as a rebuild leaves it: the map and the counter agree, and only the
  // balance shows what is missing.
  void lose(long t) {
    // The record is read before anything is altered, as its account and its successor are needed
    // to close the gap. Example: transaction 3 names account 1 and has no successor.
    const std::string gone = read("TRANS", t);
    const long account = static_cast<long>(uint2At(gone, trans::account));
    const long next = static_cast<long>(uint2At(gone, trans::next));
    std::string a = read("ACCOUNT", account);
    long previous = 0;
    // Walks the chain to find the predecessor. It stops only at t, so t has to be on the chain of
    // the account it names. For t = 3 the walk goes 1, 3 and leaves previous at 1; for t = 2, the
    // first on its chain, previous stays 0.
    for (long n = static_cast<long>(uint2At(a, acct::firstTransaction)); n != t;
         n = static_cast<long>(uint2At(read("TRANS", n), trans::next)))
      previous = n;
    // With no predecessor the account itself has to point at the successor. Losing transaction 2
    // sets the first transaction of account 3 to 0, an empty chain.
    if (previous == 0)
      setUInt2(a, acct::firstTransaction, static_cast<double>(next));
    else
      change("TRANS", previous,
             [&](std::string& r) { setUInt2(r, trans::next, static_cast<double>(next)); });
    // A lost last transaction makes its predecessor the last. After losing 3 the customer's chain
    // is 1 alone, and its account names 1 as first and last.
    if (next == 0) setUInt2(a, acct::lastTransaction, static_cast<double>(previous));
    write("ACCOUNT", account, a);
    ASSERT_EQ(lib.store->erase("TRANS", t), StoreStatus::Okay);
    // Mark 27 stands for a free number. The map has one character for each transaction, so t sits
    // at index t - 1; only map record 1 is altered, which covers the few transactions of these
    // tests.
    change("TMAP", 1, [&](std::string& m) { m[static_cast<size_t>(t - 1)] = 27; });
    change("SYSTEM", 0, [](std::string& rec) {
      setUInt2(rec, sys::transactionsInUse, uint2At(rec, sys::transactionsInUse) - 1);
    });
  }
};

// Runs the check on the open library and returns its status, 0 for consistent Books and 1 when it
// reports something. The report replaces whatever out held.
int check(Library& lib, std::string& out) {
  std::ostringstream o;
  int status = checkBooks(lib, o);
  out = o.str();
  return status;
}

// Counts line ends, so a last line without one would not be counted.
size_t lineCount(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

TEST(Check, BooksBuiltThroughTheProceduresAreConsistent) {
  Fixture f;
  std::string out;
  EXPECT_EQ(check(f.lib, out), 0) << out;
  // Accounts are counted here, not their records: the customer and the supplier take two records
  // each but count once, which makes 4 accounts on 6 records.
  EXPECT_EQ(out, "Books are consistent: 4 accounts, 5 transactions\n");
}

// One case of the table below. The number of lines matters as much as the text: it shows that a
// single fault does not set off reports about things that are in order.
struct Fault {
  const char* name;
  std::function<void(Fixture&)> breakIt;
  const char* expected;  // a text of the line that reports it
  size_t faults;         // lines it causes
};

// Positions count from 1, as record numbers do, so in a map record position 4 is the mark of
// record 4.
void setCharAt(std::string& rec, int pos, char c) { rec[static_cast<size_t>(pos - 1)] = c; }

// The UK Books' SCHEMA.KEY written with some of its lines (numbered from 1)
// replaced.
void writeSchema(Fixture& f, const std::map<size_t, std::string>& replaced) {
  // Starts from the text that the UK Books were made with, so lines that are not replaced stay
  // correct and add no reports.
  std::istringstream in(schemaText("UK"));
  std::string text;
  size_t n = 0;
  for (std::string line; std::getline(in, line);) {
    // The counter goes up for each line, replaced or not, so the keys of the map are the line
    // numbers that the check prints.
    auto it = replaced.find(++n);
    text += (it == replaced.end() ? line : it->second) + "\n";
  }
  std::ofstream(f.sys.dir.path() / "SCHEMA.KEY", std::ios::trunc) << text;
}

// A POST record of the four kinds' amounts.
std::string postAmounts(std::array<double, 4> kinds) {
  std::string rec;
  // Kinds count from 0 here: {30, -120, 0, 0} puts 30 in the first amount and -120 in the second.
  for (int k = 0; k < 4; ++k) setAmount(rec, post::kindAmount(k), kinds[static_cast<size_t>(k)]);
  return rec;
}

TEST(Check, ReportsEachFaultOnALineOfItsOwn) {
  const Fault faults[] = {
      {"account map misses an account",
       [](Fixture& f) { f.change("AMAP", 1, [](std::string& m) { setCharAt(m, 4, 27); }); },
       "AMAP marks ACCOUNT record 4 as free but it is the first record of an account", 1},
      {"account map holds a free record",
       [](Fixture& f) { f.change("AMAP", 1, [](std::string& m) { setCharAt(m, 10, 28); }); },
       "AMAP marks ACCOUNT record 10 as the first record of an account but it is free", 1},
      {"account map holds a stray mark",
       [](Fixture& f) { f.change("AMAP", 1, [](std::string& m) { setCharAt(m, 10, ' '); }); },
       "AMAP marks ACCOUNT record 10 with the unknown mark 32 but it is free", 1},
      {"second record not marked",
       [](Fixture& f) { f.change("AMAP", 1, [](std::string& m) { setCharAt(m, 2, 28); }); },
       "AMAP marks ACCOUNT record 2 as the first record of an account but it is the second", 1},
      {"page lines out of order",
       [](Fixture& f) {
         std::string one = f.read("PAGES", 1), two = f.read("PAGES", 2);
         f.write("PAGES", 1, two);
         f.write("PAGES", 2, one);
       },
       "Page line 2 is out of order", 1},
      {"two accounts on one place",
       [](Fixture& f) {
         std::string one = f.read("PAGES", 1);
         f.change("PAGES", 2,
                  [&](std::string& l) { setText(l, pageline::key, textAt(one, pageline::key)); });
       },
       // and it names an account of another Book, which stands elsewhere
       "Page line 2 has the same place as another account's line", 2},
      {"page line names a missing account",
       [](Fixture& f) {
         // Record 50 holds no account. The second report comes from P001, which no page line names
         // any more.
         f.change("PAGES", 4, [](std::string& l) { setUInt2(l, pageline::account, 50); });
       },
       "Page line 4 (Inventory P001) points at ACCOUNT record 50, which holds no account", 2},
      {"account on no page line",
       [](Fixture& f) { f.change("PAGES", 2, [](std::string& l) { pageline::clear(l); }); },
       "Sales account C001 (ACCOUNT record 1) is on no page line", 1},
      {"position code off",
       [](Fixture& f) {
         f.change("ACCOUNT", 4, [](std::string& a) { setUInt2(a, acct::positionCode, 37); });
       },
       "Inventory account P001 (ACCOUNT record 4) has position code 37 but its page line 4 "
       "stands at 0",
       1},
      {"ACCOUNT records counted wrong",
       [](Fixture& f) {
         // Six is right: two records each for the customer and the supplier, one each for the bank
         // and the product.
         f.change("SYSTEM", 0, [](std::string& s) { setUInt2(s, sys::accountsInUse, 7); });
       },
       "SYSTEM counts 7 ACCOUNT records in use; 6 are in use", 1},
      {"transactions counted wrong",
       [](Fixture& f) {
         f.change("SYSTEM", 0, [](std::string& s) { setUInt2(s, sys::transactionsInUse, 2); });
       },
       "SYSTEM counts 2 transactions in use; 5 are in use", 1},
      {"Book's accounts counted wrong",
       [](Fixture& f) {
         f.change("LEDGER", kSales, [](std::string& b) { setInt2(b, book::accountCount, 2); });
       },
       "The Sales Book record counts 2 accounts; the Book holds 1", 1},
      {"transaction map type wrong",
       [](Fixture& f) {
         f.change("TMAP", 1, [](std::string& m) { setCharAt(m, 2, trans::typeCode(99)); });
       },
       "TMAP marks transaction 2 as of type 99 but it is of type 1", 1},
      {"transaction map says free",
       [](Fixture& f) { f.change("TMAP", 1, [](std::string& m) { setCharAt(m, 3, 27); }); },
       "TMAP marks transaction 3 as free but it is of type 2", 1},
      {"chain reaches a free number",
       [](Fixture& f) {
         // The customer's chain was 1, 3. It now breaks off at 7, and transaction 3 is left on no
         // chain, which is the second line.
         f.change("TRANS", 1, [](std::string& t) { setUInt2(t, trans::next, 7); });
       },
       "The chain of Sales account C001 (ACCOUNT record 1) reaches transaction 7, which is not "
       "in use",
       2},
      {"chain loops",
       [](Fixture& f) {
         // The chain becomes 1, 3, 1. Both transactions have been reached by then, so neither is
         // reported as lying outside a chain.
         f.change("TRANS", 3, [](std::string& t) { setUInt2(t, trans::next, 1); });
       },
       "reaches transaction 1 a second time: the chain loops", 1},
      {"chain passes into another account",
       [](Fixture& f) {
         // Transaction 2 belongs to the bank. The customer's chain stops there, so transaction 3
         // is again on no chain and adds the second line.
         f.change("TRANS", 1, [](std::string& t) { setUInt2(t, trans::next, 2); });
       },
       "reaches transaction 2, which belongs to another account", 2},
      {"last transaction wrong",
       [](Fixture& f) {
         f.change("ACCOUNT", 1, [](std::string& a) { setUInt2(a, acct::lastTransaction, 1); });
       },
       "The chain of Sales account C001 (ACCOUNT record 1) ends at transaction 3 but the account "
       "names 1 as its last",
       1},
      {"transaction on no chain",
       [](Fixture& f) {
         // Written straight into the store instead of through storeNewTransaction, so that no
         // chain takes it in. The map and the counter are brought into step below, which leaves
         // the missing chain as the one thing wrong.
         std::string t = f.transaction(trans::kCashEntry, kLedger, 3, 10);
         f.write("TRANS", 6, t);
         f.change("TMAP", 1, [&](std::string& m) { setCharAt(m, 6, t[0]); });
         f.change("SYSTEM", 0, [](std::string& s) { setUInt2(s, sys::transactionsInUse, 6); });
       },
       "Transaction 6 (of Ledger account 1200 (ACCOUNT record 3)) is on no account's chain", 1},
      {"Book record unreadable",
       [](Fixture& f) {
         // Makes reads of this one Book record fail; the record itself is not altered.
         f.lib.store->injectFault({"LEDGER", 'R', kSales});
       },
       "The Sales Book record cannot be read", 1},
      {"Ledger out of balance",
       [](Fixture& f) {
         // The account still agrees with its own entries: 75 at the opening and the entry of -50
         // make 25, the year's figure. What remains is 25.00 in the Ledger with nothing against
         // it.
         f.change("ACCOUNT", 3, [](std::string& a) {
           setAmount(a, ledger::yearOpeningBalance, 75);
           setAmount(a, ledger::actualThisYear, 25);
         });
       },
       "The Ledger does not balance: its accounts and the pending postings add up to 25.00", 1},
      {"pending postings out of balance",
       [](Fixture& f) {
         // The first argument is the period, 0 for this one and 1 for the next; the second is the
         // Book, counted from 0. The 30 has no counterpart, so the Ledger is out by that amount.
         f.write("POST", post::recordOf(0, kSales - 1), postAmounts({30, 0, 0, 0}));
       },
       "The Ledger does not balance: its accounts and the pending postings add up to 30.00", 1},
      // A journal line stored and its other line not yet entered: the Ledger
      // is out by what SYSTEM keeps for the open journal.
      {"a journal left open",
       [](Fixture& f) {
         // One line of a journal on the bank, stored as the cash journal
         // stores it; its other line is still to come.
         std::string bank = f.read("ACCOUNT", 3);
         // The year's figure has to be raised by hand before the record is written, as storing the
         // transaction only extends the chain. Otherwise the bank would not agree with its
         // entries, and a second line would appear.
         setAmount(bank, ledger::actualThisYear, amountAt(bank, ledger::actualThisYear) + 25);
         storeNewTransaction(f.lib, f.transaction(trans::kJournal, kLedger, 3, 25), bank);
         f.write("ACCOUNT", 3, bank);
         ASSERT_TRUE(writeHeldTransactionMap(f.lib));
         // The 25 kept here equals what the Ledger is out by, so the check reports the open
         // journal, with the opposite amount still needed, and not an unbalanced Ledger.
         setAmount(f.lib.ctx.systemRecord, sys::journalImbalance, 25);
         ASSERT_TRUE(writeSystemRecord(f.lib));
       },
       "A journal is open: it needs -25.00 to balance", 1},
      {"an open journal the Ledger does not hold",
       [](Fixture& f) {
         // No journal line was stored, so the Ledger adds up to 0.00 while SYSTEM says 25. One
         // line reports the open journal, the other the disagreement.
         f.change("SYSTEM", 0, [](std::string& s) { setAmount(s, sys::journalImbalance, 25); });
       },
       "The Ledger does not balance: its accounts and the pending postings add up to 0.00, not to "
       "what the open journal leaves",
       2},
      {"debtors control off",
       [](Fixture& f) {
         // The bank serves as the debtors control and stands at 0. The customer's 30 is entered
         // both as brought forward and as a balance, so that the account agrees with its
         // transactions and only the comparison with the control is off: 0 - 30 = -30.
         f.change("LEDGER", kSales, [](std::string& b) { setUInt2(b, book::postingAccount1, 3); });
         f.change("ACCOUNT", 1, [](std::string& a) {
           setAmount(a, trader::broughtForward, 30);
           setAmount(a, trader::balance60, 30);
         });
       },
       "Ledger account 1200 (ACCOUNT record 3), the debtors control, stands at 0.00 with its "
       "pending postings; the Sales accounts add up to 30.00: a difference of -30.00",
       1},
      {"creditors control off by what is pending for next month",
       [](Fixture& f) {
         // The -40 waiting for next month belongs to the control account, while the suppliers add
         // up to nothing. The +40 in the Ledger's own POST record keeps the Ledger as a whole at
         // 0, so the control is the one thing reported.
         f.change("LEDGER", kPurchases,
                  [](std::string& b) { setUInt2(b, book::postingAccount1, 3); });
         f.write("POST", post::recordOf(1, kPurchases - 1), postAmounts({-40, 0, 0, 0}));
         f.write("POST", post::recordOf(0, kLedger - 1), postAmounts({40, 0, 0, 0}));
       },
       "Ledger account 1200 (ACCOUNT record 3), the creditors control, stands at -40.00 with its "
       "pending postings; the Purchases accounts add up to 0.00: a difference of -40.00",
       1},
      {"stock control off",
       [](Fixture& f) {
         // In the Inventory Book the control is posting account 4, and it is compared with the
         // products' values on hand: 0 - 12.50 = -12.50.
         f.change("LEDGER", kInventory,
                  [](std::string& b) { setUInt2(b, book::postingAccount4, 3); });
         f.change("ACCOUNT", 4, [](std::string& a) { setAmount(a, product::valueOnHand, 12.5); });
       },
       "Ledger account 1200 (ACCOUNT record 3), the stock control, stands at 0.00 with its pending "
       "postings; the products' values on hand add up to 12.50: a difference of -12.50",
       1},
      {"posting account that is no Ledger account",
       [](Fixture& f) {
         // ACCOUNT record 1 is the customer, an account that exists but belongs to the wrong Book.
         f.change("LEDGER", kSales, [](std::string& b) { setUInt2(b, book::postingAccount2, 1); });
       },
       "The Sales Book record names Sales account C001 (ACCOUNT record 1) as posting account 2, "
       "which is no Ledger account",
       1},
      {"a balance-sheet role on the profit and loss",
       [](Fixture& f) { f.post(kSales, 41, f.ledgerAccount(1, "4000", "SALES")); },
       "The Sales Book record names Ledger account 4000 (ACCOUNT record 7) as posting account 2 "
       "(Balance Sheet Sales VAT), which stands in Ledger section 1; it needs a balance-sheet "
       "account (section 4 on)",
       1},
      {"the retained earnings on the profit and loss",
       [](Fixture& f) { f.post(kLedger, 41, f.ledgerAccount(3, "7000", "SUNDRIES")); },
       "The Ledger Book record names Ledger account 7000 (ACCOUNT record 7) as posting account 2 "
       "(Profit Brought Forward), which stands in Ledger section 3; it needs a balance-sheet "
       "account (section 4 on)",
       1},
      {"a profit and loss role on the balance sheet", [](Fixture& f) { f.post(kInventory, 39, 3); },
       "The Inventory Book record names Ledger account 1200 (ACCOUNT record 3) as posting account "
       "1 (Inventory Sales), which stands in Ledger section 5; it needs a profit and loss account "
       "(sections 1-3)",
       1},
      {"a tax account in the equity",
       [](Fixture& f) { f.post(kSales, 41, f.ledgerAccount(4, "3000", "SHARE CAPITAL")); },
       "The Sales Book record names Ledger account 3000 (ACCOUNT record 7) as posting account 2 "
       "(Balance Sheet Sales VAT), which stands in Ledger section 4, the equity; it needs a "
       "balance-sheet account outside the equity",
       1},
      // US Books: the equity is their ninth section, and the tax on purchases
      // given the retained earnings, as the posting assignment once did.
      {"the tax on purchases on the retained earnings",
       [](Fixture& f) {
         // The country decides which section is the equity and how the roles are named, so it is
         // switched before the check runs. The accounts get records 7 and 8 in the order opened.
         f.lib.ctx.country = "US";
         long retained = f.ledgerAccount(9, "3900", "RETAINED EARNINGS");
         long tax = f.ledgerAccount(7, "2200", "SALES TAX");
         f.post(kLedger, 41, retained);
         f.post(kSales, 41, tax);
         // The Ledger and Sales records above name accounts that suit their roles. Only this third
         // assignment clashes, as it shares the account that the Ledger record gives to the
         // retained earnings.
         f.post(kPurchases, 41, retained);
       },
       "The Purchases Book record names Ledger account 3900 (ACCOUNT record 7) as posting account "
       "2 (Balance Sheet Sales Tax), which is the retained earnings account (the Ledger Book "
       "record's posting account 2); it needs a balance-sheet account of its own",
       1},
      {"update left in progress",
       [](Fixture& f) {
         f.change("SYSTEM", 0, [](std::string& s) { setFlag(s, sys::updateInProgress, true); });
       },
       "An update was left in progress", 1},
      // One wrong number is reported as such, and the check goes on over the
      // records that are there: the other faults are still found, and a page
      // line past the real last one is not "missing".
      {"transactions' highest record beyond the limit",
       [](Fixture& f) {
         f.setExtent("TRANS", 1000000000);
         // A second, ordinary fault: its report shows that the check still went through the real
         // transactions after rejecting the highest number.
         f.change("TMAP", 1, [](std::string& m) { setCharAt(m, 3, 27); });
       },
       "The highest record number of the TRANS section is 1000000000, beyond the limit of 52439",
       2},
      {"accounts' highest record beyond the limit",
       [](Fixture& f) { f.setExtent("ACCOUNT", 1000000000); },
       "The highest record number of the ACCOUNT section is 1000000000, beyond the limit of 52439",
       1},
      {"page lines' highest record beyond the limit",
       [](Fixture& f) { f.setExtent("PAGES", 26220); },
       "The highest record number of the PAGES section is 26220, beyond the limit of 26219", 1},
      {"map's highest record beyond the limit", [](Fixture& f) { f.setExtent("TMAP", 208); },
       "The highest record number of the TMAP section is 208, beyond the limit of 207", 1},
      {"analysis records beyond the limit", [](Fixture& f) { f.setExtent("ANALYSIS", 1000000000); },
       "The highest record number of the ANALYSIS section is 1000000000, beyond the limit of 180",
       1},
      {"transaction capacity beyond the limit",
       [](Fixture& f) {
         // The two raw characters read as 52440, one above the limit.
         f.change("SYSTEM", 0,
                  [](std::string& s) { setText(s, sys::transactionCapacity, "\xff\xff"); });
       },
       "SYSTEM's transaction capacity is 52440, beyond the limit of 52439", 1},
      {"account count below nothing",
       [](Fixture& f) {
         // The raw pair reads as -5980, which gives a count below 0 without writing a negative
         // number.
         f.change("SYSTEM", 0, [](std::string& s) { setText(s, sys::accountsInUse, "\x01\x01"); });
       },
       "SYSTEM's count of ACCOUNT records in use is -5980, below 0", 1},
      {"empty field schema",
       [](Fixture& f) { std::ofstream(f.sys.dir.path() / "SCHEMA.KEY", std::ios::trunc); },
       "SCHEMA.KEY holds no fields", 1},
      {"damaged field schema",
       [](Fixture& f) {
         // Two lines are damaged in different ways. The first is cut to 20 characters; the second
         // has 44, which is within the allowed length, so it is reported for its contents.
         writeSchema(f, {{12, "C R99999 Invoiced th"},
                         {43, "G R99999 Budget this Year.... AE- 069200 U 0"}});
       },
       "SCHEMA.KEY line 12: only 20 characters: a field takes 40 to 50", 2},
      {"help file missing",
       [](Fixture& f) { std::filesystem::remove(f.sys.dir.path() / "WYCSHJ.SOS"); },
       "WYCSHJ.SOS cannot be read", 1},
      {"help file empty",
       [](Fixture& f) {
         // Lines that hold nothing but blanks do not count as text, so this file is reported like
         // one of no length.
         std::ofstream(f.sys.dir.path() / "BOOK.SOS", std::ios::trunc) << "\n  \n";
       },
       "BOOK.SOS is empty", 1},
      {"help file that the box cannot show",
       [](Fixture& f) {
         std::ofstream out(f.sys.dir.path() / "INVOICE.SOS", std::ios::trunc);
         out << "TAB\tHERE\n" << std::string(45, '-') << "\n";
         for (int i = 3; i <= 14; ++i) out << "LINE " << i << "\n";
       },
       "INVOICE.SOS line 1: the character of code 9 in column 4 cannot be shown", 3},
      {"held map record beyond the map",
       [](Fixture& f) {
         f.change("SYSTEM", 0, [](std::string& s) { setSmall(s, sys::lowestFreeTmap, 228); });
       },
       "SYSTEM's held TMAP record is 228, beyond the limit of 207", 1},
      {"customer's receipt lost", [](Fixture& f) { f.lose(3); },
       "The transactions do not add up to the balance of Sales account C001 A CUSTOMER: balance "
       "0.00, its transactions 120.00",
       1},
      {"customer's balance changed",
       [](Fixture& f) {
         f.change("ACCOUNT", 1, [](std::string& a) { setAmount(a, trader::balance30, 15); });
       },
       "The transactions do not add up to the balance of Sales account C001 A CUSTOMER: balance "
       "15.00, its transactions 0.00",
       1},
      {"supplier's payment lost", [](Fixture& f) { f.lose(5); },
       "The transactions do not add up to the balance of Purchases account S001 A SUPPLIER: "
       "balance 0.00, its transactions -80.00",
       1},
      {"supplier's next period changed",
       [](Fixture& f) {
         // What is waiting for the next period is part of the balance, so -25 there is compared
         // with transactions that add up to 0.
         f.change("ACCOUNT", 5,
                  [](std::string& a) { setAmount(a, trader::purchasesNextPeriod, -25); });
       },
       "The transactions do not add up to the balance of Purchases account S001 A SUPPLIER: "
       "balance -25.00, its transactions 0.00",
       1},
      {"Ledger account's only entry lost", [](Fixture& f) { f.lose(2); },
       "The transactions do not add up to the balance of Ledger account 1200 BANK: balance 0.00, "
       "its transactions 50.00",
       1},
      {"Ledger account's next month changed, and with it the Ledger",
       [](Fixture& f) {
         // The figure counts in the account's balance and in the Ledger's total alike, so one
         // changed amount gives two lines.
         f.change("ACCOUNT", 3, [](std::string& a) { setAmount(a, ledger::actualNextMonth, 20); });
       },
       "The transactions do not add up to the balance of Ledger account 1200 BANK: balance "
       "20.00, its transactions 0.00",
       2},
      {"product's chain holds an invoice",
       [](Fixture& f) {
         // The chain, map and counter are all kept in step by the normal procedure. The kind of
         // the transaction is the one thing that does not suit a product.
         std::string product = f.read("ACCOUNT", 4);
         storeNewTransaction(f.lib, f.transaction(trans::kOpenItem, kInventory, 4, 10), product);
         f.write("ACCOUNT", 4, product);
         ASSERT_TRUE(writeHeldTransactionMap(f.lib));
         ASSERT_TRUE(writeSystemRecord(f.lib));
       },
       "Transaction 6 on the chain of Inventory account P001 (ACCOUNT record 4) is of kind 4, "
       "which Inventory accounts do not hold",
       1},
  };
  for (const Fault& fault : faults) {
    // New Books for each case, so that no fault is left over for the next one.
    Fixture f;
    fault.breakIt(f);
    ASSERT_EQ(f.lib.store->commit(), StoreStatus::Okay);
    std::string out;
    EXPECT_EQ(check(f.lib, out), 1) << fault.name << "\n" << out;
    EXPECT_NE(out.find(fault.expected), std::string::npos) << fault.name << "\n" << out;
    // One line for each fault and one for the summary at the end.
    EXPECT_EQ(lineCount(out), fault.faults + 1) << fault.name << "\n" << out;
    std::string summary =
        std::to_string(fault.faults) +
        (fault.faults == 1 ? " inconsistency found\n" : " inconsistencies found\n");
    // The smaller of the two lengths is subtracted: with a report shorter than the summary the
    // position would otherwise wrap round to a huge number, and substr would throw instead of
    // letting the comparison fail.
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), summary.size())), summary) << fault.name;
  }
}

// The balances that double entry compares: a Ledger account's year and next
// month, a customer's age buckets and next period, and the posting totals
// waiting in the POST records for either period - the control account's own
// and those with no account yet, which still count towards the Ledger.
TEST(Check, PendingPostingsAndNextPeriodsCountTowardsTheBalances) {
  Fixture f;
  // Makes the bank the debtors control, so that three comparisons run at once: the account with
  // its entries, the Ledger with zero, and the control with the customers.
  f.change("LEDGER", kSales, [](std::string& b) { setUInt2(b, book::postingAccount1, 3); });
  // Brought into the period as much as they hold, so that their transactions
  // still add up.
  f.change("ACCOUNT", 1, [](std::string& a) {
    // The two transactions cancel out, so 120 brought forward is all there is, and 60 + 40 + 20
    // below make the same 120.
    setAmount(a, trader::broughtForward, 120);
    setAmount(a, trader::balanceCurrent, 60);
    setAmount(a, trader::balance90, 40);
    setAmount(a, trader::salesNextPeriod, 20);
  });
  f.change("ACCOUNT", 3, [](std::string& a) {
    // The bank's entries give 120 - 50 = 70, and its balance is 50 for the year plus 20 for next
    // month. The month's 10 is already within the 50; adding it again would give 80.
    setAmount(a, ledger::yearOpeningBalance, 120);
    setAmount(a, ledger::actualThisYear, 50);
    setAmount(a, ledger::actualThisMonth, 10);  // part of the year
    setAmount(a, ledger::actualNextMonth, 20);
  });
  // The pending amounts come to 30 - 120 + 20 = -70 over both periods, which cancels the bank's
  // 70. The control counts the first kind alone: 70 + 30 + 20 = 120, the customer's balance.
  f.write("POST", post::recordOf(0, kSales - 1), postAmounts({30, -120, 0, 0}));
  f.write("POST", post::recordOf(1, kSales - 1), postAmounts({20, 0, 0, 0}));
  ASSERT_EQ(f.lib.store->commit(), StoreStatus::Okay);
  std::string out;
  EXPECT_EQ(check(f.lib, out), 0) << out;
}

// What the transactions of a chain add to its account's balance: a receipt
// its money and its discount, an invoice the transaction log has taken in
// (type 104) its amount, and nothing the remainder of a receipt (also type
// 104, "PREV") nor a voided record ("QQQQQQQ") - the receipt holds the
// remainder already, the voided record is no transaction.
TEST(Check, ARemainderAndAVoidedRecordAddNothingToTheBalance) {
  Fixture f;
  std::string customer = f.read("ACCOUNT", 1);
  std::string remainder = f.transaction(trans::kRemainderType, kSales, 1, -30);
  // This text is what tells a remainder from an invoice that the log has taken in: the record made
  // next has the same type and lacks it.
  setText(remainder, Field{30, 4}, "PREV");
  std::string logged = f.transaction(trans::kRemainderType, kSales, 1, 40);
  std::string voided = f.transaction(trans::kOpenItem, kSales, 1, 999);
  // An amount of 999 would show at once in the balance if the voided record were counted.
  setText(voided, Field{7, 7}, "QQQQQQQ");
  // Each call extends the chain in the same customer record, so that record is written once, after
  // the loop.
  for (const std::string& t : {f.settlement(kSales, 1, -147, -3), remainder, logged, voided})
    ASSERT_EQ(storeNewTransaction(f.lib, t, customer).result, TransStore::Stored);
  // The receipt gives -147 - 3 = -150 and the logged invoice 40, so -110. The -30 and the 999 are
  // left out. The earlier invoice and receipt cancel out.
  setAmount(customer, trader::balanceCurrent, -150 + 40);
  f.write("ACCOUNT", 1, customer);
  ASSERT_TRUE(writeHeldTransactionMap(f.lib));
  ASSERT_TRUE(writeSystemRecord(f.lib));
  ASSERT_EQ(f.lib.store->commit(), StoreStatus::Okay);
  std::string out;
  EXPECT_EQ(check(f.lib, out), 0) << out;
}

// Demo Books of any date pass, double entry included.
TEST(Check, DemoBooksOfAnyDateBalance) {
  // Covers the end of a month, a leap day and the last month of a year, where date arithmetic is
  // most likely to go astray.
  for (CalendarDate d : {CalendarDate{2026, 1, 31}, CalendarDate{2027, 3, 1},
                         CalendarDate{2028, 2, 29}, CalendarDate{2026, 12, 15}}) {
    SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                 std::to_string(d.day));
    test::TempDir dir;
    createDemo(dir.str(), d);
    test::Headless h(dir.str());
    h.openStore(false);
    std::ostringstream out;
    EXPECT_EQ(checkBooks(h.lib, out), 0) << out.str();
  }
}

// Every record of the sections the check reads.
std::string everything(Store& store) {
  // Puts the sections into one string to compare before and after. The status goes in beside the
  // data, so a record that cannot be read differs from an empty one. Records count from 0, because
  // SYSTEM is record 0.
  std::string all;
  for (const char* s : {"SYSTEM", "LEDGER", "ACCOUNT", "AMAP", "PAGES", "TRANS", "TMAP"})
    for (long r = 0; r <= store.lastRecord(s); ++r) {
      ReadResult rr = store.read(s, r);
      all += std::string(s) + std::to_string(r) + statusWord(rr.status) + rr.data + "\n";
    }
  return all;
}

TEST(Check, ChangesNothingAndKeepsToTheLock) {
  Fixture f;
  // Two faults that the check could be tempted to repair, a looping chain and a wrong map mark;
  // the Books have to be the same afterwards.
  f.change("TRANS", 3, [](std::string& t) { setUInt2(t, trans::next, 1); });
  f.change("AMAP", 1, [](std::string& m) { setCharAt(m, 4, 27); });
  ASSERT_EQ(f.lib.store->commit(), StoreStatus::Okay);
  std::string before = everything(*f.lib.store);
  std::string out;
  EXPECT_EQ(check(f.lib, out), 1);
  EXPECT_EQ(everything(*f.lib.store), before);

  // While the Books are open elsewhere the check does not open them.
  std::ostringstream o, e;
  // The Fixture still holds the store open here. Status 2 means that the check could not be made,
  // unlike 1 for faults found, and the message goes to the error stream alone.
  EXPECT_EQ(checkBooksIn(f.sys.dir.str(), o, e), 2);
  EXPECT_EQ(o.str(), "");
  EXPECT_NE(e.str(), "");
  // Closing the store releases the lock, and the same call now gets through and finds the faults.
  f.lib.store.reset();
  EXPECT_EQ(checkBooksIn(f.sys.dir.str(), o, e), 1) << o.str();
}

TEST(Check, TheCommandAnswersWithItsExitStatus) {
  test::TempDir dir;
  test::makeBooks(dir.str());
  // Runs the program itself, so the exit status and the output are those a user would get.
  auto run = [&](const std::string& args) {
    const test::CommandResult r = test::runCommand(std::string(KEDA_BINARY) + " " + args);
    return std::pair{r.status, r.out};
  };
  auto [ok, okOut] = run("check " + dir.str());
  EXPECT_EQ(ok, 0) << okOut;
  EXPECT_EQ(okOut, "Books are consistent: 0 accounts, 0 transactions\n");
  {
    // The block closes the store at its end; while it was open the command below would be locked
    // out.
    auto store = Store::open(dir.str(), false);
    std::string s = store->read("SYSTEM", 0).data;
    setUInt2(s, sys::accountsInUse, 3);
    ASSERT_EQ(store->write("SYSTEM", 0, s), StoreStatus::Okay);
    ASSERT_EQ(store->commit(), StoreStatus::Okay);
  }
  auto [bad, badOut] = run("check " + dir.str());
  EXPECT_EQ(bad, 1) << badOut;
  EXPECT_NE(badOut.find("SYSTEM counts 3 ACCOUNT records in use; 0 are in use"), std::string::npos);
  // Without a directory there is nothing to check, so the answer is 2, not 1.
  EXPECT_EQ(run("check").first, 2);

  // Without their settings the country of the Books is not known: the rest is
  // checked, and the check says what it could not do.
  {
    test::TempDir unset;
    test::makeBooks(unset.str());
    std::filesystem::remove(unset.path() / "SETTINGS.INI");
    auto [status, out] = run("check " + unset.str());
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(out, "Cannot read " + unset.str() +
                       "SETTINGS.INI: the Ledger sections of the posting accounts are not "
                       "checked\n1 inconsistency found\n");
  }

  // A BOOKS.DB that is not a set of Books is named as such and left as it was.
  for (const char* text : {"", "not a database\n"}) {
    test::TempDir other;
    std::filesystem::path db = other.path() / "BOOKS.DB";
    std::ofstream(db, std::ios::binary) << text;
    // Status 2 again: a file that is not a set of Books counts as one that cannot be checked, not
    // as damaged Books.
    auto [status, out] = run("check " + other.str());
    EXPECT_EQ(status, 2) << out;
    EXPECT_EQ(out, "keda: No Books in " + other.path().string() +
                       ": its BOOKS.DB is not a set of Books\n");
    std::ifstream f(db, std::ios::binary);
    // Compared byte for byte, because opening an empty file as a database could turn it into a new
    // one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), text);
    // SQLite keeps its write-ahead log in a file of this name, so its presence would mean that the
    // file had been opened as a database and changed to that mode.
    EXPECT_FALSE(std::filesystem::exists(db.string() + "-wal"));
  }
}

// The command and the system itself on Books with one number beyond what
// its section can hold: the check reports it and ends, the system refuses to
// start and says why. Each runs under a time limit, so that a run that would
// go on for ever (or until memory runs out) fails rather than blocks.
TEST(Check, ADamagedHighestRecordEndsTheCheckAndStopsTheStartInTime) {
  struct Case {
    const char* section;
    long last;
    const char* limit;
  } const cases[] = {
      {"TRANS", 1000000000, "52439"},
      {"PAGES", 1000000000, "26219"},
      {"ANALYSIS", 1000000000, "180"},
  };
  auto run = [](const std::string& args) {
    // When the time runs out, timeout ends the program and exits with 124, which is neither the 1
    // nor the 2 expected below.
    const test::CommandResult r =
        test::runCommand("timeout 60 " + std::string(KEDA_BINARY) + " " + args);
    return std::pair{r.status, r.out};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    test::TempDir dir;
    createDemo(dir.str(), {2026, 6, 15});
    test::setSectionExtent(dir.path(), c.section, c.last);
    // The part that both messages share; the check begins its line with "The", the system puts it
    // after "the" in a longer sentence.
    const std::string problem = std::string("highest record number of the ") + c.section +
                                " section is " + std::to_string(c.last) + ", beyond the limit of " +
                                c.limit;

    auto [checked, report] = run("check " + dir.str());
    EXPECT_EQ(checked, 1) << report;
    EXPECT_EQ(report, "The " + problem + "\n1 inconsistency found\n");

    // Keys for a start that gets through by mistake: it would log in and leave again. The damaged
    // Books have to stop the system before that.
    std::ofstream(dir.path() / "keys") << "\"SUP\" Enter Esc\n";
    auto [started, said] =
        run("--data " + dir.str() + " --today 15062026 --keys " + dir.str() + "keys");
    EXPECT_EQ(started, 2) << said;
    EXPECT_EQ(said,
              "keda: The Books are damaged: the " + problem + ". keda check lists what is wrong\n");
  }
}

// The files beside the store, checked by the command: each fault on a line
// of its own, naming the file and the line.
TEST(Check, TheCommandNamesEachFaultOfTheSchemaAndHelpFiles) {
  test::TempDir dir;
  test::makeBooks(dir.str());
  // These 24 characters are the whole schema. The line is too short, yet its C still counts as an
  // item for its Book, so fields are reported missing for the other four Books only.
  std::ofstream(dir.path() / "SCHEMA.KEY", std::ios::trunc) << "C R99999 Current Balance\n";
  // PRESS F1 takes eight columns, so the character of code 7 stands in column 9.
  std::ofstream(dir.path() / "BOOK.SOS", std::ios::trunc) << "PRESS F1\x07\n";
  const test::CommandResult checked =
      test::runCommand("timeout 60 " + std::string(KEDA_BINARY) + " check " + dir.str());
  const std::string& out = checked.out;
  EXPECT_EQ(checked.status, 1) << out;
  EXPECT_EQ(out,
            "SCHEMA.KEY line 1: only 24 characters: a field takes 40 to 50\n"
            "SCHEMA.KEY has no fields for the Sales Book (no item begins with D)\n"
            "SCHEMA.KEY has no fields for the Ledger Book (no item begins with G)\n"
            "SCHEMA.KEY has no fields for the Inventory Book (no item begins with I)\n"
            "SCHEMA.KEY has no fields for the Job Cards Book (no item begins with J)\n"
            "BOOK.SOS line 1: the character of code 7 in column 9 cannot be shown\n"
            "6 inconsistencies found\n");
}

// New Books of every country, and the demo, pass the check; the loader then
// starts on them, takes the Supervisor's password and starts the main program
// with the editor's layout and templates in the context.
TEST(Check, NewAndDemoBooksPassAndTheLoaderStartsOnThem) {
  for (const char* kind : {"AUST", "NZ", "UK", "US", "demo"}) {
    SCOPED_TRACE(kind);
    test::TempDir dir;
    if (std::string(kind) == "demo") {
      createDemo(dir.str(), {2026, 6, 15});
    } else {
      NewBooksOptions o;
      o.country = kind;
      o.title = "NEW BOOKS";
      o.operatorPassword = "OPR";
      // The same password as in the keys given to the loader further down.
      o.supervisorPassword = "SUP";
      o.today = {2026, 6, 15};
      createBooks(dir.str(), o);
    }
    test::Headless h(dir.str());
    h.openStore(false);
    std::ostringstream out;
    EXPECT_EQ(checkBooks(h.lib, out), 0) << out.str();

    // The settings are read into the context before the loader runs; the country checked next
    // comes from them. The demo is a set of UK Books.
    applySettings(readSettings(dir.str()), h.ctx);
    EXPECT_EQ(h.ctx.country, std::string(kind) == "demo" ? "UK" : kind);
    registerAllPrograms(h.lib.programs);
    int mainRuns = 0;
    h.lib.programs.add("KEDAMAIN", [&](ChainContext& ctx, Library&) {
      ++mainRuns;
      EXPECT_EQ(ctx.supervisorMode, kTrue);
      EXPECT_FALSE(ctx.editorLayout.empty());
      // The first character of each template is its Book's number, so this also shows that the
      // templates stand in the order of the Books.
      for (int b = 1; b <= 5; ++b)
        EXPECT_EQ(decodeSmall(ctx.accountTemplates[static_cast<size_t>(b - 1)]), b);
      // Hands control back to the loader. The keys hold a single login, so the run has to end with
      // status 0 without starting the main program a second time.
      return std::string("KEDALOAD");
    });
    h.setKeys("\"SUP\" Enter");
    EXPECT_EQ(runPrograms(h.lib, "KEDALOAD"), 0);
    EXPECT_EQ(mainRuns, 1);
  }
}

}  // namespace
}  // namespace keda
