// KEDADUMP's main line: the choice, the file opened under its temporary name,
// the accounts of the chosen portion of the Book visited in page order (the
// Job Cards from the last line back), a row written for each account - or for
// each of its transactions in the chosen dates - and the file given its name
// once the dump is complete.
#include "programs/dump/kedadump.h"

#include <set>

#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/pageline.h"
#include "frame/records/trans.h"
#include "frame/reports/report_frame.h"
#include "programs/dump/dumpfile.h"
#include "programs/dump/worksheet.h"

namespace keda {

namespace dump {

namespace {

constexpr std::string_view kChainFault =
    "The Transaction Dump may contain a fault - Please Print a Transaction History";

// How a dump ended.
enum class Outcome { Complete, Stopped, Failed };

struct Run {
  Run(ChainContext& c, Library& l, const Choice& ch) : ctx(c), lib(l), choice(ch) {}
  ChainContext& ctx;
  Library& lib;
  const Choice& choice;
  std::vector<int> order;
  bool withTransactions = false;
  DumpFile file;
  Worksheet sheet{file};
  std::string message;  // why the dump did not complete
};

void writeRow(Run& r, const Row& row, const std::string& account) {
  if (row.empty()) return;
  switch (r.choice.format) {
    case Format::Worksheet: r.sheet.row(row); break;
    case Format::Text: r.file.write(textRow(r.ctx, row) + "\r\n"); break;
    case Format::Solution6:
      r.file.write(solution6Row(r.ctx, row, textAt(account, acct::number)) + "\r\n");
      break;
  }
}

Row buildRow(Run& r, const std::string& account, const TransactionFields* fields) {
  Row row;
  for (int item : r.order) {
    Piece p;
    if (item == kTransactionsItem) {
      p.transaction = true;
      p.fields = *fields;
    } else {
      p.value = accountValue(r.ctx, r.choice.items[static_cast<size_t>(item)], item, account);
    }
    row.push_back(std::move(p));
  }
  return row;
}

constexpr std::string_view kAbandoned = "Dump Abandoned ... No File has been Written";

// The title centred in 28 columns, for the progress box.
std::string centred28(const std::string& title) {
  const std::string t = trimBoth(title).substr(0, 28);
  const size_t before = (28 - t.size()) / 2;
  return fitText(std::string(before, ' ') + t, 28);
}

// The transactions of one account, each in the chosen dates written as a
// row. Stopped on Esc or a broken chain (the message says which).
Outcome dumpTransactions(Run& r, const std::string& account, long accountNo) {
  std::set<long> seen;
  long previous = 0;
  long t = static_cast<long>(uint2At(account, acct::firstTransaction));
  while (t != 0) {
    const RecordRead read = readRecord(r.lib, "TRANS", t);
    if (t == previous || t < 1 || !seen.insert(t).second || !read.ok() ||
        !trans::isHeld(read.record()) ||
        static_cast<long>(uint2At(read.record(), trans::account)) != accountNo) {
      r.message = kChainFault;
      return Outcome::Stopped;
    }
    const std::string& rec = read.record();
    int kind = trans::typeNumber(rec);
    if (kind > 100) kind -= 100;
    const std::string date = textAt(rec, trans::date);
    // Voided records and the remainders of receipts are no transactions of
    // their own: other software would count them twice.
    const bool dumped = kind != trans::kUnused && !trans::isSkipped(rec) &&
                        !(kind == trans::kOpenItem && trans::isRemainder(rec)) &&
                        r.choice.earliest <= date && date <= r.choice.latest;
    if (dumped) {
      const TransactionFields fields = transactionFields(r.ctx, r.lib, rec);
      writeRow(r, buildRow(r, account, &fields), account);
      if (r.file.error() != 0) return Outcome::Failed;
    }
    if (escPressed(r.lib)) {
      r.message = kAbandoned;
      return Outcome::Stopped;
    }
    previous = t;
    t = static_cast<long>(uint2At(rec, trans::next));
  }
  return Outcome::Complete;
}

Outcome dumpAccount(Run& r, long accountNo) {
  const RecordRead read = readRecord(r.lib, "ACCOUNT", accountNo);
  if (acct::isMissing(read)) return Outcome::Complete;
  const std::string& account = read.record();
  printAt(r.lib, centred28(textAt(account, acct::title)), 20, 28);
  refreshScreen(r.lib);
  if (r.withTransactions) return dumpTransactions(r, account, accountNo);
  writeRow(r, buildRow(r, account, nullptr), account);
  if (r.file.error() != 0) return Outcome::Failed;
  if (!escPressed(r.lib)) return Outcome::Complete;
  r.message = kAbandoned;
  return Outcome::Stopped;
}

// The accounts on the page lines of the portion, in page order; the Job
// Cards' from the last line back.
Outcome dumpAccounts(Run& r) {
  ChainContext& ctx = r.ctx;
  const long first = std::max(1, ctx.rangeFirst);
  const long last = std::min<long>(ctx.rangeLast, ctx.pageLineCount);
  const bool backwards = ctx.currentBook == kJobCards;
  std::string line;
  for (long i = 0; i <= last - first; ++i) {
    const long recno = backwards ? last - i : first + i;
    if (readPageLine(r.lib, recno, line) != StoreStatus::Okay) continue;
    if (pageline::endsScan(line)) {
      if (backwards) continue;
      break;
    }
    // A line of blanks names no Book (its blank would read as the Job Cards):
    // it is passed over like any empty line, not taken for the end of the Book.
    if (trimBoth(line).empty()) continue;
    const int bookNo = smallAt(line, pageline::book);
    if (bookNo != ctx.currentBook) {
      if (bookNo > ctx.currentBook && !backwards) break;
      continue;
    }
    if (pageline::isEmptyLine(line)) continue;
    const Outcome o = dumpAccount(r, static_cast<long>(uint2At(line, pageline::account)));
    if (o != Outcome::Complete) return o;
  }
  return Outcome::Complete;
}

void showProcessing(Library& lib) {
  fillBox(lib, 17, 22, 26, 57);
  drawFrame(lib, 17, 22, 26, 57, 0);
  printAt(lib, "Processing", 18, 36);
  refreshScreen(lib);
}

}  // namespace

}  // namespace dump

std::string KEDADUMP(ChainContext& ctx, Library& lib) {
  using namespace dump;
  reports::MenuReturn back;
  back.swapMessage = reports::kReplaceOperatingDisk;

  Choice choice;
  choice.items = dumpItems(ctx, lib);
  if (!chooseDump(lib, choice)) return reports::returnToMenu(lib, back);

  Run r(ctx, lib, choice);
  r.order = choice.ordered();
  for (int item : r.order) r.withTransactions |= item == kTransactionsItem;
  if (!r.file.create(lib, choice.fileName)) {
    showMessageAWhile(lib, "The Dump File could not be created");
    return reports::returnToMenu(lib, back);
  }
  showKeyBar(lib, "");
  clearMessages(lib);
  showProcessing(lib);
  if (choice.format == Format::Worksheet) r.sheet.header();
  if (choice.format == Format::Solution6) r.file.write(solution6Header(ctx, choice) + "\r\n");

  const Outcome outcome = dumpAccounts(r);
  if (outcome == Outcome::Complete) {
    if (choice.format == Format::Worksheet) r.sheet.finish();
    if (!r.file.finish()) {
      showMessageAWhile(lib, failureMessage(r.file.error()));
      showMessageAWhile(lib, kAbandoned);
    }
  } else {
    // Half a dump is no dump: the file keeps its earlier contents, if any.
    const int error = r.file.error();
    r.file.abandon();
    if (outcome == Outcome::Failed) showMessageAWhile(lib, failureMessage(error));
    if (!r.message.empty()) showMessageAWhile(lib, r.message);
    // A failed write and a broken chain stop the dump too: say that nothing
    // of it was kept, lest an earlier file of the name be taken for it.
    if (r.message != kAbandoned) showMessageAWhile(lib, kAbandoned);
  }
  return reports::returnToMenu(lib, back);
}

}  // namespace keda
