// The rules of help files.
#include "frame/helpfile.h"

#include "frame/base/text.h"
#include "frame/library/files.h"

namespace keda {

namespace {

// The cast matters where char is signed: code 200 would otherwise be negative and fail the test
// against 32.
bool shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 32 && u != 127;
}

// True for an empty line too, but not for one holding a tab, which therefore counts as used.
bool blank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::vector<std::string> helpFileProblems(std::string_view baseName,
                                          const std::vector<std::string>& lines) {
  const std::string file = std::string(baseName) + ".SOS";
  std::vector<std::string> out;
  size_t used = 0;  // lines up to the last one with something on it
  // Trailing blank lines don't count: 15 lines with the last two blank give 13, which still fits
  // the box.
  for (size_t i = 0; i < lines.size(); ++i)
    if (!blank(lines[i])) used = i + 1;
  if (used == 0) return {file + " is empty"};
  // Rows past the box are never displayed, so only their number is reported, after this loop.
  for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(kHelpRows); ++i) {
    const std::string& line = lines[i];
    const std::string where = file + " line " + std::to_string(i + 1) + ": ";
    for (size_t c = 0; c < line.size(); ++c)
      if (!shown(line[c])) {
        out.push_back(where + "the character of code " +
                      std::to_string(static_cast<unsigned char>(line[c])) + " in column " +
                      std::to_string(c + 1) + " cannot be shown");
        // One unshowable character is named per line; the length check below still runs.
        break;
      }
    if (line.size() > kHelpWidth)
      out.push_back(where + std::to_string(line.size()) + " characters, more than the " +
                    std::to_string(kHelpWidth) + " the help box shows");
  }
  if (used > static_cast<size_t>(kHelpRows))
    out.push_back(file + " has " + std::to_string(used) + " lines, more than the " +
                  std::to_string(kHelpRows) + " the help box shows");
  // Order matters: showHelpFile displays just the first entry.
  return out;
}

std::vector<std::string> helpFileProblems(Library& lib, std::string_view baseName) {
  const std::string file = std::string(baseName) + ".SOS";
  // A missing file and a failed read both end as nullopt, giving one message.
  const auto lines = fileExists(lib, file) > 0 ? readTextFile(lib, file) : std::nullopt;
  if (!lines) return {file + " cannot be read"};
  return helpFileProblems(baseName, *lines);
}

std::string shownHelpLine(std::string_view line) {
  std::string out = fitText(line, kHelpWidth);
  for (char& c : out)
    if (!shown(c)) c = ' ';
  return out;
}

}  // namespace keda
