// The pages of a history run: each page starts with the business name and
// the Book, the title with the working date and the page number and an empty
// line; a page is full at 58 lines. On the Display the pages follow one
// another without form feeds; the viewer still knows each page by its line
// count starting afresh, and shows it under its own heading.
#include <algorithm>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/report.h"
#include "frame/reports/report_frame.h"
#include "programs/history/history.h"

namespace keda::history {

namespace {

constexpr int kTitleWidth = 79;

std::string bookTitle(const Run& run) {
  if (run.book == kJobCards) return "JOB CARDS";
  return trimBoth(run.ctx.bookNames[static_cast<size_t>(run.book)]) + " BOOK";
}

}  // namespace

void printPageHeading(Run& run) {
  ChainContext& ctx = run.ctx;
  const std::string name = reports::businessName(ctx);
  reports::PageHeading heading;
  heading.width = std::max(kRuleWidth, 2 * static_cast<int>(name.size()) + 34);
  heading.lines = {
      {name + " - " + bookTitle(run), kTitleWidth},
      {"TRANSACTION HISTORY TO " + run.today + " " + reports::pageText(run.page + 1), kTitleWidth},
      {"", -1},
  };
  // The Display runs the pages on: no form feed between them.
  if (ctx.outputDevice == "Display") ctx.printedLines = 0;
  reports::printPageHeading(run.lib, heading, run.page);
}

void pageCheck(Run& run) {
  if (reports::pageFull(run.ctx, kPageLines - 1)) printPageHeading(run);
}

void printLine(Run& run, const std::string& text, int control) {
  reportOutput(run.lib, text, control);
  pageCheck(run);
}

}  // namespace keda::history
