// Invoice processing, KEDAINV2: stores the document that invoice entry
// (KEDAINV1) left in the hand-over block of the chain context, prints it when
// it was entered for printing, and goes back to the Books through KEDAMENU.
//
// Storing a document is one operation, committed once: every line's product or
// Ledger account with its transaction, the sales category and tax analyses,
// the customer's or supplier's balance in its age bucket with the document's
// open item, the posting totals, the next invoice number and the SYSTEM
// record. A failure on the way ("The Invoice was not stored: the Books could
// not be written", the same for a Credit Note) gives the whole document up -
// the Books are as they were before it - and only then sets the failure mark
// of the SYSTEM record. Printing follows the commit and
// never undoes the stored document: a printer failure says that the document
// was stored but not printed.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

std::string KEDAINV2(ChainContext& ctx, Library& lib);

}  // namespace keda
