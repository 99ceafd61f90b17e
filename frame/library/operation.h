// The whole operation: what one user action writes (a document, an entry, a
// run of postings, a page change, a settings screen) is stored whole or not at
// all.
//
//   Operation op(lib, Operation::Invoice);   // at the start of the action
//   ... readRecord / writeRecord ...
//   if (!op.commit()) { report the failure; }   // once, at the end
//
// Leaving the scope any other way (an error path returning early, an
// exception, Esc) rolls the store back to the last commit and puts the chain
// context back as it was when the operation began, so that the records in
// memory (SYSTEM, the Book records, the page directory and counts) never run
// ahead of what is stored. The screen-side members of the context (the
// prompt, the key masks, the last result) are left as they are: they describe
// what is on the screen, not what is stored.
//
// No key is waited for while an operation is open: a key wait commits the
// store, which would store half an operation. readKey checks this.
//
// What the operation stores names it in the message of a failure, which says
// what was not kept and why: "The Invoice was not stored: the Books could not
// be written".
#pragma once

#include <string>

#include "frame/base/context.h"

namespace keda {

class Library;

// Which kind of record routine last answered "ERROR" (Library::lastFailedAccess).
enum class StoreAccess { None, Read, Write };

class Operation {
 public:
  // What an operation stores, as its failure names it.
  enum Kind {
    Change,  // an action of no kind of its own (a page change, an account)
    Invoice,
    CreditNote,
    Receipt,
    Payment,
    Journal,
    Transfer,
    Stocktake,
    Postings,
    Settings,
    PriceImport,
    Rebuild,
    NewPeriod,
    PeriodEnd,
  };

  // Begins the operation. Anything written before it and not yet committed is
  // committed first (a failure there is a ProgramFault: those writes are lost).
  explicit Operation(Library& lib, Kind what = Change);
  ~Operation();
  Operation(const Operation&) = delete;
  Operation& operator=(const Operation&) = delete;

  // Commits what the operation wrote. False when the commit failed: the store
  // and the context are then back as they were at the start, ctx.libraryStatus
  // says "ERROR", and the caller reports it. Either way the operation is over.
  [[nodiscard]] bool commit();
  // Gives the operation up now: the store and the context go back to the start.
  void rollback();

  bool open() const { return open_; }

  // What was lost when the operation could not be stored, and why, as the
  // record routines of the operation (or its commit) failed: "The Invoice was
  // not stored: the Books could not be written" (or "... read"; with no
  // failed routine, the first part alone).
  std::string failureMessage() const;

 private:
  void restore();

  Library& lib_;
  Kind what_;
  ChainContext saved_;
  bool open_ = true;
};

}  // namespace keda
