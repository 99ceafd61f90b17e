// The import proper: the Book's products looked up by part number, updated
// or made anew on the next free place of the sections for new items, and the
// counters the new products change.
#include "programs/priceimport/import.h"

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/blankaccount.h"
#include "frame/records/book.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "frame/records/sections.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"

namespace keda::priceimport {

namespace {

constexpr std::string_view kNoTitle = "NO TITLE";
constexpr std::string_view kNoBlankSection =
    "There are no blank sections available in which to put the new items";

std::string matchKey(std::string_view partNumber) { return upperCase(fitText(partNumber, 10)); }

std::string titleOf(const PriceRecord& r) {
  return trimBoth(r.description).empty() ? fitText(kNoTitle, 28) : fitText(r.description, 28);
}

// The fields the price file gives, into a product record.
void applyPrices(std::string& rec, const PriceRecord& r) {
  setText(rec, acct::title, titleOf(r));
  setAmount(rec, product::price1, r.price1);
  setAmount(rec, product::price2, r.price2);
  setAmount(rec, product::price3, r.price3);
  setAmount(rec, product::costPrice, r.cost);
  setSmall(rec, product::taxCode, r.taxCode);
  setText(rec, product::unit, fitText(r.unit, 4));
}

void showPlace(Library& lib, int section, int page, int line) {
  printAt(lib,
          "Section" + formatNumber(section, 3, 0) + " Page" + formatNumber(page + 1, 3, 0) +
              " Line" + formatNumber(line, 3, 0),
          18, 26);
}

void showProduct(Library& lib, const PriceRecord& r) {
  printAt(lib, std::string(35, ' '), 15, 20);
  printAt(lib, "Part Number " + fitText(r.partNumber, 10), 15, 26);
  printAt(lib, fitText(r.description, 28), 16, 26);
}

// Labels section s of the Inventory Book with the name (cut or padded to 10),
// the rest of its ANALYSIS record kept.
bool labelSection(Library& lib, int s, const std::string& name) {
  ChainContext& ctx = lib.ctx;
  const auto element = static_cast<size_t>(analysis::sectionLabelElement(kInventory, s));
  if (ctx.analysisTable.size() <= element) ctx.analysisTable.resize(element + 1);
  std::string rec = ctx.analysisTable[element];
  setText(rec, analysis::label, fitText(name, 10));
  if (writeRecord(lib, "ANALYSIS", analysis::sectionLabelRecord(kInventory, s), 1, rec) !=
      StoreStatus::Okay)
    return false;
  ctx.analysisTable[element] = rec;
  return true;
}

enum class Place { Ready, BookFull, StoreFailed };

// The section after a full one: the first eight characters of the name and
// the section counter, found or taken as the first one was.
Place nextSection(Import& imp) {
  const std::string name = imp.name.substr(0, 8) + numberText(imp.sectionCounter++);
  showMessage(imp.lib, "Changing to next Section");
  bool needsLabel = false;
  const int s = findSection(imp.ctx, name, needsLabel);
  if (s == 0) {
    showMessage(imp.lib, kNoBlankSection);
    return Place::BookFull;
  }
  imp.section = s;
  imp.page = 0;
  imp.line = 0;
  imp.sectionName = name;
  imp.labelPending = needsLabel;
  return Place::Ready;
}

// Moves the place of the next new product on past the places that already
// hold a line (the section may have lines of its own), into the next section
// after line 33 of page 84. A section without a label gets its name here,
// with the first product that goes into it.
Place settlePlace(Import& imp) {
  for (;;) {
    if (imp.line > kLastLine) {
      imp.line = 0;
      ++imp.page;
    }
    if (imp.page > kLastPage) {
      const Place p = nextSection(imp);
      if (p != Place::Ready) return p;
    }
    if (!imp.taken.count(pageline::keyOf(kInventory, imp.section, imp.page, imp.line))) break;
    ++imp.line;
  }
  if (imp.labelPending) {
    if (!labelSection(imp.lib, imp.section, imp.sectionName)) return Place::StoreFailed;
    imp.labelPending = false;
  }
  return Place::Ready;
}

enum class Step { Done, Skipped, BookFull, Refused, StoreFailed };

// The page-line record of a product the Book has: the records with its key,
// the one with its account. 0 when there is none, -1 on a read error.
long pageLineOf(Import& imp, const KnownProduct& k) {
  for (long r = pageLinePosition(imp.lib, k.key); r <= imp.ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(imp.lib, r, line) != StoreStatus::Okay) return -1;
    if (textAt(line, pageline::key) != k.key) break;
    if (uint2At(line, pageline::account) == k.recno) return r;
  }
  return 0;
}

Step updateProduct(Import& imp, const PriceRecord& r, const KnownProduct& k) {
  Library& lib = imp.lib;
  showPlace(lib, smallAt(k.key, pageline::section), smallAt(k.key, pageline::page),
            smallAt(k.key, pageline::line));
  const long lineRecno = pageLineOf(imp, k);
  if (lineRecno < 0) return Step::StoreFailed;
  const RecordRead read = readRecord(lib, "ACCOUNT", static_cast<long>(k.recno));
  if (read.failed()) return Step::StoreFailed;
  if (lineRecno == 0 || acct::isMissing(read)) {
    // The line points at a record that holds no account: only a rebuild of
    // the pages puts that right.
    imp.missingAccounts.push_back(lineRecno);
    showMessage(lib, "Error updating account - Do a Rebuild" + numberText(lineRecno));
    beep(lib);
    return Step::Skipped;
  }
  std::string rec = read.record();
  applyPrices(rec, r);
  if (writeRecord(lib, "ACCOUNT", static_cast<long>(k.recno), 3, rec) != StoreStatus::Okay)
    return Step::StoreFailed;
  std::string line;
  if (readPageLine(lib, lineRecno, line) != StoreStatus::Okay) return Step::StoreFailed;
  setText(line, pageline::title, titleOf(r));
  if (!writePageLineAt(lib, lineRecno, line)) return Step::StoreFailed;
  ++imp.updated;
  return Step::Done;
}

Step createProduct(Import& imp, const PriceRecord& r) {
  Library& lib = imp.lib;
  ChainContext& ctx = imp.ctx;
  if (pageLinesFull(ctx)) {
    showMessage(lib, kNoRoomForProducts);
    return Step::BookFull;
  }
  const Allocation a = allocateAccount(lib, imp.pending.amap, 1, AllocationRule::ForwardUnlimited);
  if (a.result == AllocationResult::MapError) return Step::StoreFailed;
  if (a.result == AllocationResult::NoSpace) {
    showMessage(lib, "No more items can be stored");
    return Step::BookFull;
  }
  // A record the map calls free must be free: the map is never trusted over
  // an account that is there.
  if (!accountRecordsFree(lib, a.recno, 1)) return Step::Refused;
  switch (settlePlace(imp)) {
    case Place::Ready: break;
    case Place::BookFull: return Step::BookFull;
    case Place::StoreFailed: return Step::StoreFailed;
  }
  std::string rec = ctx.accountTemplates[static_cast<size_t>(kInventory - 1)];
  if (rec.empty()) rec = blankAccount(kInventory, ctx.country);
  rec.resize(acct::kRecordLength, ' ');
  setText(rec, acct::number, fitText(r.partNumber, 10));
  applyPrices(rec, r);
  setUInt2(rec, acct::positionCode, acct::positionCodeOf(imp.section, imp.page, imp.line));
  const std::string line = makePageLine(lib, kInventory, imp.section, imp.page, imp.line,
                                        fitText(r.partNumber, 10), titleOf(r), a.recno);
  if (!markAccountRecords(lib, imp.pending, a.recno, 1)) return Step::StoreFailed;
  if (insertPageLine(lib, line) == 0) return Step::StoreFailed;
  if (writeRecord(lib, "ACCOUNT", static_cast<long>(a.recno), 3, rec) != StoreStatus::Okay)
    return Step::StoreFailed;
  if (a.recno > imp.capacity) imp.capacity = a.recno;
  ++imp.added;
  const std::string key = textAt(line, pageline::key);
  imp.taken.insert(key);
  imp.known.emplace(matchKey(r.partNumber), KnownProduct{key, a.recno});
  showPlace(lib, imp.section, imp.page, imp.line);
  ++imp.line;
  return Step::Done;
}

Step takeProduct(Import& imp, const PriceRecord& r) {
  showProduct(imp.lib, r);
  auto k = imp.known.find(matchKey(r.partNumber));
  return k != imp.known.end() ? updateProduct(imp, r, k->second) : createProduct(imp, r);
}

}  // namespace

int findSection(const ChainContext& ctx, const std::string& name, bool& needsLabel) {
  const std::string wanted = upperCase(trimBoth(name));
  needsLabel = false;
  for (int s = 1; s <= kLastSection; ++s)
    if (upperCase(trimBoth(sectionLabel(ctx, kInventory, s))) == wanted) return s;
  for (int s = 1; s <= kLastSection; ++s)
    if (sectionLabel(ctx, kInventory, s) == std::string(10, ' ')) {
      needsLabel = true;
      return s;
    }
  return 0;
}

bool prepareImport(Import& imp) {
  Library& lib = imp.lib;
  ChainContext& ctx = imp.ctx;
  imp.capacity = uint2At(ctx.systemRecord, sys::accountCapacity);
  for (long r = pageLinePosition(lib, pageline::keyOf(kInventory, 1, 0, 0)); r <= ctx.pageLineCount;
       ++r) {
    std::string line;
    if (readPageLine(lib, r, line) != StoreStatus::Okay) return false;
    if (line.size() < static_cast<size_t>(pageline::kMinLength) || pageline::endsScan(line)) break;
    const int book = smallAt(line, pageline::book);
    if (book > kInventory) break;
    if (book < kInventory) continue;
    const std::string key = textAt(line, pageline::key);
    imp.taken.insert(key);
    // The first line with a part number is the product it names.
    if (!pageline::isEmptyLine(line))
      imp.known.emplace(matchKey(textAt(line, pageline::number)),
                        KnownProduct{key, uint2At(line, pageline::account)});
  }
  return true;
}

ImportEnd importPrices(Import& imp, const std::vector<PriceEntry>& entries) {
  Library& lib = imp.lib;
  for (const PriceEntry& e : entries) {
    if (!e.wellFormed) {
      imp.malformedLines.push_back(e.line);
      showMessage(lib, "Error found at Line" + numberText(e.line) + " of the input file");
      beep(lib);
    } else {
      if (e.roundedLine > 0) imp.roundedLines.push_back(e.roundedLine);
      switch (takeProduct(imp, e.record)) {
        case Step::Done:
        case Step::Skipped: break;
        case Step::BookFull: return ImportEnd::BookFull;
        case Step::Refused: return ImportEnd::Refused;
        case Step::StoreFailed: return ImportEnd::StoreFailed;
      }
    }
    refreshScreen(lib);
    if (escPressed(lib)) return ImportEnd::Interrupted;
  }
  return ImportEnd::Finished;
}

bool finishImport(Import& imp) {
  ChainContext& ctx = imp.ctx;
  if (imp.added > 0) {
    setUInt2(ctx.systemRecord, sys::accountCapacity, imp.capacity);
    std::string& bookRec = ctx.bookRecords[static_cast<size_t>(kInventory)];
    setInt2(bookRec, book::accountCount, int2At(bookRec, book::accountCount) + imp.added);
    setFlag(ctx.systemRecord, sys::pageStructureChanged, true);
  }
  // The held AMAP record, the Book records and SYSTEM with the records in use.
  if (!writePendingCounts(imp.lib, imp.pending)) return false;
  return rebuildPageDirectory(imp.lib);
}

}  // namespace keda::priceimport
