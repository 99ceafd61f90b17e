// The record a new account starts from before the field schema's defaults are
// put into it: every field the programs read has a value of its own kind -
// amounts and numbers 0, dates absent, flags off, texts blank - so that a
// field the schema does not name never reads as the number its blanks happen
// to encode (five blanks are an amount of 30,152,999.05).
#pragma once

#include <string>
#include <string_view>

namespace keda {

// Book b (1..5) in the country ("AUST", "NZ", "UK", "US"): the Book code in
// position 1, no number, title or place, no transactions, and the fields of
// the Book's layout empty; 252 characters for suppliers and customers, 126
// otherwise.
std::string blankAccount(int book, std::string_view country);

}  // namespace keda
