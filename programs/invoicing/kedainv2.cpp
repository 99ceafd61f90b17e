// KEDAINV2's main line: a cancelled document goes straight back; otherwise the
// document is stored in one operation - the busy mark, the column totals, every
// line, the document's account, the posting totals, the next invoice number
// and the SYSTEM record - and committed once. Then it is printed when it was
// entered for printing, and the program leaves for KEDAMENU.
#include "programs/invoicing/kedainv2.h"

#include <cmath>

#include "frame/base/money.h"
#include "frame/chain.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/report.h"
#include "frame/records/account.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/postings.h"
#include "frame/records/system.h"
#include "frame/records/transactions.h"
#include "frame/records/updates.h"
#include "programs/invoicing/document.h"
#include "programs/invoicing/print.h"
#include "programs/invoicing/storing.h"

namespace keda {

namespace {

using invoice::Storing;

constexpr int kPostedColumns = 4;  // Purchases, Sales, Ledger, Inventory

void emptyLines(ChainContext& ctx) {
  ctx.invoiceLines.assign(static_cast<size_t>(invoice::kRows), std::string());
}

// Row 0 of the values: each column's total over the 24 lines.
void totalColumns(ChainContext& ctx) {
  for (int c = 0; c < invoice::kColumns; ++c) {
    double sum = 0;
    for (int r = 1; r <= invoice::kLines; ++r) sum += invoice::valueAt(ctx, r, c);
    invoice::value(ctx, 0, c) = roundCents(sum);
  }
}

// The customer or supplier as the Books hold it now: the chain of its
// transactions must go on from its true last transaction.
bool readDocumentAccount(Storing& s) {
  if (s.customerNumber < 1) return false;
  const RecordRead read = readRecord(s.lib, "ACCOUNT", static_cast<long>(s.customerNumber), 22);
  if (acct::isMissing(read) || read.record().size() < static_cast<size_t>(acct::kTraderLength) ||
      smallAt(read.record(), acct::book) != s.documentBook)
    return false;
  s.customerRecord = read.record();
  return true;
}

// Everything the document writes, in the order the Books take it. False on
// the first failure.
bool storeDocument(Storing& s) {
  ChainContext& ctx = s.ctx;
  Library& lib = s.lib;
  // The busy mark goes on before anything of the document is written.
  if (!beginUpdate(lib)) return false;
  totalColumns(ctx);
  if (!readDocumentAccount(s)) return false;
  for (int row = 1; row <= invoice::kLines; ++row)
    if (!invoice::storeLine(s, row)) return false;
  if (!invoice::storeDocumentAccount(s)) return false;
  if (s.printMode) advanceInvoiceNumber(ctx.systemRecord, s.documentNumber);
  if (s.anyStored)
    for (int c = 0; c < kPostedColumns; ++c)
      if (!writePostingTotals(lib, c)) return false;
  endUpdate(ctx);
  noteTransactionMap(ctx);
  // Postings are pending now; a mark an earlier program left stays on, as its
  // totals still wait.
  if (s.anyStored) markPostingsPending(ctx);
  return writeHeldTransactionMap(lib) && writeSystemRecord(lib);
}

// The way out: sections closed (which commits what is left), the hand-over
// lines emptied, the print channel closed, and back to the Books.
std::string leave(Library& lib) {
  emptyLines(lib.ctx);
  if (lib.ctx.outputChannelOpen) closeOutputChannel(lib);
  return chainTo(lib, "KEDAMENU");
}

// The document could not be stored: nothing of it stays, then the failure
// mark is set in the SYSTEM record.
std::string errorPath(Library& lib, Operation& op) {
  if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
  return leave(lib);
}

std::string documentWord(const ChainContext& ctx) {
  return ctx.actionCode == 1 ? "Invoice" : "Credit Note";
}

}  // namespace

std::string KEDAINV2(ChainContext& ctx, Library& lib) {
  if (ctx.actionCode == 0) {
    emptyLines(ctx);
    return chainTo(lib, "KEDAMENU");
  }
  Operation op(lib, ctx.actionCode == 1 ? Operation::Invoice : Operation::CreditNote);
  Storing s = invoice::beginStoring(ctx, lib);
  if (!storeDocument(s)) return errorPath(lib, op);
  if (!op.commit()) {
    emptyLines(ctx);
    return storeFailure(lib, op);
  }
  // The document is stored; the printout is made from the hand-over block,
  // which still holds it (row 0 the column totals).
  if (s.printMode && !invoice::printDocument(lib))
    showMessageAWhile(
        lib, "The " + documentWord(ctx) + " was stored but not printed: the printer failed");
  return leave(lib);
}

}  // namespace keda
