// The file a dump is written to. It is created under a temporary name beside
// the chosen one ("~" + name, a name the user cannot mean, since it could only
// be typed as "~" + another name) and renamed to the chosen name when the dump
// is complete, replacing any file of that name; a dump that fails or is given
// up removes the temporary file and leaves the chosen name as it was.
//
// A write that fails is remembered with its error code (the run-time error
// numbering: 61 disk full, 70 permission denied, 72 disk-media error, 57 device
// I/O error), and every later write is passed over, so the caller tests once
// per row.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace keda {
class Library;
}

namespace keda::dump {

class DumpFile {
 public:
  DumpFile() = default;
  ~DumpFile();
  DumpFile(const DumpFile&) = delete;
  DumpFile& operator=(const DumpFile&) = delete;

  // Creates the temporary file for `name` in the data directory. False when it
  // cannot be created.
  bool create(Library& lib, const std::string& name);
  void write(std::string_view bytes);
  // Overwrites bytes already written at `offset` (the worksheet's range).
  void patch(long offset, std::string_view bytes);
  long size() const { return size_; }
  // 0 while every write succeeded, else the error code of the first failure.
  int error() const { return error_; }
  // Flushes the file to the disk, closes it and gives it the chosen name.
  // False (with error() set) when any of that failed: the temporary file is
  // then removed.
  bool finish();
  // Closes and removes the temporary file.
  void abandon();

  // The temporary name of a chosen name.
  static std::string temporaryName(const std::string& name) { return "~" + name; }

 private:
  void fail(int errnoValue);
  std::FILE* file_ = nullptr;
  std::string temporaryPath_, finalPath_;
  long size_ = 0;
  int error_ = 0;
};

// The message of a failed write with error code `code`.
std::string failureMessage(int code);

}  // namespace keda::dump
