// Automatic postings, KEDAPOST: turns the posting totals the entry programs
// collected (ctx.postingTotals, mirrored in the POST records) into Ledger
// transactions on the accounts each Book record names, adds them to those
// accounts, shows what was posted and passes on to ctx.nextProgram.
//
// One run is one operation, committed once before the user is asked for a
// key: every posting transaction with its account, the transaction map, the
// SYSTEM record and the POST records. A total whose account is missing (or
// for which the transaction space is full) is not lost: it stays in its POST
// record, the postings stay marked as pending, and every run lists it as
// "MISSING POSTING" until it can be posted. A failure on the way gives the
// whole run up ("The Postings were not stored: the Books could not be
// written") and hands over to the loader.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAPOST(ChainContext& ctx, Library& lib);

}  // namespace keda
