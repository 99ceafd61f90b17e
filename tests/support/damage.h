// Test support: Books damaged the way a fault or a hand edit damages them -
// numbers written straight into BOOKS.DB, past the store and its rules.
#pragma once

#include <filesystem>
#include <string>

namespace keda::test {

// Sets the highest record number (extent.last) of a section of the Books in
// dir, which no Store may have open.
void setSectionExtent(const std::filesystem::path& dir, const std::string& section, long last);

}  // namespace keda::test
