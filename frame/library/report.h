// Printed output. Every report line goes through reportOutput(), which sends it
// to ctx.outputDevice:
//   "Disk"     appended to SPOOL.TXT in the data directory (kept open while
//              the channel is open; flushed to the disk when it closes);
//   "Printer"  collected as one print job, handed at closeOutputChannel() to the
//              printer command of the settings (printcommand.h), or written as
//              the next numbered file PRINTS/JOBnnnn.PRN when no command is set
//              or when the command does not take it - it fails, runs out of
//              its time limit or is given up with Esc (the job is kept there
//              to be printed again, and the message row says so);
//   "Display"  the full-screen viewer of viewer.h: the report as it is
//              produced, a screen at a time, with the keys to move back over
//              it and across ctx.reportWidth; Esc sets ctx.printFailed.
// Tests set a capture that receives the lines instead of any device.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/library/viewer.h"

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

// The open spool file of the "Disk" device: opened at the report's first line,
// written through a buffer, flushed to the disk and closed with the channel.
struct SpoolFile {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file;
  bool failed = false;  // it could not be opened or written: the output is lost
};

class ReportOutput {
 public:
  ReportCapture* capture = nullptr;  // set by tests
  // Internal state of the open channel.
  std::string pendingLine;       // a line left open by control 0
  std::vector<std::string> job;  // printer job
  SpoolFile spool;               // disk
  ReportViewer viewer;           // display
  int linesCounted = 0;          // ctx.printedLines as the last call left it
};

// control < 0: output text and end the line -control times; 0: leave the line
// open ("END HEADING" with 0 prints nothing and ends a page heading); > 0: centre
// the text in control columns; a text of character 12 is a form feed.
// Adds to ctx.printedLines; sets ctx.printFailed on failure. A program sets
// ctx.printedLines to 0 as it starts a page: where it does so without a form
// feed (a report on the Display may), a new page starts all the same.
void reportOutput(Library& lib, std::string_view text, int control);
// Ends the current report: the printer job is handed over, the spool file
// flushed to the disk and closed (a failure there sets ctx.printFailed), the
// viewer waits until the user leaves it. Clears ctx.outputChannelOpen.
void closeOutputChannel(Library& lib);

}  // namespace keda
