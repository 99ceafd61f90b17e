// Searching a Book for a text in the numbers and titles of its page lines. The
// search starts at F7 or at a typed character (which is then the start of the
// text). Capitals and small letters count the same. Asking again for the text
// just found goes on after the line where it was found, so that the user can
// step through every line that holds it; the cursor is taken section by
// section, as the tabs turn, to the page and line of the find.
#include "frame/library/recordio.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/text.h"
#include "main/main.h"

namespace keda::mainprog {

namespace {

constexpr char kTypedMark = '\xaf';  // the proposal counts as already typed

bool readLine(Library& lib, long recno, std::string& line) {
  int status = 0;
  readPageLine(lib, recno, line, status);
  return status == 0 && line.size() >= static_cast<size_t>(pageline::kMinLength) &&
         !pageline::endsScan(line);
}

// The first record of the Book's first page that holds anything; 0 = none.
long firstRecordOfBook(const ChainContext& ctx) {
  for (int s = 1; s <= 17; ++s)
    for (int p = 0, e; (e = pageEntry(ctx, ctx.currentBook, s, p)) >= 0; ++p)
      if (e > 0) return e;
  return 0;
}

// Where the scan starts: after the last find when the same text is asked for
// again in the same Book, otherwise at the Book's first page.
long scanStart(Main& m, const std::string& wanted) {
  if (m.searchRecord > 0 && upperCase(m.searchText) == wanted) {
    std::string line;
    if (readLine(m.lib, m.searchRecord, line) &&
        smallAt(line, pageline::book) == m.ctx.currentBook)
      return m.searchRecord + 1;
  }
  return firstRecordOfBook(m.ctx);
}

long scan(Main& m, long from, const std::string& wanted) {
  for (long r = from; from > 0 && r <= m.ctx.pageLineCount; ++r) {
    std::string line;
    if (!readLine(m.lib, r, line) || smallAt(line, pageline::book) != m.ctx.currentBook) break;
    if (upperCase(textAt(line, pageline::text)).find(wanted) != std::string::npos) return r;
  }
  return 0;
}

// Turns the tabs one by one to the section of the line, then shows its page
// with the cursor on it.
void placeCursor(Main& m, const std::string& line) {
  ChainContext& ctx = m.ctx;
  const int section = smallAt(line, pageline::section);
  m.searchPlacing = true;
  for (int step = 0; step < 17 && ctx.currentSection < section; ++step) movementKey(m, 3);
  for (int step = 0; step < 17 && ctx.currentSection > section; ++step) movementKey(m, 4);
  m.searchPlacing = false;
  ctx.currentPage = smallAt(line, pageline::page);
  ctx.currentLine = smallAt(line, pageline::line);
  drawPage(m);
  clearMessages(m.lib);
  showPageBar(m);
}

}  // namespace

void search(Main& m, int typed) {
  // Only a page that offers Search can be searched; a typed character is then
  // left to the other keys of the loop.
  if (m.bar.labels().find("|Search|") == std::string::npos) {
    if (typed != 0) m.taken = false;
    return;
  }
  if (typed == 0 && m.searchTyped) {
    m.searchText.clear();
    m.searchRecord = 0;
  }
  const std::string proposal =
      typed != 0 ? std::string{kTypedMark, static_cast<char>(typed)} : m.searchText;
  const std::string answer = inputField(m.lib, "A00010Text to search for", proposal);
  if (answer == "RESTART" || trimBoth(answer).empty()) {
    showPageBar(m);
    return;
  }
  const std::string wanted = upperCase(answer);
  const long found = scan(m, scanStart(m, wanted), wanted);
  m.searchText = answer;
  m.searchTyped = typed != 0;
  if (found == 0) {
    m.searchRecord = 0;
    showPageBar(m);
    showMessage(m.lib, answer + " was not found");
    return;
  }
  m.searchRecord = found;
  std::string line;
  readLine(m.lib, found, line);
  placeCursor(m, line);
}

}  // namespace keda::mainprog
