// The full-screen viewer of the "Display" device: the report's lines kept as
// they come, cut into pages, and a view over them that the user
// moves with the keys while the report is made and after it has ended.
#include "frame/library/viewer.h"

#include <algorithm>

#include "frame/base/context.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"

namespace keda {

namespace {

constexpr size_t kViewerRows = 24;
constexpr size_t kLongestKeptHeading = kViewerRows / 2;
constexpr int kScrollStep = 40;
constexpr std::string_view kViewerHelp =
    "PgDn/Enter next screen  Up PgUp Home End  Left Right  Esc stop";
constexpr std::string_view kViewerEnd = "End of report - press any key  (Up PgUp Home: look back)";

}  // namespace

// ---- Pages and the view --------------------------------------------------------

size_t ReportViewer::pageEnd(size_t page) const {
  return page + 1 < pages_.size() ? pages_[page + 1].start : lines_.size();
}

// The heading lines kept at the top of the page's screens (0 = none).
size_t ReportViewer::pinnedLines(size_t page) const {
  const size_t heading = pages_[page].headingLines;
  return heading <= kLongestKeptHeading ? heading : 0;
}

size_t ReportViewer::bodyRows(size_t page) const { return kViewerRows - pinnedLines(page); }

size_t ReportViewer::bodyStart(size_t page) const { return pages_[page].start + pinnedLines(page); }

// The top of the last screen of a page when it is read screen by screen.
size_t ReportViewer::lastScreenTop(size_t page) const {
  const size_t start = bodyStart(page), end = pageEnd(page);
  if (end <= start) return start;
  return start + (end - start - 1) / bodyRows(page) * bodyRows(page);
}

bool ReportViewer::lineVisible(size_t index) const {
  const Page& page = pages_[viewPage_];
  if (index < page.start || index >= pageEnd(viewPage_)) return false;
  if (index < page.start + pinnedLines(viewPage_)) return true;
  const size_t top = std::max(viewTop_, bodyStart(viewPage_));
  return index >= top && index < top + bodyRows(viewPage_);
}

bool ReportViewer::atLastLine() const { return lines_.empty() || lineVisible(lines_.size() - 1); }

void ReportViewer::moveForward(size_t count) {
  const size_t top = std::max(viewTop_, bodyStart(viewPage_));
  if (top + bodyRows(viewPage_) < pageEnd(viewPage_)) {
    viewTop_ = top + count;
    return;
  }
  for (size_t next = viewPage_ + 1; next < pages_.size(); ++next) {
    if (pages_[next].start == pageEnd(next)) continue;  // an empty page
    viewPage_ = next;
    viewTop_ = bodyStart(next);
    return;
  }
}

void ReportViewer::moveBack(size_t count) {
  const size_t top = std::max(viewTop_, bodyStart(viewPage_));
  if (top > bodyStart(viewPage_)) {
    viewTop_ = top - std::min(count, top - bodyStart(viewPage_));
    return;
  }
  for (size_t previous = viewPage_; previous-- > 0;) {
    if (pages_[previous].start == pageEnd(previous)) continue;
    viewPage_ = previous;
    // A line back shows the page's last line at the bottom; a screen back
    // shows the page's last screen.
    const size_t end = pageEnd(previous), start = bodyStart(previous);
    viewTop_ = count == 1 && end > start + bodyRows(previous) ? end - bodyRows(previous)
                                                              : lastScreenTop(previous);
    return;
  }
}

// ---- Drawing -------------------------------------------------------------------

// What a line shows on the screen: printer control strings and control bytes
// take no room on paper, so they are left out here too.
std::string ReportViewer::visiblePart(const Library& lib, const std::string& line) const {
  std::string text = line;
  for (const std::string* control :
       {&lib.ctx.printerSetupText, &lib.ctx.condensedOnText, &lib.ctx.condensedOffText}) {
    if (control->empty()) continue;
    for (size_t at; (at = text.find(*control)) != std::string::npos;)
      text.erase(at, control->size());
  }
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 32; });
  const size_t left = static_cast<size_t>(left_);
  text = left < text.size() ? text.substr(left, Screen::kCols) : "";
  text.resize(Screen::kCols, ' ');
  return text;
}

void ReportViewer::draw(Library& lib, Wait wait) {
  const Page& page = pages_[viewPage_];
  const size_t pinned = pinnedLines(viewPage_);
  const size_t top = std::max(viewTop_, bodyStart(viewPage_));
  const size_t end = pageEnd(viewPage_);
  for (size_t row = 1; row <= kViewerRows; ++row) {
    const size_t index = row <= pinned ? page.start + row - 1 : top + (row - pinned - 1);
    const std::string text =
        index < end ? visiblePart(lib, lines_[index]) : std::string(Screen::kCols, ' ');
    lib.screen.put(static_cast<int>(row), 1, text, 7, false);
  }
  std::string bottom(wait == Wait::Finished && atLastLine() ? kViewerEnd : kViewerHelp);
  if (!lines_.empty()) {
    const std::string where =
        "Line " + std::to_string(std::min(top, end - 1) + 1) + "/" + std::to_string(lines_.size());
    if (bottom.size() + 2 + where.size() <= static_cast<size_t>(Screen::kCols))
      bottom += std::string(Screen::kCols - bottom.size() - where.size(), ' ') + where;
  }
  bottom.resize(Screen::kCols, ' ');
  lib.screen.put(Screen::kRows, 1, bottom, 7, true);
  refreshScreen(lib);
}

// ---- Keys ----------------------------------------------------------------------

// While the report is made: waits until the newest line is in view (the
// program then goes on) or the user stops the report. At the end: waits until
// the user leaves.
void ReportViewer::handleKeys(Library& lib, Wait wait) {
  for (;;) {
    draw(lib, wait);
    const int code = readKey(lib, -1);
    const size_t screen = bodyRows(viewPage_);
    if (code == key::Esc) {
      if (wait == Wait::Producing) {
        stopped_ = true;
        lib.ctx.printFailed = kTrue;
      }
      return;
    }
    if (code == key::Left || code == key::Right) {
      const int widest = std::max(0, lib.ctx.reportWidth - Screen::kCols);
      left_ = std::clamp(left_ + (code == key::Right ? kScrollStep : -kScrollStep), 0, widest);
    } else if (code == key::Up || code == key::PgUp) {
      moveBack(code == key::Up ? 1 : screen);
    } else if (code == key::Home) {
      viewPage_ = 0;
      viewTop_ = bodyStart(0);
    } else if (code == key::End) {
      viewPage_ = pages_.size() - 1;
      while (viewPage_ > 0 && pages_[viewPage_].start == pageEnd(viewPage_)) --viewPage_;
      viewTop_ = lastScreenTop(viewPage_);
    } else if (wait == Wait::Finished && atLastLine()) {
      return;  // any other key at the last screen leaves the viewer
    } else {
      moveForward(code == key::Down ? 1 : screen);
    }
    if (wait == Wait::Producing && atLastLine()) return;
  }
}

// ---- The device ----------------------------------------------------------------

void ReportViewer::open(Library& lib) {
  saved_ = lib.screen;
  open_ = true;
  draw(lib, Wait::Producing);
}

void ReportViewer::addLine(Library& lib, const std::string& line) {
  if (stopped_) return;
  if (!open_) open(lib);
  lines_.push_back(line);
  const size_t index = lines_.size() - 1;
  if (!lineVisible(index)) {
    handleKeys(lib, Wait::Producing);
    if (stopped_) return;
    draw(lib, Wait::Producing);
    return;
  }
  const size_t pinned = pinnedLines(viewPage_);
  const size_t start = pages_[viewPage_].start;
  const size_t row = index < start + pinned
                         ? index - start + 1
                         : index - std::max(viewTop_, bodyStart(viewPage_)) + pinned + 1;
  lib.screen.put(static_cast<int>(row), 1, visiblePart(lib, line), 7, false);
}

void ReportViewer::startPage() {
  if (stopped_ || pages_.back().start == lines_.size()) return;
  pages_.push_back(Page{lines_.size(), 0});
}

void ReportViewer::markHeading() {
  Page& page = pages_.back();
  if (page.headingLines == 0) page.headingLines = lines_.size() - page.start;
}

void ReportViewer::close(Library& lib) {
  if (!open_) return;
  if (!stopped_) {
    if (pages_.size() > 1 && pages_.back().start == lines_.size()) pages_.pop_back();
    viewPage_ = std::min(viewPage_, pages_.size() - 1);
    handleKeys(lib, Wait::Finished);
  }
  lib.screen = saved_;
  open_ = false;
}

}  // namespace keda
