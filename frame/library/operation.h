// The whole operation: what one user action writes (a document, an entry, a
// run of postings, a page change, a settings screen) is stored whole or not at
// all.
//
//   Operation op(lib);            // at the start of the action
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
#pragma once

#include "frame/context.h"

namespace keda {

class Library;

class Operation {
 public:
  // Begins the operation. Anything written before it and not yet committed is
  // committed first (a failure there is a ProgramFault: those writes are lost).
  explicit Operation(Library& lib);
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

 private:
  void restore();

  Library& lib_;
  ChainContext saved_;
  bool open_ = true;
};

}  // namespace keda
