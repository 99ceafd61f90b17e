// The storing of one document by KEDAINV2: its working values, taken from the
// hand-over block and the SYSTEM record, and the two halves of the work - the
// lines (products, Ledger accounts, analyses, their transactions and posting
// totals) and the document's own account (the customer's or supplier's
// balance, its age bucket, the open item and the document's posting totals).
//
// Every step writes into the operation KEDAINV2 holds open; a step that fails
// answers false and KEDAINV2 gives the whole document up.
#pragma once

#include <string>

namespace keda {

struct ChainContext;
class Library;

namespace invoice {

struct Storing {
  Storing(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;

  int documentBook = 0;  // 1 Purchases, 2 Sales
  // +1 for a sales invoice or a purchase credit note, -1 for a sales credit
  // note or a purchase invoice: the sign of the document on its account.
  int accountSign = 1;
  bool nextPeriod = false;  // dated in the open next period
  int period = 0;           // 0 this period, 1 next period (posting totals)
  bool periodOpen = false;  // a next period has been started
  bool printMode = false;
  bool cashSale = false;
  bool cashAccounting = false;
  double customerNumber = 0;
  double lastTaxRate = 0;
  int lastTaxCode = 0;
  std::string customerRecord;
  std::string documentNumber;  // leading blanks removed
  std::string documentDate;    // date code
  std::string packedNumber;
  int firstCategory = 0;  // the first sales category analysed, 0 = none
  bool anyStored = false;

  bool sales() const { return documentBook == 2; }
};

// Takes the document's values from the hand-over block and the context.
Storing beginStoring(ChainContext& ctx, Library& lib);

// Stores line 1..24: the product or Ledger account, its transaction, the
// analyses and the posting totals. Empty lines and text lines store nothing.
// False on a failure (the full transaction space has shown its message).
bool storeLine(Storing& s, int row);

// The age bucket 0..3 of the document on its account.
int ageBucket(const Storing& s);

// The document's account: its balance in the age bucket (or the next period),
// its turnover, the posting totals of the document and the document's open
// item. False on a failure.
bool storeDocumentAccount(Storing& s);

}  // namespace invoice
}  // namespace keda
