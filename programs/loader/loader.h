// The loader (KEDALOAD) and the return program (KEDAMENU).
//
// KEDALOAD starts the system: it fills the chain context from the Books and the
// settings, sets the working date, asks for the password and starts the main
// program. After a fatal error it takes over again: it reloads the records and
// starts the main program at the place the context names. When the main program
// leaves the system it ends the run. KEDAMENU brings the user back to the main
// program with the context unchanged.
#pragma once

#include <stdexcept>
#include <string>

namespace keda {

struct ChainContext;
class Library;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The members the loader gives that come from no record: key codes, month
// names, the alphabet, row marks, the separator line, Book names, icon lines.
void setLoaderMembers(ChainContext& ctx);

// Reads SYSTEM (with the open journal's imbalance), the Book records,
// ANALYSIS, the posting totals, the page-line count and the page directories
// into the context. Throws LoadError.
void loadBooks(Library& lib);

// Both of the above: what the loader does before it asks for the password.
void startSystem(Library& lib);

std::string KEDALOAD(ChainContext& ctx, Library& lib);
std::string KEDAMENU(ChainContext& ctx, Library& lib);

}  // namespace keda
