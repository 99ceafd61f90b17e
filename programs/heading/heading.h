// The three parts of KEDAHEAD and the way out they share.
#pragma once

#include <string>

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::heading {

inline constexpr int kSpooledReports = 1;
inline constexpr int kStatusReport = 2;

// The settings screen: shown to anybody, changed only by the Supervisor, and
// stored whole when the last question has been answered.
std::string editSettings(ChainContext& ctx, Library& lib);

// The system status report on ctx.outputDevice.
std::string printStatusReport(ChainContext& ctx, Library& lib);

// SPOOL.TXT to the printer, as many copies as the user asks for; the file is
// deleted after a copy printed to its end.
std::string printSpooledReports(ChainContext& ctx, Library& lib);

// Leaving: the sections closed (what was written is then on the disk), an open
// report channel closed, " Wait Please ", and KEDAMENU - after "Replace the
// Operating Disk & Press any Key" while it is missing. Outside the status
// report the current Book becomes none unless it is the Job Cards.
std::string leave(ChainContext& ctx, Library& lib);

}  // namespace keda::heading
