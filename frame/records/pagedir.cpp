// The page directory: rebuilt from the page-line file, and kept in step with
// the lines that the page-line procedures move.
#include "frame/records/pagedir.h"

#include <algorithm>

#include "frame/base/encodings.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/records/pageline.h"

namespace keda {

namespace {

// Two characters 27: the int2 code of 0.
const std::string kBlankPage(2, static_cast<char>(27));

// Makes the directory reach page p and gives the page its first record r
// unless it has one already.
void notePage(std::string& dir, int p, long r) {
  // Page p starts at offset 2p, so page 3 takes offsets 6 and 7. Pages skipped on the way there
  // are filled in as blank.
  size_t at = 2 * static_cast<size_t>(p);
  while (dir.size() < at + 2) dir += kBlankPage;
  // The first record noted for a page stays. The rebuilds read records in rising order, so that is
  // the page's lowest one.
  if (dir.compare(at, 2, kBlankPage) == 0) dir.replace(at, 2, encodeInt2(static_cast<int>(r)));
}

// Lines are tested with this before their numbers select a directory element. The valid pairs lie
// at 6 x 1 + 1 = 7 to 6 x 17 + 5 = 107, and no two share an element.
bool validPlace(int b, int s) { return b >= 1 && b <= 5 && s >= 1 && s <= 17; }

bool inShift(long r, long first, long last) { return r >= first && r <= last; }

}  // namespace

std::string& pageDirectoryOf(ChainContext& ctx, int book, int section) {
  return ctx.pageDirectory.at(static_cast<size_t>(6 * section + book));
}

int pageEntry(const ChainContext& ctx, int book, int section, int page) {
  const std::string& dir = ctx.pageDirectory.at(static_cast<size_t>(6 * section + book));
  size_t at = 2 * static_cast<size_t>(page);
  if (page < 0 || dir.size() < at + 2) return -1;
  return decodeInt2(std::string_view(dir).substr(at, 2));
}

int jobCardsStart(const ChainContext& ctx) {
  return ctx.jobCardsLineStart.size() < 2 ? 0 : decodeInt2(ctx.jobCardsLineStart);
}

bool rebuildPageDirectory(Library& lib) {
  ChainContext& ctx = lib.ctx;
  // Everything is blanked first because notePage never replaces an entry that is set; old record
  // numbers would survive the scan.
  for (int b = 1; b <= 5; ++b)
    for (int s = 1; s <= 17; ++s) pageDirectoryOf(ctx, b, s) = kBlankPage;
  long jobStart = 0;
  bool ok = true;
  for (long r = 1; r <= ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(lib, r, line) != StoreStatus::Okay) {
      ok = false;
      break;
    }
    if (line.size() < 4 || pageline::endsScan(line)) break;
    int b = smallAt(line, pageline::book);
    int s = smallAt(line, pageline::section);
    // A line with an impossible Book or section is passed over without ending the scan.
    if (!validPlace(b, s)) continue;
    if (b == 5 && jobStart == 0) jobStart = r;
    notePage(pageDirectoryOf(ctx, b, s), smallAt(line, pageline::page), r);
  }
  // This is stored after a failed read too, from the lines read up to then.
  ctx.jobCardsLineStart = encodeInt2(ctx.jobCardsEnabled ? static_cast<int>(jobStart) : 0);
  return ok;
}

bool rebuildPageDirectory(Library& lib, int book, int fromSection) {
  ChainContext& ctx = lib.ctx;
  int first = std::max(1, fromSection);
  for (int s = first; s <= 17; ++s) pageDirectoryOf(ctx, book, s) = kBlankPage;
  // Starting at the section's first line spares reading the earlier ones. The start of the Job
  // Cards lines is not touched by this form.
  long start = fromSection <= 0 ? 1 : pageLinePosition(lib, pageline::keyOf(book, first, 0, 0));
  for (long r = start; r <= ctx.pageLineCount; ++r) {
    std::string line;
    if (readPageLine(lib, r, line) != StoreStatus::Okay) return false;
    if (line.size() < 4 || pageline::endsScan(line)) break;
    int b = smallAt(line, pageline::book);
    // The lines stand in Book order, so the first line of a later Book ends the search.
    if (b > book) break;
    int s = smallAt(line, pageline::section);
    if (b != book || s < first || !validPlace(b, s)) continue;
    notePage(pageDirectoryOf(ctx, b, s), smallAt(line, pageline::page), r);
  }
  return true;
}

// The range is given in the record numbers from before the move. For an insert at record 40,
// entries from 40 up gain 1 and 39 stays. This must run before notePageLine, or the new line's own
// entry would be shifted as well.
void followPageLineShift(ChainContext& ctx, long first, long last, int delta) {
  if (first > last) return;
  for (int b = 1; b <= 5; ++b)
    for (int s = 1; s <= 17; ++s) {
      std::string& dir = pageDirectoryOf(ctx, b, s);
      for (size_t at = 0; at + 2 <= dir.size(); at += 2) {
        const int r = decodeInt2(std::string_view(dir).substr(at, 2));
        // An entry of 0 marks a blank page, not a record, and must stay 0.
        if (r > 0 && inShift(r, first, last)) dir.replace(at, 2, encodeInt2(r + delta));
      }
    }
  const int start = jobCardsStart(ctx);
  if (ctx.jobCardsEnabled && start > 0 && inShift(start, first, last))
    ctx.jobCardsLineStart = encodeInt2(start + delta);
}

void notePageLine(ChainContext& ctx, std::string_view line, long r) {
  const int b = smallAt(line, pageline::book);
  const int s = smallAt(line, pageline::section);
  if (!validPlace(b, s)) return;
  std::string& dir = pageDirectoryOf(ctx, b, s);
  const int p = smallAt(line, pageline::page);
  const int entry = pageEntry(ctx, b, s, p);
  // Blanking a later entry lets notePage put r in its place: after the shift in an insert at 40,
  // the entry 41 becomes 40. An earlier entry is kept, and a page beyond the directory (-1) is
  // added by notePage.
  if (entry > r) dir.replace(2 * static_cast<size_t>(p), 2, kBlankPage);
  notePage(dir, p, r);
  const int start = jobCardsStart(ctx);
  if (ctx.jobCardsEnabled && b == kJobCards && (start == 0 || r < start))
    ctx.jobCardsLineStart = encodeInt2(static_cast<int>(r));
}

}  // namespace keda
