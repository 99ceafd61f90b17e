// The demo company's mark: its passwords are fixed texts that everyone may
// know, since the demo is there to be tried, and its SYSTEM record carries a
// mark, so that the password screen of the demo's own Books (and of no
// other) can say them.
#pragma once

#include <string>

namespace keda {

inline constexpr const char* kDemoOperatorPassword = "OPR";
inline constexpr const char* kDemoSupervisorPassword = "SUP";

// True for the SYSTEM record of the demo's Books (their mark) whose passwords
// are still the demo's own; only then may the password screen say them.
bool hasDemoPasswords(const std::string& systemRecord);

}  // namespace keda
