// The record routines over the store: status words in ctx.resultText and
// ctx.libraryStatus, the TRANS and LEDGER rules for empty data, the page-line
// file with its sorted search, and the sizes of the store files.
#include "frame/library/recordio.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "frame/base/encodings.h"
#include "frame/base/fault.h"
#include "frame/library/library.h"
#include "frame/library/limits.h"

namespace keda {

namespace {

constexpr size_t kKeyLength = 4;

Store& storeOf(Library& lib) {
  if (!lib.store) throw std::logic_error("The record store is not open");
  return *lib.store;
}

// A failure is also remembered by its kind, for the message of the operation
// it fails.
void noteStatus(Library& lib, StoreStatus s, StoreAccess access) {
  lib.ctx.libraryStatus = s == StoreStatus::Error ? "ERROR" : "";
  if (s == StoreStatus::Error) lib.lastFailedAccess = access;
}

// The store files by number, with the first record number and the length of
// their records (0 = the page-line length of the installation). The library
// knows the files, not their layouts: the lengths are those the layouts in
// frame/records give (a test holds the two together).
struct StoreFile {
  std::string_view section;
  int firstRecord;
  int recordLength;
};

constexpr StoreFile kStoreFiles[] = {
    {"SYSTEM", 0, 512}, {"LEDGER", 1, 64},   {"ACCOUNT", 1, 126},
    {"AMAP", 1, 254},   {"ANALYSIS", 1, 32}, {"TMAP", 1, 254},
    {"TRANS", 1, 38},   {"POST", 1, 20},     {kPageSection, 1, 0},
};

const StoreFile& storeFile(int fileNumber) {
  if (fileNumber < 1 || fileNumber > static_cast<int>(std::size(kStoreFiles)))
    throw std::out_of_range("No store file number " + std::to_string(fileNumber));
  return kStoreFiles[fileNumber - 1];
}

// Byte order of two page-line keys, compared as unsigned characters.
int compareKeys(std::string_view a, std::string_view b) {
  a = a.substr(0, kKeyLength);
  b = b.substr(0, kKeyLength);
  int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

RecordRead::RecordRead(StoreStatus status, std::string record)
    : status_(status), record_(status == StoreStatus::Okay ? std::move(record) : std::string()) {}

const std::string& RecordRead::record(std::source_location where) const {
  if (!ok())
    throw ProgramFault(kIllegalFunctionCall,
                       std::string("A record was used that the store did not give: ") + word(),
                       where);
  return record_;
}

RecordRead readRecord(Library& lib, std::string_view section, long recno, int /*slot*/,
                      int /*lock*/) {
  ReadResult r = storeOf(lib).read(section, recno);
  lib.ctx.resultText = r.status == StoreStatus::Okay ? r.data : statusWord(r.status);
  noteStatus(lib, r.status, StoreAccess::Read);
  return RecordRead(r.status, std::move(r.data));
}

StoreStatus writeRecord(Library& lib, std::string_view section, long recno, int /*mode*/,
                        std::string_view data) {
  Store& store = storeOf(lib);
  StoreStatus s;
  if (data.empty() && section == "TRANS") {
    s = store.erase(section, recno);
  } else if (data.empty() && section == "LEDGER") {
    s = StoreStatus::Okay;
    for (int b = 1; b <= 5 && s == StoreStatus::Okay; ++b)
      s = store.write(section, b, lib.ctx.bookRecords[b]);
  } else {
    s = store.write(section, recno, data);
  }
  s = s == StoreStatus::Okay ? s : StoreStatus::Error;
  lib.ctx.resultText = statusWord(s);
  noteStatus(lib, s, StoreAccess::Write);
  return s;
}

StoreStatus closeSection(Library& lib, std::string_view section) {
  const StoreStatus s = storeOf(lib).closeSection(section);
  noteStatus(lib, s, StoreAccess::Write);
  return s;
}

StoreStatus closeAllSections(Library& lib) {
  StoreStatus result = StoreStatus::Okay;
  for (std::string_view section :
       {"SYSTEM", "LEDGER", "ACCOUNT", "AMAP", "ANALYSIS", "TMAP", "TRANS"})
    if (closeSection(lib, section) != StoreStatus::Okay) result = StoreStatus::Error;
  noteStatus(lib, result, StoreAccess::Write);
  return result;
}

StoreStatus readPageLine(Library& lib, long recno, std::string& buffer) {
  ReadResult r = storeOf(lib).read(kPageSection, recno);
  if (r.status == StoreStatus::Okay) buffer = std::move(r.data);
  noteStatus(lib, r.status, StoreAccess::Read);
  return r.status;
}

StoreStatus writePageLine(Library& lib, long recno, std::string_view buffer) {
  const StoreStatus s = storeOf(lib).write(kPageSection, recno, buffer);
  noteStatus(lib, s, StoreAccess::Write);
  return s;
}

// The first record, of 1..pageLineCount, whose key is not below the line's key;
// pageLineCount + 1 when every key is below it. A record holding the end-of-file
// mark, and every record after it, counts as above any key; so does a record
// that cannot be read (the caller's own reads of the records it then moves meet
// the same failure and report it).
int pageLinePosition(Library& lib, std::string_view pageLine) {
  Store& store = storeOf(lib);
  int low = 1;
  int high = lib.ctx.pageLineCount + 1;
  while (low < high) {
    int mid = low + (high - low) / 2;
    ReadResult r = store.read(kPageSection, mid);
    bool below = r.status == StoreStatus::Okay && r.data.find(kEndOfFile) == std::string::npos &&
                 compareKeys(r.data, pageLine) < 0;
    if (below)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

long recordCount(Library& lib, int fileNumber) {
  const StoreFile& file = storeFile(fileNumber);
  Store& store = storeOf(lib);
  long last = store.lastRecord(file.section);
  if (last < 0) return last;  // the store could not tell
  // A damaged extent counts as no more records than the section can hold.
  const long limit = limits::highestRecordOf(file.section);
  if (limit != limits::kNoLimit) last = std::min(last, limit);
  // Record 0 counts too in a file numbered from 0, once it has been written.
  if (file.firstRecord == 0 && store.read(file.section, 0).status != StoreStatus::BeyondEnd)
    return last + 1;
  return last;
}

long countedRecords(long reportedCount) {
  if (reportedCount <= -20) return 32767;
  return reportedCount < 0 ? 0 : reportedCount;
}

double storeFileSize(Library& lib, int fileNumber) {
  const StoreFile& file = storeFile(fileNumber);
  int length = file.recordLength > 0 ? file.recordLength : lib.ctx.pageLineLength;
  return static_cast<double>(countedRecords(recordCount(lib, fileNumber))) * length;
}

}  // namespace keda
