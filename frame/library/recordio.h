// The record routines that programs call: readRecord / writeRecord with their
// statuses, closeSection, the page-line file (section "PAGES") and the
// record counts. They add to the plain store the rules of the system: "TRANS"
// written with empty data frees the record; "LEDGER" written with empty data
// stores the five Book records of the chain context (LEDGER records 1..5).
#pragma once

#include <source_location>
#include <string>
#include <string_view>

#include "frame/library/store.h"

namespace keda {

class Library;

inline constexpr std::string_view kPageSection = "PAGES";

// What a read of one record answered: the record only when the read was
// Okay. record() on any other answer is a fault of the program, so a status
// cannot be taken for the record's fields; word() gives the status word for a
// message that shows it.
class [[nodiscard]] RecordRead {
 public:
  RecordRead(StoreStatus status, std::string record);

  StoreStatus status() const { return status_; }
  bool ok() const { return status_ == StoreStatus::Okay; }
  explicit operator bool() const { return ok(); }
  // Never written, or beyond the last record written.
  bool missing() const {
    return status_ == StoreStatus::Empty || status_ == StoreStatus::BeyondEnd;
  }
  // The store could not answer.
  bool failed() const { return status_ == StoreStatus::Error; }
  // Throws ProgramFault (illegal function call) unless the read was Okay.
  const std::string& record(std::source_location where = std::source_location::current()) const;
  // "OKAY", "EMPTY", "BEYOND END" or "ERROR".
  const char* word() const { return statusWord(status_); }

 private:
  StoreStatus status_;
  std::string record_;
};

// The record as the store holds it, with its status. ctx.resultText is left
// holding the record, or the status word. Slot and lock are accepted as the
// programs pass them; they do not change what is read.
RecordRead readRecord(Library& lib, std::string_view section, long recno, int slot = 1,
                      int lock = 0);
// Okay or Error; the word ("OKAY", "ERROR") is also left in ctx.resultText.
StoreStatus writeRecord(Library& lib, std::string_view section, long recno, int mode,
                        std::string_view data);
// Commits; Okay when it did (ctx.libraryStatus is then empty, else "ERROR").
StoreStatus closeSection(Library& lib, std::string_view section);
// Closes the seven sections in the order of the chaining protocol, every one
// even after a failure; Error when any of them failed.
StoreStatus closeAllSections(Library& lib);

// One page-line record by number (from 1). A read that is not Okay leaves
// the buffer as it was.
StoreStatus readPageLine(Library& lib, long recno, std::string& buffer);
StoreStatus writePageLine(Library& lib, long recno, std::string_view buffer);
// Record number at which a line with this key (first four characters) stands or
// belongs, by binary search over records 1..ctx.pageLineCount.
int pageLinePosition(Library& lib, std::string_view pageLine);

// Records in a store file: the store files are numbered 1 SYSTEM, 2 LEDGER,
// 3 ACCOUNT, 4 AMAP, 5 ANALYSIS, 6 TMAP, 7 TRANS, 8 POST, 9 PAGES.
long recordCount(Library& lib, int fileNumber);
// recordCount x the file's record length; a count of -20 or less is 32767
// records, -19..-1 none.
double storeFileSize(Library& lib, int fileNumber);
// That rule for a reported count: the number of records it stands for.
long countedRecords(long reportedCount);

}  // namespace keda
