// Help files (BASE.SOS): plain text shown in a box of 13 rows of 44 columns.
// Their rules are checked where they are read. A file that cannot be read
// gets the help screen's "cannot be read" message; one that can is shown as
// far as it can be - each line cut at 44 characters and a character that
// cannot be shown (a control character such as a tab) shown as a blank - and
// what is wrong with it is named, file and line, on the message row and by
// keda check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keda {

class Library;

inline constexpr int kHelpRows = 13;
inline constexpr size_t kHelpWidth = 44;

// The help files of the Books, by base name.
inline constexpr std::string_view kHelpFiles[] = {"LIBRARY", "BOOK", "INVOICE", "WYCSHJ",
                                                  "KEDADUMP"};

// What is wrong with the lines of BASE.SOS, one line each: "BOOK.SOS line 3:
// ...", or "BOOK.SOS is empty". Empty when nothing is.
std::vector<std::string> helpFileProblems(std::string_view baseName,
                                          const std::vector<std::string>& lines);
// The same for the file in the data directory; "BOOK.SOS cannot be read"
// when it cannot.
std::vector<std::string> helpFileProblems(Library& lib, std::string_view baseName);

// A line as the help box shows it: a character that cannot be shown as a
// blank, cut or padded to 44 characters.
std::string shownHelpLine(std::string_view line);

}  // namespace keda
