// The rebuild of the Books: one pass over ACCOUNT, the page lines and TRANS,
// then the maps, the chains and the counters set to agree with them.
#include "programs/rebuild/rebuild.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/amap.h"
#include "frame/records/balances.h"
#include "frame/records/book.h"
#include "frame/records/chainrepair.h"
#include "frame/records/limits.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/records/system.h"
#include "frame/records/tmap.h"
#include "frame/records/trans.h"
#include "frame/records/transactionindex.h"
#include "frame/records/transactions.h"

namespace keda {

namespace {

constexpr int kProgressRow = 12;
constexpr int kProgressColumn = 13;
// The loops test for a remainder of 1, so lines appear at records 1, 65, 129 and so on, and even a
// short section shows one.
constexpr long kProgressStep = 64;  // records between two progress lines

// Indexed by Book number, so the empty first entry keeps Purchases at 1.
const char* const kBookWords[] = {"", "Purchases", "Sales", "Ledger", "Inventory", "Job Cards"};

// One account as read from ACCOUNT, kept for the whole run. The later steps work from this text
// and not from a fresh read, so a step that changes the stored account has to change the text as
// well.
struct Account {
  int book = 0;
  std::string text;  // the whole account (252 or 126 characters)
  bool onPage = false;
  double reached = 0;  // the balance its transactions reach, its opening on
};

// The state the steps of the rebuild share. What is found in ACCOUNT and TRANS is taken as true,
// and the maps, chains and counters are made to agree with it. The vectors use and trans are
// indexed by record number, with element 0 unused.
struct Rebuild {
  Rebuild(Library& l, RebuildSummary& s) : lib(l), summary(s) {}
  Library& lib;
  RebuildSummary& summary;
  std::vector<char> use{amap::kFree};  // the map character of each ACCOUNT record
  std::map<long, Account> accounts;
  std::vector<std::string> trans{""};  // by number; "" = free
  long transInUse = 0;
  TransactionIndex index;  // made at the first chain mended, from the mended map

  void progress(const std::string& what, long record) {
    printAt(lib,
            fitText(what + "  record " + trimBoth(numberText(static_cast<double>(record))), 40),
            kProgressRow, kProgressColumn);
    refreshScreen(lib);
  }

  // A section's highest record number beyond what the section can hold (a
  // damaged number the loader refuses) goes back to the highest record held
  // within it.
  bool extents() {
    for (std::string_view section : limits::kStoreSections) {
      const SectionExtent e = sectionExtent(*lib.store, section);
      if (!e.beyond()) continue;
      if (lib.store->lowerLastRecord(section, e.usable) != StoreStatus::Okay) return false;
      ++summary.extents;
    }
    return true;
  }

  // Page lines lost from the file (a record that reads EMPTY before the
  // lines end): the lines after each gap move down to close it and the
  // records left at the end become end marks, where every scan stops.
  bool closePageLineGaps() {
    // With lines A, gap, B, end mark, the list becomes A, B and one gap is counted. The writing
    // pass then stores A, B and fills every record up to the last with end marks. Without a gap
    // nothing is written.
    const long last = lib.store->lastRecord(kPageSection);
    std::vector<std::string> lines;
    std::string line;
    long gaps = 0;
    for (long r = 1; r <= last; ++r) {
      const StoreStatus s = readPageLine(lib, r, line);
      if (s == StoreStatus::Error) return false;
      if (s != StoreStatus::Okay) {
        ++gaps;
        continue;
      }
      // Gaps are counted only before the first end mark; whatever stands after it is not collected
      // and becomes end marks if the lines are rewritten.
      if (pageline::endsScan(line)) break;
      lines.push_back(line);
    }
    if (gaps == 0) return true;
    progress("Page lines", 1);
    std::string mark(static_cast<size_t>(std::max(lib.ctx.pageLineLength, pageline::kMinLength)),
                     ' ');
    mark[0] = kEndOfFile;
    for (long r = 1; r <= last; ++r) {
      const size_t i = static_cast<size_t>(r - 1);
      if (!writePageLineAt(lib, r, i < lines.size() ? lines[i] : mark)) return false;
    }
    summary.pageLines += gaps;
    return true;
  }

  // An account that no page line names (its line was lost) is put back on
  // the line its position code gives, unless another account's line stands
  // there; an emptied line at that place takes it.
  bool restoreLostPageLines() {
    for (auto& [r, a] : accounts) {
      if (a.onPage) continue;
      const int code = static_cast<int>(uint2At(a.text, acct::positionCode));
      const int sec = code / 3060 + 1, page = code % 3060 / 36, ln = code % 36;
      if (sec > 17 || page > 85) continue;
      const std::string placed =
          makePageLine(lib, a.book, sec, page, ln, textAt(a.text, acct::number),
                       textAt(a.text, acct::title), static_cast<double>(r));
      const int at = pageLinePosition(lib, placed);
      std::string there;
      // A position past the last page line is not read; it counts as beyond the end and leads to
      // an insertion.
      const bool inFile = at <= lib.ctx.pageLineCount;
      const StoreStatus s = inFile ? readPageLine(lib, at, there) : StoreStatus::BeyondEnd;
      if (s == StoreStatus::Error) return false;
      const bool samePlace = s == StoreStatus::Okay && !pageline::endsScan(there) &&
                             textAt(there, pageline::key) == textAt(placed, pageline::key);
      // The account then stays without a page line: onPage remains false and nothing is counted.
      if (samePlace && !pageline::isEmptyLine(there)) continue;  // another account's line
      // An emptied line with the same key is overwritten where it stands; in every other case a
      // new line is inserted, and a result of 0 from that is a failure.
      if (samePlace ? !writePageLineAt(lib, at, placed) : insertPageLine(lib, placed) == 0)
        return false;
      a.onPage = true;
      ++summary.pageLines;
    }
    return true;
  }

  bool pageDirectories() {
    ChainContext& ctx = lib.ctx;
    // A copy is needed because the rebuild below replaces the directory in the context, and the
    // summary counts the entries that differ between the two.
    const auto before = ctx.pageDirectory;
    ctx.pageLineCount = static_cast<int>(sectionExtent(*lib.store, kPageSection).usable);
    ctx.pageLineCountD = ctx.pageLineCount;
    if (!rebuildPageDirectory(lib)) return false;
    for (size_t i = 0; i < before.size(); ++i) {
      const std::string& was = before[i];
      const std::string& is = ctx.pageDirectory[i];
      // Entries are two characters wide. Where one string is shorter, its entry compares as empty
      // and so counts as different; the inner std::min keeps substr from starting past the end,
      // which would throw.
      for (size_t p = 0; p < std::max(was.size(), is.size()); p += 2)
        if (was.substr(std::min(p, was.size()), 2) != is.substr(std::min(p, is.size()), 2))
          ++summary.pageEntries;
    }
    return true;
  }

  // Every ACCOUNT record: an account marks its records used; "EMPTY" (written
  // or never written) is free; anything else is left free in the map.
  bool readAccounts() {
    const long last = sectionExtent(*lib.store, "ACCOUNT").usable;
    // Two more than the last record: one for the unused element 0, and one so that a two-record
    // account starting on the last record still has a place for its second mark.
    use.assign(static_cast<size_t>(std::max(last, 0L) + 2), amap::kFree);
    for (long r = 1; r <= last; ++r) {
      if (r % kProgressStep == 1) progress("Accounts", r);
      const RecordRead read = readRecord(lib, "ACCOUNT", r);
      if (read.failed()) return false;
      if (!read.ok() || acct::isFree(read.record())) continue;
      const std::string& d = read.record();
      const int b = decodeSmall(d);
      if (d.size() < static_cast<size_t>(acct::kRecordLength) || b < kPurchases || b > kJobCards)
        continue;
      // Already claimed as the second record of the account before it, so its content must not be
      // taken for another account, whatever its first character reads as.
      if (use[static_cast<size_t>(r)] == amap::kSecond) continue;
      const int n = acct::recordsFor(b);
      // A two-record account whose text is too short claims neither record, and both the map and
      // the later steps pass it over.
      if (n == 2 && d.size() < static_cast<size_t>(acct::kTraderLength)) continue;
      use[static_cast<size_t>(r)] = amap::kFirst;
      if (n == 2) use[static_cast<size_t>(r + 1)] = amap::kSecond;
      accounts[r] = Account{b, d, false, 0};
    }
    return true;
  }

  bool accountMap() {
    const long lastMap = sectionExtent(*lib.store, "AMAP").usable;
    // Rounded up, so that a partly filled last map record is included. The loop also runs over
    // stored map records beyond that, whose slots must all read free.
    const long needed =
        static_cast<long>(use.size() - 1 + amap::kRecordLength - 1) / amap::kRecordLength;
    for (int k = 1; k <= std::max(lastMap, needed); ++k) {
      std::string want = amap::allFree();
      for (int j = 1; j <= amap::kRecordLength; ++j) {
        const long r = amap::accountAt(k, j);
        if (r < static_cast<long>(use.size()))
          want[static_cast<size_t>(j - 1)] = use[static_cast<size_t>(r)];
      }
      const RecordRead stored = readRecord(lib, "AMAP", k);
      if (stored.failed()) return false;
      // A map record that was never written reads as all free.
      std::string have = stored.ok() ? stored.record() : amap::allFree();
      have.resize(amap::kRecordLength, amap::kFree);
      const long wrong = differences(have, want);
      // A stored record of the wrong length is written again even when no slot differs, without
      // adding to the count. A record never written is left so while all its slots are free.
      if (wrong == 0 && (!stored.ok() || stored.record().size() == want.size())) continue;
      summary.mapEntries += wrong;
      if (writeRecord(lib, "AMAP", k, 1, want) != StoreStatus::Okay) return false;
    }
    return true;
  }

  // Each page line that holds an account of its Book gives the account its
  // place; a second line naming the same account gives nothing.
  bool positionCodes() {
    // The page line decides here: where it and the account disagree, the account's position code
    // is changed. Accounts still without onPage afterwards are left to restoreLostPageLines, which
    // has only the position code to go by.
    const long last = lib.ctx.pageLineCount;
    std::string line;
    for (long r = 1; r <= last; ++r) {
      if (r % kProgressStep == 1) progress("Page lines", r);
      const StoreStatus s = readPageLine(lib, r, line);
      if (s == StoreStatus::Error) return false;
      if (s != StoreStatus::Okay) continue;
      if (pageline::endsScan(line)) break;
      if (line.size() < static_cast<size_t>(pageline::kMinLength) || pageline::isEmptyLine(line))
        continue;
      const int b = smallAt(line, pageline::book), sec = smallAt(line, pageline::section);
      const int p = smallAt(line, pageline::page), l = smallAt(line, pageline::line);
      if (!limits::validPlace(b, sec, p, l)) continue;
      auto it = accounts.find(static_cast<long>(uint2At(line, pageline::account)));
      // The first line that names an account wins. A line whose Book differs from the account's is
      // ignored, so it cannot move an account of another Book.
      if (it == accounts.end() || it->second.onPage || it->second.book != b) continue;
      Account& a = it->second;
      a.onPage = true;
      const int code = acct::positionCodeOf(sec, p, l);
      if (static_cast<int>(uint2At(a.text, acct::positionCode)) == code) continue;
      // Changed in the held text first, then stored from it, so that both carry the same code.
      setUInt2(a.text, acct::positionCode, code);
      if (writeRecord(lib, "ACCOUNT", it->first, 3, a.text) != StoreStatus::Okay) return false;
      ++summary.positionCodes;
    }
    return true;
  }

  // Holds every transaction in memory, as both the map and the search for transactions left off
  // their chains need them by number. An empty record counts as free.
  bool readTransactions() {
    const long last = sectionExtent(*lib.store, "TRANS").usable;
    trans.assign(static_cast<size_t>(std::max(last, 0L) + 1), "");
    for (long t = 1; t <= last; ++t) {
      if (t % kProgressStep == 1) progress("Transactions", t);
      const RecordRead rec = readRecord(lib, "TRANS", t);
      if (rec.failed()) return false;
      if (!rec.ok() || rec.record().empty()) continue;
      trans[static_cast<size_t>(t)] = rec.record();
      ++transInUse;
    }
    return true;
  }

  bool transactionMap() {
    ChainContext& ctx = lib.ctx;
    const long lastMap = sectionExtent(*lib.store, "TMAP").usable;
    const long needed =
        static_cast<long>(trans.size() - 1 + tmap::kRecordLength - 1) / tmap::kRecordLength;
    for (int m = 1; m <= std::max(lastMap, needed); ++m) {
      std::string want = tmap::allFree();
      for (int p = 1; p <= tmap::kRecordLength; ++p) {
        const long t = tmap::transactionAt(m, p);
        // The map character of a used transaction is the first character of its record. Slots for
        // numbers beyond the last transaction keep the free mark.
        if (t < static_cast<long>(trans.size()) && !trans[static_cast<size_t>(t)].empty())
          want[static_cast<size_t>(p - 1)] = trans[static_cast<size_t>(t)][0];
      }
      const RecordRead stored = readRecord(lib, "TMAP", m);
      if (stored.failed()) return false;
      std::string have = stored.ok() ? stored.record() : tmap::allFree();
      have.resize(tmap::kRecordLength, tmap::kFree);
      // The held copy is replaced even when the stored record proves right, since the two may
      // differ and the held one could be written later.
      if (ctx.tmapRecordNo == m) ctx.tmapRecord = want;
      const long wrong = differences(have, want);
      if (wrong == 0 && (!stored.ok() || stored.record().size() == want.size())) continue;
      summary.mapEntries += wrong;
      if (writeRecord(lib, "TMAP", m, 1, want) != StoreStatus::Okay) return false;
    }
    return true;
  }

  // Walks the account's chain, marking what it reaches and adding up the
  // balance its transactions reach; true when it is whole.
  bool walk(long r, Account& a, std::vector<bool>& onChain) {
    // Started afresh on each call, so the second walk after a repair does not add to what the
    // broken chain had reached.
    a.reached = balances::opening(a.book, a.text);
    const ChainWalk w =
        walkChain(lib, a.text, static_cast<double>(r), [&](long t, const std::string& rec) {
          // A link may name a transaction beyond those read; the test keeps the mark inside the
          // vector.
          if (t > 0 && t < static_cast<long>(onChain.size()))
            onChain[static_cast<size_t>(t)] = true;
          a.reached += balances::movement(a.book, rec);
          return true;
        });
    return w == ChainWalk::Complete;
  }

  bool repair(long r, Account& a) {
    ChainRepairOptions options;
    options.escStops = false;
    options.ownOperation = false;
    // One index serves all the repairs of the run, so TRANS need not be indexed again for each
    // account.
    options.index = &index;
    if (repairAccountChain(lib, a.text, static_cast<double>(r), options) != ChainRepair::Done)
      return false;
    ++summary.chains;
    return true;
  }

  // Two passes. The first mends chains that cannot be walked to their end. A chain can be whole
  // and still skip a transaction, so the second looks for used transactions no walk reached and
  // mends the account they name.
  bool chains() {
    std::vector<bool> onChain(trans.size(), false);
    std::set<long> repaired;
    long n = 0;
    for (auto& [r, a] : accounts) {
      // Counts accounts and not record numbers, because record numbers have gaps and could miss
      // the remainder for long stretches.
      if (++n % kProgressStep == 1) progress(std::string(kBookWords[a.book]) + " chains", r);
      if (walk(r, a, onChain)) continue;
      if (!repair(r, a)) return false;
      repaired.insert(r);
      (void)walk(r, a, onChain);
    }
    // A transaction left off its account's chain (a link that skips it).
    for (size_t t = 1; t < trans.size(); ++t) {
      if (trans[t].empty() || onChain[t]) continue;
      const long r = static_cast<long>(uint2At(trans[t], trans::account));
      auto it = accounts.find(r);
      // Such a transaction stays where it is when its account does not exist, belongs to another
      // Book or was mended already. The last test also keeps an account with several stray
      // transactions from being mended once for each.
      if (it == accounts.end() || repaired.count(r) || trans::bookOf(trans[t]) != it->second.book)
        continue;
      if (!repair(r, it->second)) return false;
      repaired.insert(r);
      (void)walk(r, it->second, onChain);
    }
    // Differences are only counted for the summary; no balance is changed. An opening of 100.00
    // with movements of 50.00 and -30.00 reaches 120.00, and that is compared with the balance
    // held.
    for (const auto& [r, a] : accounts)
      if (balances::kept(a.book) && !balances::agree(a.reached, balances::held(a.book, a.text)))
        ++summary.unbalanced;
    return true;
  }

  bool counters() {
    ChainContext& ctx = lib.ctx;
    int perBook[6] = {0, 0, 0, 0, 0, 0};
    long records = 0;
    for (const auto& [r, a] : accounts) {
      ++perBook[a.book];
      // Books count accounts, SYSTEM counts records. Three suppliers at two records each and two
      // Ledger accounts at one make 3 and 2 in the Books but 8 in SYSTEM.
      records += acct::recordsFor(a.book);
    }
    bool booksChanged = false;
    for (int b = 1; b <= 5; ++b) {
      std::string& rec = ctx.bookRecords[static_cast<size_t>(b)];
      if (int2At(rec, book::accountCount) == perBook[b]) continue;
      setInt2(rec, book::accountCount, perBook[b]);
      ++summary.counters;
      booksChanged = true;
    }
    std::string& system = ctx.systemRecord;
    bool systemChanged = false;
    if (static_cast<long>(uint2At(system, sys::accountsInUse)) != records) {
      setUInt2(system, sys::accountsInUse, static_cast<double>(records));
      ++summary.counters;
      systemChanged = true;
    }
    if (static_cast<long>(uint2At(system, sys::transactionsInUse)) != transInUse) {
      setUInt2(system, sys::transactionsInUse, static_cast<double>(transInUse));
      ++summary.counters;
      systemChanged = true;
    }
    // Cleared here, in the last step, so the mark stays set if an earlier step fails. It is
    // reported apart from the counters.
    if (flagAt(system, sys::updateInProgress)) {
      setFlag(system, sys::updateInProgress, false);
      summary.updateCleared = true;
      systemChanged = true;
    }
    if (booksChanged && writeRecord(lib, "LEDGER", 0, 3, "") != StoreStatus::Okay) return false;
    if (systemChanged && writeRecord(lib, "SYSTEM", 0, 2, system) != StoreStatus::Okay)
      return false;
    return true;
  }

  // Compares only the length both strings share, so callers bring the stored text to full length
  // first.
  static long differences(const std::string& a, const std::string& b) {
    long n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

}  // namespace

// The order matters. Section ends come first because the other steps bound their loops by them,
// and gaps close before the directory is made from the lines. readAccounts fills what the map, the
// places and the chains need; positionCodes must mark the placed accounts before the lost lines
// are restored; transactions are read before their map and chains; the counters come last. The
// first failure stops the rest, leaving the summary with what was counted so far.
bool rebuildBooks(Library& lib, RebuildSummary& summary) {
  Rebuild r(lib, summary);
  return r.extents() && r.closePageLineGaps() && r.pageDirectories() && r.readAccounts() &&
         r.accountMap() && r.positionCodes() && r.restoreLostPageLines() && r.readTransactions() &&
         r.transactionMap() && r.chains() && r.counters();
}

}  // namespace keda
