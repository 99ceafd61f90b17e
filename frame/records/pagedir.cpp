// Rebuilding the page directory from the page-line file.
#include "frame/records/pagedir.h"

#include <algorithm>

#include "frame/encodings.h"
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
  size_t at = 2 * static_cast<size_t>(p);
  while (dir.size() < at + 2) dir += kBlankPage;
  if (dir.compare(at, 2, kBlankPage) == 0) dir.replace(at, 2, encodeInt2(static_cast<int>(r)));
}

bool validPlace(int b, int s) { return b >= 1 && b <= 5 && s >= 1 && s <= 17; }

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
  for (int b = 1; b <= 5; ++b)
    for (int s = 1; s <= 17; ++s) pageDirectoryOf(ctx, b, s) = kBlankPage;
  long jobStart = 0;
  bool ok = true;
  for (long r = 1; r <= ctx.pageLineCount; ++r) {
    std::string line;
    int status = 0;
    readPageLine(lib, r, line, status);
    if (status != 0) {
      ok = false;
      break;
    }
    if (line.size() < 4 || pageline::endsScan(line)) break;
    int b = smallAt(line, pageline::book);
    int s = smallAt(line, pageline::section);
    if (!validPlace(b, s)) continue;
    if (b == 5 && jobStart == 0) jobStart = r;
    notePage(pageDirectoryOf(ctx, b, s), smallAt(line, pageline::page), r);
  }
  ctx.jobCardsLineStart = encodeInt2(ctx.jobCardsEnabled ? static_cast<int>(jobStart) : 0);
  return ok;
}

bool rebuildPageDirectory(Library& lib, int book, int fromSection) {
  ChainContext& ctx = lib.ctx;
  int first = std::max(1, fromSection);
  for (int s = first; s <= 17; ++s) pageDirectoryOf(ctx, book, s) = kBlankPage;
  long start = fromSection <= 0 ? 1 : pageLinePosition(lib, pageline::keyOf(book, first, 0, 0));
  for (long r = start; r <= ctx.pageLineCount; ++r) {
    std::string line;
    int status = 0;
    readPageLine(lib, r, line, status);
    if (status != 0) return false;
    if (line.size() < 4 || pageline::endsScan(line)) break;
    int b = smallAt(line, pageline::book);
    if (b > book) break;
    int s = smallAt(line, pageline::section);
    if (b != book || s < first || !validPlace(b, s)) continue;
    notePage(pageDirectoryOf(ctx, b, s), smallAt(line, pageline::page), r);
  }
  return true;
}

}  // namespace keda
