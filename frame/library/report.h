// Printed output. Every report line goes through reportOutput(), which sends it
// to ctx.outputDevice:
//   "Disk"     appended to SPOOL.TXT in the data directory;
//   "Printer"  collected as one print job, handed at closeOutputChannel() to the
//              printer command of the settings, or written as the next numbered
//              file PRINTS/JOBnnnn.PRN when no command is set or when the
//              command fails (the job is kept there to be printed again);
//   "Display"  a full-screen viewer, one screen at a time, scrolling left and
//              right across ctx.reportWidth; Esc sets ctx.printFailed.
// Tests set a capture that receives the lines instead of any device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/library/screen.h"

namespace keda {

class Library;

// The spool file of the "Disk" device, in the data directory.
inline constexpr std::string_view kSpoolFileName = "SPOOL.TXT";

// What a test sees of a report: finished lines (form feeds as "\f" lines) and
// the number of "END HEADING" marks.
struct ReportCapture {
  std::vector<std::string> lines;
  int headingMarks = 0;
  std::string text() const;  // lines joined with '\n'
};

class ReportOutput {
 public:
  ReportCapture* capture = nullptr;  // set by tests
  // Internal state of the open channel.
  std::string pendingLine;             // a line left open by control 0
  std::vector<std::string> job;        // printer job
  std::vector<std::string> viewer;     // lines on the current display screen
  int viewerTop = 0;                   // report lines shown on earlier screens
  int viewerLeft = 0;                  // first column shown (scrolled right)
  std::vector<std::string> pageLines;  // display: lines of the page until its heading mark
  int headingLines = 0;                // display: heading lines of the page (0 = none marked)
  bool pageBreakPending = false;       // display: a form feed waits for the next line
  bool abandoned = false;              // display: Esc pressed, output ignored until closed
  bool viewerOpen = false;             // display: the viewer has taken over the screen
  Screen savedScreen;                  // display: the program's screen, put back at close
};

// control < 0: output text and end the line -control times; 0: leave the line
// open ("END HEADING" with 0 prints nothing and ends a page heading); > 0: centre
// the text in control columns; a text of character 12 is a form feed.
// Adds to ctx.printedLines; sets ctx.printFailed on failure.
void reportOutput(Library& lib, std::string_view text, int control);
// Ends the current report: the printer job is handed over, the spool file
// closed, the viewer waits for a last key. Clears ctx.outputChannelOpen.
void closeOutputChannel(Library& lib);

}  // namespace keda
