// The dump file: written under a temporary name, renamed when complete.
#include "programs/dump/dumpfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "frame/base/text.h"
#include "frame/library/files.h"

namespace keda::dump {

namespace {

// The run-time error number a system error stands for.
int errorCodeOf(int e) {
  // An errno of 0, left when a call fails without giving a reason, also falls to 57, so a failure
  // cannot be recorded as code 0, which means success.
  switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;  // disk full
    case EACCES:
    case EPERM:
    case EROFS: return 70;  // permission denied
    case EIO: return 72;    // disk-media error
    default: return 57;     // device I/O error
  }
}

}  // namespace

// The full disk is tested first, so the second test is left with 70 and 72, while 57 reaches the
// general message.
std::string failureMessage(int code) {
  if (code == 61) return "Dump Terminated ... The Disk is Full";
  if (code > 61) return "Dump Terminated ... The Disk will not store the data properly";
  return "Dump Terminated ... Error" + numberText(code) + " occurred";
}

DumpFile::~DumpFile() { abandon(); }

bool DumpFile::create(Library& lib, const std::string& name) {
  finalPath_ = dataFilePath(lib, name);
  temporaryPath_ = dataFilePath(lib, temporaryName(name));
  if (finalPath_.empty() || temporaryPath_.empty()) return false;
  // Opening with "w+b" empties a temporary file left by an earlier run.
  file_ = std::fopen(temporaryPath_.c_str(), "w+b");
  size_ = 0;
  error_ = 0;
  return file_ != nullptr;
}

void DumpFile::fail(int errnoValue) {
  if (error_ == 0) error_ = errorCodeOf(errnoValue);
}

void DumpFile::write(std::string_view bytes) {
  if (!file_ || error_ != 0 || bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    fail(errno);
    return;
  }
  // The size grows only after a complete write.
  size_ += static_cast<long>(bytes.size());
}

void DumpFile::patch(long offset, std::string_view bytes) {
  if (!file_ || error_ != 0) return;
  errno = 0;
  // The last seek returns to the end, so that the next write appends. The size is not changed
  // here, so the patch must lie within bytes already written.
  if (std::fseek(file_, offset, SEEK_SET) != 0 ||
      std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
      std::fseek(file_, 0, SEEK_END) != 0)
    fail(errno);
}

// The order matters: the data is flushed and synced before the rename, so the chosen name is not
// given to a file whose data failed to reach the disk. After an earlier error these steps are
// skipped, but the file is still closed and removed.
bool DumpFile::finish() {
  if (!file_) return false;
  errno = 0;
  if (error_ == 0 && std::fflush(file_) != 0) fail(errno);
  if (error_ == 0 && ::fsync(::fileno(file_)) != 0) fail(errno);
  errno = 0;
  if (std::fclose(file_) != 0) fail(errno);
  file_ = nullptr;
  if (error_ == 0) {
    std::error_code ec;
    std::filesystem::rename(temporaryPath_, finalPath_, ec);
    if (ec) fail(ec.value());
  }
  if (error_ != 0) {
    std::error_code ec;
    std::filesystem::remove(temporaryPath_, ec);
    return false;
  }
  return true;
}

// After finish the handle is null, so the destructor's call does nothing to a completed dump.
void DumpFile::abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(temporaryPath_, ec);
}

}  // namespace keda::dump
