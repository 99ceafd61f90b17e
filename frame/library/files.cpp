// Plain files in the data directory. Names are checked and completed here (upper
// case, the installation's extension, no way out of the data directory); the
// numbered channels hold open C files for sequential text and 128-byte records.
#include "frame/library/files.h"

#include <cctype>
#include <filesystem>

#include "frame/library/library.h"

namespace keda {

namespace {

// Data file names become full paths in dataFilePath. openFile and createFile hand that path to
// attach, which opens the file and enters it in lib.files.open under its channel number. The line
// and block calls look the channel up there and refuse it unless its stored mode is theirs: 0 for
// readLine, 1 for writeLine, 2 for readBlock and writeBlock. A channel therefore has to be opened
// before use, and closed before its number can be taken again. Calls with a status set it to 1
// first and to 0 only once the work has succeeded, so an early return reports failure.
constexpr long kBlockSize = 128;

// Only a to z change, whatever the locale; bytes above 127 pass through as they are.
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The size test has to come first: with a tail longer than s the unsigned subtraction would wrap
// round.
bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// An empty dataDir stays empty, which makes the paths relative to the working directory and not to
// the root.
std::string directoryOf(const Library& lib) {
  std::string dir = lib.dataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

FileChannels::Channel* findChannel(Library& lib, int channel) {
  auto it = lib.files.open.find(channel);
  return it == lib.files.open.end() || !it->second.file ? nullptr : &it->second;
}

// Puts an opened file on a channel; a channel already in use is refused.
void attach(Library& lib, const std::string& path, int channel, int mode, const char* how,
            int& status) {
  status = 1;
  // The channel is tested before fopen because "wb" and "w+b" empty an existing file as they open
  // it; a refused call must leave that file untouched.
  if (path.empty() || findChannel(lib, channel)) return;
  std::FILE* file = std::fopen(path.c_str(), how);
  if (!file) return;
  lib.files.open[channel] = FileChannels::Channel{file, mode, path};
  status = 0;
}

}  // namespace

FileChannels::~FileChannels() { closeAll(); }

std::string dataFilePath(Library& lib, std::string_view name) {
  // A NUL is refused because fopen takes a C string and would stop at it, opening another name
  // than the one checked.
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return "";
  std::string file = upperAscii(name);
  // A dot anywhere counts as an extension, even at the end. With dataExtension "dat" or ".dat" the
  // name "prices" becomes "PRICES.DAT"; with an empty one it becomes "PRICES".
  if (file.find('.') == std::string::npos) {
    std::string extension = upperAscii(lib.ctx.dataExtension);
    if (!extension.empty() && extension.front() != '.') extension.insert(0, 1, '.');
    file += extension;
  }
  return directoryOf(lib) + file;
}

// A program file exists when the program is registered; a data file answers its
// size + 1, so that an empty file still counts as present.
double fileExists(Library& lib, std::string_view name) {
  std::string upper = upperAscii(name);
  if (endsWith(upper, ".EXE")) {
    std::string base = upper.substr(0, upper.size() - 4);
    return !base.empty() && lib.programs.has(base) ? 1.0 : 0.0;
  }
  std::string path = dataFilePath(lib, name);
  if (path.empty()) return 0.0;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0.0;
  auto size = std::filesystem::file_size(path, ec);
  // A file of 2000 bytes answers 2001; one whose size cannot be read still counts as present, with
  // 1.
  return ec ? 1.0 : static_cast<double>(size) + 1.0;
}

bool fileFound(Library& lib, std::string_view name) { return fileExists(lib, name) > 0; }

std::optional<std::vector<std::string>> readTextFile(Library& lib, std::string_view name) {
  std::string path = dataFilePath(lib, name);
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  bool pending = false;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
      pending = false;
    } else {
      line += static_cast<char>(c);
      pending = true;
    }
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  // Keeps a last line that has no line end: "a\r\nb" gives "a" and "b", while "a\n" gives "a"
  // alone. An empty file gives an empty list, which callers can tell from nullopt.
  if (pending) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// ---- Channels ---------------------------------------------------------------

void openFile(Library& lib, std::string_view name, int channel, int mode, int& status) {
  const char* how = mode == 0 ? "rb" : mode == 1 ? "ab" : mode == 2 ? "r+b" : nullptr;
  status = 1;
  if (!how) return;
  std::string path = dataFilePath(lib, name);
  std::error_code ec;
  // Mode 1 skips this test because "ab" creates a missing file and otherwise writes after its
  // present end.
  if (mode != 1 && !std::filesystem::is_regular_file(path, ec)) return;
  attach(lib, path, channel, mode, how, status);
}

void createFile(Library& lib, std::string_view name, int channel, int mode, int& status) {
  const char* how = mode == 1 ? "wb" : mode == 2 ? "w+b" : nullptr;
  status = 1;
  if (!how) return;
  attach(lib, dataFilePath(lib, name), channel, mode, how, status);
}

void closeFile(Library& lib, int channel, int& status) {
  status = 1;
  auto it = lib.files.open.find(channel);
  if (it == lib.files.open.end()) return;
  // The entry is erased even when fclose fails, since the FILE pointer may not be used again
  // either way. A failure here can be the first sign that buffered text was not written.
  bool closed = !it->second.file || std::fclose(it->second.file) == 0;
  lib.files.open.erase(it);
  status = closed ? 0 : 1;
}

void deleteFile(Library& lib, std::string_view name, int& status) {
  std::string path = dataFilePath(lib, name);
  std::error_code ec;
  // Without the regular-file test, remove would also delete an empty directory of that name.
  status = !path.empty() && std::filesystem::is_regular_file(path, ec) &&
                   std::filesystem::remove(path, ec)
               ? 0
               : 1;
}

bool readLine(Library& lib, int channel, std::string& line) {
  line.clear();
  auto* open = findChannel(lib, channel);
  if (!open || open->mode != 0) return false;
  int c;
  // Tells an empty line from the end of the file: a lone "\n" leaves line empty but answers true.
  bool any = false;
  while ((c = std::fgetc(open->file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void writeLine(Library& lib, int channel, std::string_view line, int& status) {
  status = 1;
  auto* open = findChannel(lib, channel);
  if (!open || open->mode != 1) return;
  bool written = std::fwrite(line.data(), 1, line.size(), open->file) == line.size() &&
                 std::fputc('\n', open->file) != EOF;
  status = written ? 0 : 1;
}

bool readBlock(Library& lib, int channel, long number, std::string& block) {
  block.clear();
  auto* open = findChannel(lib, channel);
  if (!open || open->mode != 2 || number < 1) return false;
  if (std::fseek(open->file, (number - 1) * kBlockSize, SEEK_SET) != 0) return false;
  block.resize(kBlockSize);
  size_t got = std::fread(block.data(), 1, kBlockSize, open->file);
  if (got == 0) {
    block.clear();
    return false;
  }
  // A last block cut short is filled up with blanks, so a successful read hands back 128 bytes: in
  // a file of 300 bytes, block 3 has 44 bytes of data and 84 blanks.
  block.replace(got, block.size() - got, block.size() - got, ' ');
  return true;
}

// A block shorter than 128 bytes is padded with blanks, one longer is refused;
// blocks skipped over at the end of the file are written as blanks.
void writeBlock(Library& lib, int channel, long number, std::string_view block, int& status) {
  status = 1;
  auto* open = findChannel(lib, channel);
  if (!open || open->mode != 2 || number < 1 || block.size() > kBlockSize) return;
  if (std::fseek(open->file, 0, SEEK_END) != 0) return;
  long end = std::ftell(open->file);
  if (end < 0) return;
  long at = (number - 1) * kBlockSize;
  // With 300 bytes in the file and number 4, at is 384, so 84 blanks go in before the block. When
  // the block starts inside the file or right at its end, the loop does nothing.
  for (; end < at; ++end)
    if (std::fputc(' ', open->file) == EOF) return;
  std::string padded(block);
  padded.resize(kBlockSize, ' ');
  // This seek is needed even after the fill, as an existing block is overwritten in place and the
  // position now stands at the end of the file.
  if (std::fseek(open->file, at, SEEK_SET) != 0) return;
  if (std::fwrite(padded.data(), 1, padded.size(), open->file) != padded.size()) return;
  // Flushing at once lets a failed write show in this call's status and not only when the channel
  // is closed.
  status = std::fflush(open->file) == 0 ? 0 : 1;
}

}  // namespace keda
