// KEDATLOG: the transaction log and the journals. One program with nine
// reports, chosen by ctx.actionCode: 1 the transaction log, 2 receipts, 3
// payments, 4 general, 5 sales, 6 purchases, 7 job labour and 8 job purchase
// journals, 9 the cashbook. The main program starts it from a reports page
// with the output device chosen there; the job-card journals come from, and
// go back to, KEDAJOBS.
//
// The log prints every transaction that no earlier log has printed and marks
// each one as printed; the journals print the transactions of a period the
// user gives and change nothing.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDATLOG(ChainContext& ctx, Library& lib);

}  // namespace keda
