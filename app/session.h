// Running the system on a set of Books (in a terminal or headless from a key
// script) and creating new Books: what the keda command does, callable from
// tests as well.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "frame/library/clock.h"

namespace keda {

struct SessionOptions {
  std::string dataDir;                // with or without a trailing '/'
  std::optional<CalendarDate> today;  // fixes the working date
  bool headless = false;              // keys from keyScript instead of a terminal
  std::string keyScript;              // the script text
  std::ostream* screenOut = nullptr;  // where snap and the final screen go
};

// Starts the loader on the Books and runs until the user leaves. Errors before
// the start (settings, store, script) are one line on `err`, status 2. A run
// that ends with status 1 (three wrong passwords, Books that cannot be read
// or written) says why on `err` after the terminal has been restored.
int runSession(const SessionOptions& o, std::ostream& err);

// "DDMMYYYY" -> date; nothing when not a real date.
std::optional<CalendarDate> parseDayMonthYear(const std::string& text);

// The directory with a trailing '/'.
std::string withSlash(std::string dir);

}  // namespace keda
