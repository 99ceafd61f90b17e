// A run-time fault and the numbers the error handler shows for it: a bug or a
// broken invariant found by a program, thrown and caught by the frame's error
// handler (frame/chain), which shows "Error Code <n> ..." and has the loader
// take over. The numbers follow those of the run-time errors of old.
#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace keda {

inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kProgramMissing = 53;
inline constexpr int kDeviceError = 57;

struct ProgramFault : std::runtime_error {
  ProgramFault(int errorCode, const std::string& what,
               std::source_location where = std::source_location::current())
      : std::runtime_error(what), code(errorCode), line(static_cast<int>(where.line())) {}
  int code;
  int line;
};

}  // namespace keda
