// Test support: golden files.
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace keda::test {

// Turns report lines into readable text and compares such text with a file kept in the source
// tree. The comparison is of the whole text first; only when that fails is it split into lines to
// find the place to report.
std::string goldenText(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    // Only a line that is nothing but a form feed becomes <FF>; one inside a longer line is copied
    // as it is.
    if (line == "\f") {
      out += "<FF>\n";
      continue;
    }
    for (char c : line) {
      if (c == '\x0f')
        out += "<SI>";
      else if (c == '\x12')
        out += "<DC2>";
      else if (c == '\x1b')
        out += "<ESC>";
      else
        out += c;
    }
    out += "\n";
  }
  return out;
}

void expectGolden(const std::string& folder, const std::string& name, const std::string& actual) {
  const auto path =
      std::filesystem::path(KEDA_SOURCE_DIR) / "tests" / folder / "golden" / (name + ".txt");
  // Setting the variable to any value is enough, and nothing is compared in such a run.
  if (std::getenv("KEDA_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path))
      << path << " is missing (KEDA_UPDATE_GOLDEN=1 makes it)";
  std::stringstream file;
  file << std::ifstream(path, std::ios::binary).rdbuf();
  const std::string expected = file.str();
  if (expected == actual) return;
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int n = 1;; ++n) {
    const bool moreE = static_cast<bool>(std::getline(e, el));
    const bool moreA = static_cast<bool>(std::getline(a, al));
    if (!moreE && !moreA) break;
    if (!moreE || !moreA || el != al) {
      ADD_FAILURE() << path << " line " << n << "\n  expected: [" << (moreE ? el : "<end>")
                    << "]\n  actual:   [" << (moreA ? al : "<end>") << "]";
      return;
    }
  }
  // Reached when the lines agree but the bytes do not, as when only one text ends in a newline.
  ADD_FAILURE() << path << " differs";
}

}  // namespace keda::test
