// Searching a Book for a text in the numbers and titles of its page lines. The
// search starts at the Search key or at a typed character (which is then the
// start of the text). Capitals and small letters count the same. Asking again
// for the text just found goes on after the line where it was found, so that
// the user can step through every line that holds it; the cursor is taken
// section by section, as the tabs turn, to the page and line of the find.
#include "frame/base/text.h"
#include "frame/browser/browser.h"
#include "frame/library/recordio.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/sections.h"

namespace keda::browser {

namespace {

constexpr char kTypedMark = '\xaf';  // the proposal counts as already typed

bool readLine(Library& lib, long recno, std::string& line) {
  return readPageLine(lib, recno, line) == StoreStatus::Okay &&
         line.size() >= static_cast<size_t>(pageline::kMinLength) && !pageline::endsScan(line);
}

// The first record of the Book's first page that holds anything; 0 = none.
long firstRecordOfBook(const ChainContext& ctx) {
  for (int s = 1; s <= kLastSection; ++s)
    for (int p = 0, e; (e = pageEntry(ctx, ctx.currentBook, s, p)) >= 0; ++p)
      if (e > 0) return e;
  return 0;
}

// Where the scan starts: after the last find when the same text is asked for
// again in the same Book, otherwise at the Book's first page.
long scanStart(Browser& b, const std::string& wanted) {
  if (b.searchRecord > 0 && upperCase(b.searchText) == wanted) {
    std::string line;
    if (readLine(b.lib, b.searchRecord, line) && smallAt(line, pageline::book) == b.ctx.currentBook)
      return b.searchRecord + 1;
  }
  return firstRecordOfBook(b.ctx);
}

long scan(Browser& b, long from, const std::string& wanted) {
  for (long r = from; from > 0 && r <= b.ctx.pageLineCount; ++r) {
    std::string line;
    if (!readLine(b.lib, r, line) || smallAt(line, pageline::book) != b.ctx.currentBook) break;
    if (upperCase(textAt(line, pageline::text)).find(wanted) != std::string::npos) return r;
  }
  return 0;
}

// Turns the tabs one by one to the section of the line, then shows its page
// with the cursor on it.
void placeCursor(Browser& b, const std::string& line) {
  ChainContext& ctx = b.ctx;
  const int section = smallAt(line, pageline::section);
  b.searchPlacing = true;
  for (int step = 0; step < kLastSection && ctx.currentSection < section; ++step)
    movementKey(b, move::nextSection);
  for (int step = 0; step < kLastSection && ctx.currentSection > section; ++step)
    movementKey(b, move::previousSection);
  b.searchPlacing = false;
  ctx.currentPage = smallAt(line, pageline::page);
  ctx.currentLine = smallAt(line, pageline::line);
  drawPage(b);
  clearMessages(b.lib);
  b.showLabelBar();
}

}  // namespace

void search(Browser& b, int typed) {
  if (typed == 0 && b.searchTyped) {
    b.searchText.clear();
    b.searchRecord = 0;
  }
  const std::string proposal =
      typed != 0 ? std::string{kTypedMark, static_cast<char>(typed)} : b.searchText;
  const std::string answer = inputField(b.lib, b.searchPrompt(), proposal);
  if (answer == "RESTART" || trimBoth(answer).empty()) {
    b.showLabelBar();
    return;
  }
  const std::string wanted = upperCase(answer);
  const long found = scan(b, scanStart(b, wanted), wanted);
  b.searchText = answer;
  b.searchTyped = typed != 0;
  if (found == 0) {
    b.searchRecord = 0;
    b.showLabelBar();
    showMessage(b.lib, answer + " was not found");
    return;
  }
  b.searchRecord = found;
  std::string line;
  readLine(b.lib, found, line);
  placeCursor(b, line);
}

}  // namespace keda::browser
