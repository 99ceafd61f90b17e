// Test support: golden files. A printout or a screen is compared with the text
// kept in tests/<folder>/golden/<name>.txt; the first line that differs is
// named, as a whole report in one message is unreadable. KEDA_UPDATE_GOLDEN=1
// writes the files from the present output instead (read each one by eye
// before it is committed: a golden file is only as right as its first reading).
#pragma once

#include <string>
#include <vector>

namespace keda::test {

// Report lines as a golden file holds them: a line a line, the printer's
// control characters named (<ESC>, <SI>, <DC2>) and a form feed as <FF>.
std::string goldenText(const std::vector<std::string>& lines);

void expectGolden(const std::string& folder, const std::string& name, const std::string& actual);

}  // namespace keda::test
