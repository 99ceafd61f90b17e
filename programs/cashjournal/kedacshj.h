// The cash journal, KEDACSHJ: one receipt, payment (with its cheque in the
// US) or journal line on one account. The main program starts it on an
// account's line with Receipt (actionCode 1), Payment (2), Journal (3) or
// Check (4), the account's record number in selectedAccount.
//
// A customer or supplier that keeps outstanding items has the amount offset
// against them (what is left becomes an unallocated item of its own); any
// other customer or supplier has it spread over the age buckets; a Ledger
// account takes it whole. The entry is stored in one operation with the
// posting totals that carry its other side to the Ledger (the bank for
// receipts and payments), and the run ends at the menu. A failure on the way
// ("The Receipt was not stored: the Books could not be written", the same for
// a Payment or a Journal, or a full transaction space) gives the entry up -
// the Books are as they were - and then sets the failure mark of the SYSTEM
// record.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDACSHJ(ChainContext& ctx, Library& lib);

}  // namespace keda
