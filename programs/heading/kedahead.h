// KEDAHEAD: the heading of the Books and two printing utilities, chosen by
// ctx.actionCode: 2 prints the system status report, 1 prints the spooled
// reports (SPOOL.TXT to the printer), any other code shows the settings that
// head the Books (title, passwords, letterhead, terms, next invoice number and
// the yes/no options) and lets the Supervisor change them.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAHEAD(ChainContext& ctx, Library& lib);

}  // namespace keda
