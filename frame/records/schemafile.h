// Reading SCHEMA.KEY, the description of the account fields of every Book: the
// items of the file (an item ends at a comma or at the end of a line and may be
// enclosed in double quotes), and the field lines of one Book as the account
// editor keeps them. Writing the file for new Books is the companions' job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keda {

// The letters of the Books in SCHEMA.KEY, Book b at index b - 1.
inline constexpr std::string_view kSchemaBookLetters = "CDGIJ";
// A field line as the editor keeps it.
inline constexpr size_t kSchemaLineLength = 50;

std::vector<std::string> schemaItems(std::string_view text);

// The field lines of Book b: the Book's items of at least 40 characters, up to
// the first item of another Book after them, less those whose last position
// lies beyond the Book's record (126 for the Ledger and Inventory, 252
// otherwise), each cut or padded to 50 characters.
std::vector<std::string> bookSchemaLines(const std::vector<std::string>& items, int book);

// n decimal digits at a 0-based offset of a field line (blanks ignored); 0 when
// there are none or anything else stands there.
int schemaNumberAt(std::string_view line, size_t at, size_t n);

}  // namespace keda
