// The "Display" device: a full-screen viewer that shows a report as it is
// produced. Rows 1-24 show the report, row 25 the keys (and where the view
// stands). The viewer keeps every line produced so far, so the user can move
// back over the report while it is still being made:
//
//   PgDn, Enter     the next screen (when it is not made yet, the report goes
//                   on until it is full)
//   Down            one line further
//   PgUp, Up        a screen, a line back
//   Home, End       the first screen, the last screen made so far
//   Left, Right     40 columns across the report's width (ctx.reportWidth)
//   Esc             stop the report: ctx.printFailed is set and nothing more is
//                   shown
//
// A page starts at a form feed, or where the program begins to count a page's
// lines afresh without one (see reportOutput), and on a fresh screen. The
// lines of a page before its "END HEADING" mark are its heading; a heading of
// up to 12 lines stays at the top of every further screen of its page while
// the rest of the page moves under it, so the heading in view is always that
// of the page whose lines are shown. When the report ends the viewer waits
// until the user leaves it (any key at the last screen; the other keys still
// move), then puts back the screen that the program had drawn.
#pragma once

#include <string>
#include <vector>

#include "frame/library/screen.h"

namespace keda {

class Library;

class ReportViewer {
 public:
  // A finished line. When it does not fit on the screen in view, the viewer
  // waits for the user to move on to it (or to stop the report).
  void addLine(Library& lib, const std::string& line);
  // A new page from the next line on (none when the page so far is empty).
  void startPage();
  // The lines of the page so far are its heading (only the first mark counts).
  void markHeading();
  // The report has ended: waits for the user to leave, unless the report was
  // stopped; the program's screen comes back.
  void close(Library& lib);

  bool stopped() const { return stopped_; }

 private:
  struct Page {
    size_t start = 0;  // index of the page's first line
    size_t headingLines = 0;
  };
  enum class Wait { Producing, Finished };

  size_t pageEnd(size_t page) const;
  size_t pinnedLines(size_t page) const;
  size_t bodyRows(size_t page) const;
  size_t bodyStart(size_t page) const;
  size_t lastScreenTop(size_t page) const;
  bool lineVisible(size_t index) const;
  bool atLastLine() const;
  void moveForward(size_t lines);
  void moveBack(size_t lines);
  void handleKeys(Library& lib, Wait wait);
  void draw(Library& lib, Wait wait);
  std::string visiblePart(const Library& lib, const std::string& line) const;
  void open(Library& lib);

  std::vector<std::string> lines_;
  std::vector<Page> pages_{Page{}};
  size_t viewPage_ = 0;  // the page in view
  size_t viewTop_ = 0;   // the first line in view below the page's kept heading
  int left_ = 0;         // first column shown
  bool open_ = false;
  bool stopped_ = false;
  Screen saved_;  // the program's screen, put back at the close
};

}  // namespace keda
