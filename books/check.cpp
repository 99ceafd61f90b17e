// The integrity check: a read-only walk over SYSTEM, the Book records, ACCOUNT,
// AMAP, the page lines, TRANS, TMAP and POST.
#include "books/check.h"

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "books/settings.h"
#include "frame/base/money.h"
#include "frame/base/text.h"
#include "frame/helpfile.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/account.h"
#include "frame/records/amap.h"
#include "frame/records/balances.h"
#include "frame/records/book.h"
#include "frame/records/chainrepair.h"
#include "frame/records/journal.h"
#include "frame/records/limits.h"
#include "frame/records/pageline.h"
#include "frame/records/post.h"
#include "frame/records/postingroles.h"
#include "frame/records/postings.h"
#include "frame/records/schemafile.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"

namespace keda {

namespace {

// Indexed by Book number, 1 to 5. Code that takes the number from a record must check the range
// first, as readAccounts does.
const char* const kBookWords[] = {"", "Purchases", "Sales", "Ledger", "Inventory", "Job Cards"};

// What an ACCOUNT record is used for. The order matters: checkAccountMap turns the value into an
// index of its table of words.
enum class Use { Free, First, Second };

// One account as readAccounts found it, with a copy of its record, so that later checks need not
// read the store again. The place is filled in by checkPageLines, the last two fields by
// checkChains.
struct Account {
  int book = 0;
  std::string number;
  std::string rec;
  long pageLine = 0;  // the page line that names it, 0 = none
  int section = 0;    // the section of that page line
  bool chainWhole = false;
  double reached = 0;  // its opening carried through its chain
};

// Holds what one check has read and the number of faults. The methods build on each other:
// readAccounts fills accounts and use, checkPageLines adds each account's section,
// readTransactions fills trans, and checkChains works out the balances that checkBalances
// compares. Called out of order, a method would find empty tables and report faults that are not
// there. One Checker serves one run, as nothing is set back.
struct Checker {
  Checker(Store& s, std::ostream& o, const ChainContext& c) : store(s), out(o), ctx(c) {}
  Store& store;
  std::ostream& out;
  const ChainContext& ctx;  // the country and the tax name, from the settings
  int faults = 0;
  std::string system;
  std::vector<Use> use{Use::Free};  // by ACCOUNT record number
  std::map<long, Account> accounts;
  std::vector<std::string> trans{""};  // by number; "" = free
  long transInUse = 0;
  // std::less<> lets lastUsable look up a string_view without making a string of it.
  std::map<std::string, long, std::less<>> lastOf;  // the extents held to their limits
  std::set<std::string> damagedCounters;            // SYSTEM numbers reported as such

  // Writes the line at once, so the report follows the order of the checks. The count decides the
  // result of runCheck.
  void fault(const std::string& line) {
    out << line << "\n";
    ++faults;
  }

  // Falls back to the bare record number when the record holds no known account, so it can be used
  // in messages about wrong pointers too.
  std::string name(long r) const {
    auto it = accounts.find(r);
    if (it == accounts.end()) return "ACCOUNT record " + std::to_string(r);
    return std::string(kBookWords[it->second.book]) + " account " + trimRight(it->second.number) +
           " (ACCOUNT record " + std::to_string(r) + ")";
  }

  // A section's highest record number beyond what the section can hold is
  // reported; the check goes on with the records really there.
  void checkExtents() {
    for (std::string_view section : limits::kStoreSections) {
      SectionExtent e = sectionExtent(store, section);
      if (std::string problem = e.problem(); !problem.empty()) fault(problem);
      lastOf[std::string(section)] = e.usable;
    }
  }

  // A section that checkExtents did not go through gives 0, and the loops over its records then do
  // nothing.
  long lastUsable(std::string_view section) const {
    auto it = lastOf.find(section);
    return it == lastOf.end() ? 0 : it->second;
  }

  void checkSystem() {
    for (const std::string& problem : systemRecordProblems(system)) {
      fault(problem);
      // Keeps the words before " is " as the name of the damaged number. The texts given to
      // damaged() must match those words exactly, or a number already reported would be compared
      // and reported again.
      damagedCounters.insert(problem.substr(0, problem.find(" is ")));
    }
    if (flagAt(system, sys::updateInProgress))
      fault("An update was left in progress: a program stopped while storing (SYSTEM 35 is set)");
  }

  bool damaged(const char* what) const { return damagedCounters.count(what) > 0; }

  // Goes upwards through the records, so that an account of two records has claimed the one after
  // it before the loop gets there. Records with a fault in their form are left out of accounts,
  // and the later checks treat them as no account.
  void readAccounts() {
    long last = lastUsable("ACCOUNT");
    long capacity = static_cast<long>(uint2At(system, sys::accountCapacity));
    // Indexes 0 to last + 1: an account of two records that starts at the last record still needs
    // a place to mark its second half.
    use.assign(static_cast<size_t>(last + 2), Use::Free);
    for (long r = 1; r <= last; ++r) {
      ReadResult rr = store.read("ACCOUNT", r);
      if (rr.status == StoreStatus::Error) {
        fault("ACCOUNT record " + std::to_string(r) + " cannot be read");
        continue;
      }
      if (rr.status != StoreStatus::Okay || rr.data.substr(0, 5) == "EMPTY") continue;
      const std::string& d = rr.data;
      int b = d.empty() ? 0 : decodeSmall(d);
      if (d.size() < static_cast<size_t>(acct::kRecordLength) || b < 1 || b > 5) {
        fault("ACCOUNT record " + std::to_string(r) + " is neither free nor an account");
        continue;
      }
      // A second half should read as free, since the first record holds the whole text of the
      // account. Text that is no account was reported by the test above; a complete account in
      // this place is reported here.
      if (use[static_cast<size_t>(r)] == Use::Second) {
        fault("ACCOUNT record " + std::to_string(r) + " holds an account inside " + name(r - 1));
        continue;
      }
      int n = acct::recordsFor(b);
      if (n == 2 && d.size() < static_cast<size_t>(acct::kTraderLength)) {
        fault("ACCOUNT record " + std::to_string(r) + " holds only half a " + kBookWords[b] +
              " account");
        continue;
      }
      // The account's last record counts. With a capacity of 100, an account of two records at 100
      // reaches 101 and is reported. It is still taken into accounts, so that its other checks are
      // made.
      if (r + n - 1 > capacity && !damaged("SYSTEM's account capacity"))
        fault("ACCOUNT record " + std::to_string(r + n - 1) + " lies beyond the capacity of " +
              std::to_string(capacity));
      use[static_cast<size_t>(r)] = Use::First;
      if (n == 2) use[static_cast<size_t>(r + 1)] = Use::Second;
      accounts[r] = Account{b, textAt(d, acct::number), d, 0, false, 0};
    }
  }

  void checkAccountMap() {
    long lastMap = lastUsable("AMAP");
    // Rounds up to whole map records. If last + 1 equals the number of marks in one map record,
    // one is needed; with one account record more, two are.
    long needed = static_cast<long>(use.size() - 1 + amap::kRecordLength - 1) / amap::kRecordLength;
    static const char* const words[] = {"free", "the first record of an account",
                                        "the second record of an account"};
    // Goes to the larger of the two numbers. Map records beyond the accounts must then show free
    // marks, and a missing map record is compared as if it marked everything free, so each account
    // it should show is reported.
    for (int k = 1; k <= std::max(lastMap, needed); ++k) {
      ReadResult rr = store.read("AMAP", k);
      std::string map = rr.status == StoreStatus::Okay ? rr.data : amap::allFree();
      if (rr.status == StoreStatus::Error)
        fault("AMAP record " + std::to_string(k) + " cannot be read");
      // A short map record is filled up with free marks and a long one cut, so the loop below can
      // read each position.
      map.resize(amap::kRecordLength, amap::kFree);
      for (int j = 1; j <= amap::kRecordLength; ++j) {
        long r = amap::accountAt(k, j);
        Use u = r < static_cast<long>(use.size()) ? use[static_cast<size_t>(r)] : Use::Free;
        char want = u == Use::Free ? amap::kFree : u == Use::First ? amap::kFirst : amap::kSecond;
        char have = map[static_cast<size_t>(j - 1)];
        if (have == want) continue;
        std::string said = have == amap::kFree     ? words[0]
                           : have == amap::kFirst  ? words[1]
                           : have == amap::kSecond ? words[2]
                                                   : "";
        fault("AMAP marks ACCOUNT record " + std::to_string(r) +
              (said.empty()
                   ? " with the unknown mark " + std::to_string(static_cast<unsigned char>(have))
                   : " as " + said) +
              " but it is " + words[static_cast<int>(u)]);
      }
    }
  }

  void checkPageLines() {
    long last = lastUsable(kPageSection);
    std::string previous;
    std::string heldKey;  // the place of the last line that holds an account
    for (long r = 1; r <= last; ++r) {
      std::string where = "Page line " + std::to_string(r);
      ReadResult rr = store.read(kPageSection, r);
      if (rr.status != StoreStatus::Okay) {
        fault(where + (rr.status == StoreStatus::Error ? " cannot be read" : " is missing"));
        continue;
      }
      const std::string& line = rr.data;
      // The first line that ends the scan ends this check as well. An account named only by a
      // later record is therefore reported as being on no page line.
      if (pageline::endsScan(line)) break;
      if (line.size() < static_cast<size_t>(pageline::kMinLength)) {
        fault(where + " is shorter than " + std::to_string(pageline::kMinLength) + " characters");
        continue;
      }
      int b = smallAt(line, pageline::book), s = smallAt(line, pageline::section);
      int p = smallAt(line, pageline::page), l = smallAt(line, pageline::line);
      if (!limits::validPlace(b, s, p, l)) {
        fault(where + " has no valid place (Book, section, page, line)");
        continue;
      }
      // An emptied line keeps its place, so a new account may stand on the same
      // place beside it; two accounts on one place may not.
      std::string key = textAt(line, pageline::key);
      const bool held = !pageline::isEmptyLine(line);
      // The order is checked against the line just before, empty or not, but the same place only
      // against the last line with an account. An emptied line and then an account on one place
      // pass; two accounts on one place are reported even with an emptied line between them.
      if (!previous.empty() && key < previous)
        fault(where + " is out of order: its place comes before the line before it");
      else if (held && key == heldKey)
        fault(where + " has the same place as another account's line");
      previous = key;
      if (!held) continue;
      heldKey = key;
      checkLineAccount(r, line, b, s, acct::positionCodeOf(s, p, l));
    }
    // Must wait until the scan is over, since the page line of an account may stand anywhere in
    // the section.
    for (const auto& [r, a] : accounts)
      if (a.pageLine == 0) fault(name(r) + " is on no page line");
  }

  // Ties one page line to the account it points at. The first line to name an account claims it; a
  // second one is reported and compared no further, so pageLine and section stay those of the
  // first.
  void checkLineAccount(long r, const std::string& line, int b, int section, int code) {
    std::string where = "Page line " + std::to_string(r) + " (" + kBookWords[b] + " " +
                        trimRight(textAt(line, pageline::number)) + ")";
    long a = static_cast<long>(uint2At(line, pageline::account));
    auto it = accounts.find(a);
    if (it == accounts.end()) {
      fault(where + " points at ACCOUNT record " + std::to_string(a) + ", which holds no account");
      return;
    }
    Account& acc = it->second;
    if (acc.pageLine != 0) {
      fault(where + " names " + name(a) + ", as page line " + std::to_string(acc.pageLine) +
            " does");
      return;
    }
    acc.pageLine = r;
    acc.section = section;
    // A wrong Book does not end the comparison: position code, number and title are still checked,
    // so one line can give several reports.
    if (acc.book != b) fault(where + " names " + name(a) + " of another Book");
    int stored = static_cast<int>(uint2At(acc.rec, acct::positionCode));
    if (stored != code)
      fault(name(a) + " has position code " + std::to_string(stored) + " but its page line " +
            std::to_string(r) + " stands at " + std::to_string(code));
    // Number and title are kept both on the page line and in the account, and the whole fields are
    // compared, padding included.
    if (textAt(line, pageline::number) != acc.number ||
        textAt(line, pageline::title) != textAt(acc.rec, acct::title))
      fault(where + " shows another number or title than " + name(a));
  }

  // Counts afresh from what was read and compares with the stored numbers. The two kinds of count
  // differ: an account that takes two records is one in its Book record's count but two in
  // SYSTEM's.
  void checkCounters(const std::vector<std::string>& bookRecords) {
    int perBook[6] = {0, 0, 0, 0, 0, 0};
    long records = 0;
    for (const auto& [r, a] : accounts) {
      ++perBook[a.book];
      records += acct::recordsFor(a.book);
    }
    for (int b = 1; b <= 5; ++b) {
      if (bookRecords[static_cast<size_t>(b)].empty()) continue;  // reported as unreadable
      int stored = int2At(bookRecords[static_cast<size_t>(b)], book::accountCount);
      if (stored != perBook[b])
        fault(std::string("The ") + kBookWords[b] + " Book record counts " +
              std::to_string(stored) + " accounts; the Book holds " + std::to_string(perBook[b]));
    }
    long storedRecords = static_cast<long>(uint2At(system, sys::accountsInUse));
    if (storedRecords != records && !damaged("SYSTEM's count of ACCOUNT records in use"))
      fault("SYSTEM counts " + std::to_string(storedRecords) + " ACCOUNT records in use; " +
            std::to_string(records) + " are in use");
    long storedTrans = static_cast<long>(uint2At(system, sys::transactionsInUse));
    if (storedTrans != transInUse && !damaged("SYSTEM's count of transactions in use"))
      fault("SYSTEM counts " + std::to_string(storedTrans) + " transactions in use; " +
            std::to_string(transInUse) + " are in use");
  }

  // Double entry: the Ledger's balances and the posting totals still waiting
  // in the POST records add up to nothing (or to what an open journal leaves,
  // and the open journal is reported), and each control account (with the
  // totals waiting for it) stands at the sum of the Book it controls.
  void checkDoubleEntry(const std::vector<std::string>& bookRecords) {
    // The last index is the column of a Book: column c belongs to Book c + 1. A POST record that
    // is not there leaves its totals at zero.
    double pending[post::kKinds][2][post::kColumns] = {};
    double allPending = 0;
    for (int p = 0; p < 2; ++p)
      for (int c = 0; c < post::kColumns; ++c) {
        const int r = post::recordOf(p, c);
        ReadResult rr = store.read("POST", r);
        if (rr.status == StoreStatus::Error)
          fault("POST record " + std::to_string(r) + " cannot be read");
        if (rr.status != StoreStatus::Okay) continue;
        for (int k = 0; k < post::kKinds; ++k) {
          pending[k][p][c] = amountAt(rr.data, post::kindAmount(k));
          allPending += pending[k][p][c];
        }
      }
    // The pending totals that will be posted to Ledger account r.
    auto pendingFor = [&](long r) {
      // Goes through all slots, because more than one kind or Book may post to the same Ledger
      // account, and each adds its share.
      double sum = 0;
      for (int c = 0; c < post::kColumns; ++c) {
        const std::string& br = bookRecords[static_cast<size_t>(c + 1)];
        if (br.empty()) continue;
        for (int k = 0; k < post::kKinds; ++k)
          if (static_cast<long>(postingAccountFor(bookRecords, k, c)) == r)
            sum += pending[k][0][c] + pending[k][1][c];
      }
      return sum;
    };

    double ledgerTotal = 0;
    for (const auto& [r, a] : accounts)
      if (a.book == kLedger) ledgerTotal += balances::held(kLedger, a.rec);
    // A journal half entered leaves the Ledger out of balance by what its
    // lines leave, which SYSTEM holds: that is an open journal, and the Ledger
    // must be out by that much and no more.
    const double open = storedJournalImbalance(system);
    const bool journalOpen = journalOutOfBalance(open);
    // The sign is turned round: a journal that leaves the Ledger at 50.00 needs -50.00 to balance.
    if (journalOpen) fault("A journal is open: it needs " + money(-open) + " to balance");
    const double off = ledgerTotal + allPending;
    // Amounts are doubles, so a difference below a cent counts as none. With an open journal of
    // 25.00, accounts and pending postings that add up to 25.00 pass, while a total of 0.00 is
    // reported.
    if (std::fabs(off - open) >= kCent)
      fault("The Ledger does not balance: its accounts and the pending postings add up to " +
            money(off) + (journalOpen ? ", not to what the open journal leaves" : ""));

    for (int c = 0; c < post::kColumns; ++c) {
      const std::string& br = bookRecords[static_cast<size_t>(c + 1)];
      // A slot holding 0 names no account and passes. An empty Book record was reported when it
      // was read and has no slots to look at.
      for (int k = 0; br.size() > 0 && k < post::kKinds; ++k) {
        long r = static_cast<long>(uint2At(br, postingSlotOfKind(k)));
        auto it = accounts.find(r);
        if (r != 0 && (it == accounts.end() || it->second.book != kLedger))
          fault(std::string("The ") + kBookWords[c + 1] + " Book record names " + name(r) +
                " as posting account " + std::to_string(k + 1) + ", which is no Ledger account");
      }
    }

    struct Control {
      int bookNo;  // whose record names the control account
      int kind;    // in which slot
      int controlled;
      const char* role;
      const char* books;
    };
    const Control controls[] = {
        {kSales, 0, kSales, "the debtors control", "the Sales accounts"},
        {kPurchases, 0, kPurchases, "the creditors control", "the Purchases accounts"},
        {kInventory, 3, kInventory, "the stock control", "the products' values on hand"},
    };
    for (const Control& ctl : controls) {
      const std::string& br = bookRecords[static_cast<size_t>(ctl.bookNo)];
      if (br.empty()) continue;
      long r = static_cast<long>(uint2At(br, postingSlotOfKind(ctl.kind)));
      auto it = accounts.find(r);
      // Without a Ledger account in the slot there is no balance to compare, and a wrong account
      // there was reported by the loop above.
      if (it == accounts.end() || it->second.book != kLedger) continue;
      // The postings still waiting belong to the control figure. A control account at 950.00 with
      // 50.00 pending agrees with accounts that add up to 1,000.00.
      double control = balances::held(kLedger, it->second.rec) + pendingFor(r);
      double held = 0;
      for (const auto& [ar, a] : accounts)
        if (a.book == ctl.controlled) held += balances::held(a.book, a.rec);
      if (std::fabs(control - held) >= kCent)
        fault(name(r) + ", " + ctl.role + ", stands at " + money(control) +
              " with its pending postings; " + ctl.books + " add up to " + money(held) +
              ": a difference of " + money(control - held));
    }
  }

  // Each posting account stands where its role needs it: the profit and loss
  // roles on the profit and loss, the others on the balance sheet - outside the
  // equity, and never on the retained earnings (the profit brought forward,
  // the Ledger record's posting account 2) unless that is their role.
  void checkPostingSections(const std::vector<std::string>& bookRecords) {
    const std::string& ledgerRecord = bookRecords[kLedger];
    const long retained =
        ledgerRecord.empty() ? 0 : static_cast<long>(uint2At(ledgerRecord, book::postingAccount2));
    for (int b = 1; b <= 5; ++b) {
      const std::string& br = bookRecords[static_cast<size_t>(b)];
      for (int k = 0; br.size() > 0 && k < post::kKinds; ++k) {
        // The slots lie two positions apart: 39, 41, 43 and so on. postingSlot turns this back
        // into the number shown to the user, (39 - 37) / 2 = 1 for the first.
        const int position = 39 + 2 * k;
        long r = static_cast<long>(uint2At(br, book::postingSlotAt(position)));
        auto it = accounts.find(r);
        // No account, or one reported already (of another Book, on no page line).
        if (it == accounts.end() || it->second.book != kLedger || it->second.section == 0) continue;
        const std::string why = misfit(postingNeed(b, position), r == retained, it->second.section);
        if (!why.empty()) fault(postingSlot(b, position, r) + why);
      }
    }
  }

  // Why an account in Ledger section `section` does not fit a slot of that
  // need; "" when it fits.
  std::string misfit(PostingNeed need, bool retainedEarnings, int section) const {
    // The order of the tests matters. Retained earnings must be on the balance sheet but may stand
    // in the equity, so that need returns before the last two tests. An account that is both the
    // retained earnings and in the equity gets the message about the retained earnings.
    const int equity = equitySection(ctx.country);
    const std::string stands = ", which stands in Ledger section " + std::to_string(section) +
                               (section == equity ? ", the equity" : "") + "; ";
    if (need == PostingNeed::None) return "";
    if (need == PostingNeed::ProfitAndLoss)
      return onProfitAndLoss(section) ? ""
                                      : stands + "it needs a profit and loss account (sections 1-" +
                                            std::to_string(kLastProfitAndLossSection) + ")";
    if (onProfitAndLoss(section))
      return stands + "it needs a balance-sheet account (section " +
             std::to_string(kLastProfitAndLossSection + 1) + " on)";
    if (need == PostingNeed::RetainedEarnings) return "";
    if (retainedEarnings)
      return ", which is the retained earnings account (the Ledger Book record's posting account "
             "2); it needs a balance-sheet account of its own";
    if (section == equity) return stands + "it needs a balance-sheet account outside the equity";
    return "";
  }

  // "The Sales Book record names ... as posting account 2 (role name)".
  std::string postingSlot(int b, int position, long r) const {
    const std::vector<PostingRole> roles = postingRolesFor(ctx);
    const PostingRole* role = roleOfSlot(ctx, roles, b, position);
    return std::string("The ") + kBookWords[b] + " Book record names " + name(r) +
           " as posting account " + std::to_string((position - 37) / 2) +
           (role ? " (" + role->name + ")" : "");
  }

  // A transaction met on the account's chain: it must be of a kind the
  // account's Book keeps, and it carries the account's balance on.
  void tally(long r, Account& a, long t, const std::string& rec) {
    // A wrong kind is reported, but its movement is still added, so the balance is compared over
    // the whole chain.
    const int kind = trans::kind(rec);
    if (!kindBelongsToBook(kind, a.book) && !trans::isSkipped(rec))
      fault("Transaction " + std::to_string(t) + " on the chain of " + name(r) + " is of kind " +
            std::to_string(kind) + ", which " + kBookWords[a.book] + " accounts do not hold");
    a.reached += balances::movement(a.book, rec);
  }

  // The transactions of each supplier, customer and Ledger account whose
  // chain is whole carry its opening to the balance it holds. (A broken chain
  // is reported already.)
  void checkBalances() {
    for (const auto& [r, a] : accounts) {
      // Sums over a broken chain would lack the transactions behind the break and give a second,
      // misleading report.
      if (!a.chainWhole || !balances::kept(a.book)) continue;
      const double held = balances::held(a.book, a.rec);
      if (!balances::agree(held, a.reached))
        fault("The transactions do not add up to the balance of " +
              std::string(kBookWords[a.book]) + " account " + trimRight(a.number) + " " +
              trimRight(textAt(a.rec, acct::title)) + ": balance " + money(held) +
              ", its transactions " + money(a.reached));
    }
  }

  static std::string money(double v) { return trimLeft(formatNumber(v, 12, 2)); }

  void readTransactions() {
    long last = lastUsable("TRANS");
    long capacity = static_cast<long>(uint2At(system, sys::transactionCapacity));
    // Sized to last + 1, so that the index is the transaction's number. A number that is free or
    // cannot be read keeps an empty text, and the chain check then calls it not in use.
    trans.assign(static_cast<size_t>(last + 1), "");
    for (long t = 1; t <= last; ++t) {
      ReadResult rr = store.read("TRANS", t);
      if (rr.status == StoreStatus::Error)
        fault("Transaction " + std::to_string(t) + " cannot be read");
      if (rr.status != StoreStatus::Okay || rr.data.empty()) continue;
      trans[static_cast<size_t>(t)] = rr.data;
      ++transInUse;
      if (t > capacity && !damaged("SYSTEM's transaction capacity"))
        fault("Transaction " + std::to_string(t) + " lies beyond the capacity of " +
              std::to_string(capacity));
    }
  }

  void checkTransactionMap() {
    long lastMap = lastUsable("TMAP");
    // Rounds up as checkAccountMap does, here over transactions 1 to last.
    long needed =
        static_cast<long>(trans.size() - 1 + tmap::kRecordLength - 1) / tmap::kRecordLength;
    for (int m = 1; m <= std::max(lastMap, needed); ++m) {
      ReadResult rr = store.read("TMAP", m);
      if (rr.status == StoreStatus::Error)
        fault("TMAP record " + std::to_string(m) + " cannot be read");
      std::string map = rr.status == StoreStatus::Okay ? rr.data : tmap::allFree();
      map.resize(tmap::kRecordLength, tmap::kFree);
      for (int p = 1; p <= tmap::kRecordLength; ++p) {
        long t = tmap::transactionAt(m, p);
        const std::string& rec =
            t < static_cast<long>(trans.size()) ? trans[static_cast<size_t>(t)] : "";
        // The mark of a transaction in use is the first character of its record, its type, so a
        // program that changes the type must change the map with it.
        char want = rec.empty() ? tmap::kFree : rec[0];
        char have = map[static_cast<size_t>(p - 1)];
        if (have == want) continue;
        std::string said =
            have == tmap::kFree ? "free" : "of type " + std::to_string(trans::typeNumberOf(have));
        std::string is = rec.empty() ? "free" : "of type " + std::to_string(trans::typeNumber(rec));
        fault("TMAP marks transaction " + std::to_string(t) + " as " + said + " but it is " + is);
      }
    }
  }

  // Follows each account from its first transaction through the next numbers until 0. Each step
  // tests that the number is in use, then that it is new to this chain, then that it belongs to
  // this account and Book. The first test to fail ends the walk. The order counts: the record may
  // be read for its owner only after its number has been found valid.
  void checkChains() {
    std::vector<bool> onChain(trans.size(), false);
    for (auto& [r, a] : accounts) {
      long first = static_cast<long>(uint2At(a.rec, acct::firstTransaction));
      long last = static_cast<long>(uint2At(a.rec, acct::lastTransaction));
      // Without this set a chain that comes back on itself would never reach 0 and the walk would
      // not end.
      std::set<long> seen;
      // The starting point of the balance; tally adds the movement of each transaction met on the
      // way.
      a.reached = balances::opening(a.book, a.rec);
      long t = first, previous = 0;
      bool broken = false;
      while (t != 0) {
        const std::string* rec =
            t > 0 && t < static_cast<long>(trans.size()) ? &trans[static_cast<size_t>(t)] : nullptr;
        std::string at = "The chain of " + name(r) + " reaches transaction " + std::to_string(t);
        if (!rec || rec->empty()) {
          fault(at + ", which is not in use");
        } else if (seen.count(t)) {
          fault(at + " a second time: the chain loops");
        } else if (static_cast<long>(uint2At(*rec, trans::account)) != r ||
                   trans::bookOf(*rec) != a.book) {
          fault(at + ", which belongs to another account");
        } else {
          seen.insert(t);
          tally(r, a, t, *rec);
          onChain[static_cast<size_t>(t)] = true;
          previous = t;
          t = static_cast<long>(uint2At(*rec, trans::next));
          continue;
        }
        broken = true;
        break;
      }
      // An account without transactions has 0 as first and last and passes, as previous is still
      // 0. A first of 0 with a last of 7 is reported.
      if (!broken && previous != last)
        fault("The chain of " + name(r) + " ends at transaction " + std::to_string(previous) +
              " but the account names " + std::to_string(last) + " as its last");
      a.chainWhole = !broken && previous == last;
    }
    // Transactions behind a break were never reached, so one broken link can bring a line here for
    // each of them.
    for (size_t t = 1; t < trans.size(); ++t)
      if (!trans[t].empty() && !onChain[t])
        fault("Transaction " + std::to_string(t) + " (of " +
              name(static_cast<long>(uint2At(trans[t], trans::account))) +
              ") is on no account's chain");
  }
};

// The check; settingsProblem says why the settings (the country) could not be
// read, and then the posting accounts' sections are not checked.
int runCheck(Library& lib, std::ostream& out, const std::string& settingsProblem) {
  Store& store = *lib.store;
  Checker c(store, out, lib.ctx);
  c.checkExtents();
  ReadResult s = store.read("SYSTEM", 0);
  // Most checks need numbers from SYSTEM, so a missing or short record leaves them out. The schema
  // and help files are still checked below.
  if (s.status != StoreStatus::Okay || s.data.size() < 250) {
    c.fault("The SYSTEM record cannot be read");
  } else {
    c.system = s.data;
    // Indexed by Book number. A record that cannot be read leaves its entry empty, and the checks
    // that take this list pass over that Book.
    std::vector<std::string> bookRecords(6);
    for (int b = 1; b <= 5; ++b) {
      ReadResult r = store.read("LEDGER", b);
      if (r.status == StoreStatus::Okay)
        bookRecords[static_cast<size_t>(b)] = r.data;
      else
        c.fault(std::string("The ") + kBookWords[b] + " Book record cannot be read");
    }
    // checkSystem comes first, so that the later checks know which stored numbers are damaged.
    // checkPostingSections needs the sections found by checkPageLines.
    c.checkSystem();
    c.readAccounts();
    c.checkAccountMap();
    c.checkPageLines();
    c.readTransactions();
    c.checkTransactionMap();
    c.checkChains();
    c.checkBalances();
    c.checkCounters(bookRecords);
    c.checkDoubleEntry(bookRecords);
    if (settingsProblem.empty())
      c.checkPostingSections(bookRecords);
    else
      c.fault(settingsProblem + ": the Ledger sections of the posting accounts are not checked");
  }
  store.rollback();
  // The files the programs read beside the store.
  for (const std::string& problem : readFieldSchema(lib).problems) c.fault(problem);
  for (std::string_view help : kHelpFiles)
    for (const std::string& problem : helpFileProblems(lib, help)) c.fault(problem);
  if (c.faults > 0) {
    out << c.faults << (c.faults == 1 ? " inconsistency" : " inconsistencies") << " found\n";
    return 1;
  }
  out << "Books are consistent: " << c.accounts.size() << " accounts, " << c.transInUse
      << " transactions\n";
  return 0;
}

}  // namespace

// For a library that is already open: the store must be set, and the country and tax name are
// taken from lib.ctx as they stand. Gives 0 for consistent Books and 1 when a fault was reported.
int checkBooks(Library& lib, std::ostream& out) { return runCheck(lib, out, ""); }

// Opens the Books by itself and adds a result to the two of checkBooks: 2 when the store cannot be
// opened, with the reason on err and nothing written to out.
int checkBooksIn(const std::string& dir, std::ostream& out, std::ostream& err) {
  ChainContext ctx;
  Library lib(ctx);
  // File names are joined to the folder without a separator, so a slash is added when it lacks
  // one: "books" becomes "books/". An empty name stays empty.
  lib.dataDir = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  try {
    lib.store = Store::open(lib.dataDir, Store::Mode::ReadOnly);
  } catch (const StoreError& e) {
    err << "keda: " << e.what() << "\n";
    return 2;
  }
  // Settings that cannot be read do not end the check. The reason is handed on and counted as a
  // fault, because the equity section depends on the country.
  std::string settingsProblem;
  try {
    applySettings(readSettings(lib.dataDir), ctx);
  } catch (const SettingsError& e) {
    settingsProblem = e.what();
  }
  return runCheck(lib, out, settingsProblem);
}

}  // namespace keda
