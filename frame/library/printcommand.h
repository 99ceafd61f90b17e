// The printer command of the installation: a print job handed to it on its
// standard input, with a time limit and Esc to give up waiting.
//
// The command is the user's setting and is run by /bin/sh -c as it is written;
// the job goes only to its standard input, so no text of a report can change
// what is run. Its own output is discarded so that it cannot disturb the
// screen. It runs in a process group of its own: a command that is given up or
// runs out of time is ended with everything it started, and reaped, before
// the answer comes back.
#pragma once

#include <string>
#include <string_view>

namespace keda {

class Library;

enum class PrinterRun {
  Taken,     // the command read the whole job and ended with status 0
  Failed,    // it could not be started, or ended otherwise
  TimedOut,  // it was still at work when the time limit ran out
  GivenUp,   // Esc was pressed while waiting
};

// Runs the command over the job, waiting at most timeLimitSeconds. While it
// waits it looks at the keys (Esc gives up; other keys typed ahead are kept)
// and, after a moment, shows "Waiting for the printer ... Esc to give up" on
// the message row; the screen is put back as it was when the job is taken.
PrinterRun runPrinterCommand(Library& lib, const std::string& command, std::string_view job,
                             int timeLimitSeconds);

}  // namespace keda
