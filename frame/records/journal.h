// The open journal. A journal is entered a line at a time, each line a run of
// the cash journal of its own, and until its lines add up to nothing the
// Ledger is out of balance by what they leave (debits positive). That amount
// is kept in the SYSTEM record and stored in the same operation as each line
// that moves it, so that what is stored always equals what the stored lines
// leave; the loader puts it into ctx.journalImbalance, and a journal left
// half-entered (a closed terminal, a crash) is still shown in the next session.
#pragma once

#include <string>
#include <string_view>

namespace keda {

struct ChainContext;

// The imbalance stored in a SYSTEM record; nothing when the field is blank
// (Books in which no journal line was ever entered).
double storedJournalImbalance(std::string_view systemRecord);

// Adds a journal line's signed amount to ctx.journalImbalance and to the
// SYSTEM record in memory, rounded to the cent. The caller writes SYSTEM in
// the operation that stores the line.
void addJournalLine(ChainContext& ctx, double amount);

// More than a rounding difference.
bool journalOutOfBalance(double imbalance);

}  // namespace keda
