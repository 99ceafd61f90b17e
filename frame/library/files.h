// Plain files in the data directory: existence tests, sequential reading of text
// files (SCHEMA.KEY, help files, price files) and the numbered channels of the
// dump and report programs. Names are upper-cased; a name without an extension
// gets the installation's data-file extension. Names are confined to the data
// directory: a name with a path separator or ".." is refused.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keda {

class Library;

// Greater than 0 when the file exists. Program files ("KEDAMAIN.EXE") exist
// exactly when the program is registered (see chain.h).
double fileExists(Library& lib, std::string_view name);

// The lines of a text file (without line ends), or nothing when it cannot be read.
std::optional<std::vector<std::string>> readTextFile(Library& lib, std::string_view name);

// The full path of a data file, or "" when the name is refused.
std::string dataFilePath(Library& lib, std::string_view name);

// Channels: mode 0 read, 1 write (text, created anew), 2 records (128-byte
// blocks). status 0 = done, anything else failed.
struct FileChannels {
  struct Channel {
    std::FILE* file = nullptr;
    int mode = 0;
    std::string path;
  };
  std::map<int, Channel> open;
  // Closes every open channel (the disk may have been changed).
  void closeAll() {
    for (auto& entry : open)
      if (entry.second.file) std::fclose(entry.second.file);
    open.clear();
  }
  ~FileChannels();
};

void openFile(Library& lib, std::string_view name, int channel, int mode, int& status);
void createFile(Library& lib, std::string_view name, int channel, int mode, int& status);
void closeFile(Library& lib, int channel, int& status);
void deleteFile(Library& lib, std::string_view name, int& status);
// True when the file exists (same as fileExists > 0).
bool fileFound(Library& lib, std::string_view name);
// Sequential text on a channel: a line without its end; false at the end.
bool readLine(Library& lib, int channel, std::string& line);
void writeLine(Library& lib, int channel, std::string_view line, int& status);
// Records of 128 bytes on a channel of mode 2, numbered from 1.
bool readBlock(Library& lib, int channel, long number, std::string& block);
void writeBlock(Library& lib, int channel, long number, std::string_view block, int& status);

}  // namespace keda
