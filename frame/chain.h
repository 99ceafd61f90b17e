// Chaining from one program to the next, the error handler, and the help-file
// screen. The dispatcher runs one program at a time: each returns the name of
// the next; a run-time fault in a program goes to the error handler.
#pragma once

#include <string>
#include <string_view>

#include "frame/base/fault.h"

namespace keda {

class Library;
class Operation;

// Runs programs from `first` until one answers "" (leave the system) and
// returns 0, or the key source runs out (also 0). Faults go to errorHandler.
int runPrograms(Library& lib, std::string first);

// Shows "Error Code <n> in Line Number <place> has occured ... Please Rebuild the
// Books" three times ("Error Code <n> has occured ..." when the fault has no
// place in the program, place 0). From a running system it answers "KEDALOAD"
// (when that program exists), which reloads the records and restarts the main
// program; otherwise it closes the files and the store and answers "". Writes
// nothing.
std::string errorHandler(Library& lib, int errorCode, int place);
std::string errorMessage(int errorCode, int place);

// The store would not keep what was written (a commit or a closing failed):
// what was not committed is gone, so the records in memory are no longer
// those on disk. Says so - "The Books could not be written: the last change
// was not stored", or for the operation whose commit failed what it lost
// ("The Invoice was not stored: the Books could not be written") - sets the
// failure mark (SYSTEM 52) in the stored SYSTEM record, and answers the next
// program as the error handler does: "KEDALOAD" reloads the Books from a
// running system, otherwise "" ends the run with status 1 and the message.
std::string storeFailure(Library& lib);
std::string storeFailure(Library& lib, const Operation& op);

enum class ChainStart {
  Ready,   // the sections are closed: the caller returns the program's name
  GaveUp,  // Esc at the disk-swap prompt: the caller stays where it was
  Failed,  // closing the sections failed: reported, the caller returns storeFailure's answer
};

// While the program's file is not on the disk: "Swap the Program Disks and
// Press any Key", a key, and the files closed (the disk may have changed),
// until it is there. With escGivesUp, Esc gives up at once, whatever disk is
// in the drive by then: the message is cleared and the answer is false. The
// message stays on the screen when the program was found after a wait.
[[nodiscard]] bool waitForProgramDisk(Library& lib, const std::string& program, bool escGivesUp);

// The chaining protocol: waits at "Swap the Program Disks and Press any Key"
// while the program does not exist (escGivesUp: Esc gives up), then closes the
// sections of the store, which commits what the program wrote.
[[nodiscard]] ChainStart prepareChain(Library& lib, const std::string& program, bool escGivesUp);
// The same without a way back (Esc does not give up): the program's name, or
// when the sections could not be closed, storeFailure's answer.
[[nodiscard]] std::string chainTo(Library& lib, const std::string& program);

// The help-file screen: the box (drawn by the caller), the first 13 lines of
// BASE.SOS, cut or padded to 44 characters (a character that cannot be shown
// as a blank), highlighted from row top + 1 at column 19; or the "cannot be
// read" message. smallF: "The Help file " in place of "The Help File ". A file
// that breaks the rules of help files (frame/helpfile.h) has its first fault
// named on row 1. Then "Press any key to Clear" (or the given text) at row 2,
// column 29, and one key.
void showHelpFile(Library& lib, std::string_view baseName, int top, bool smallF,
                  std::string_view clearText = "Press any key to Clear");

}  // namespace keda
