// Test support: what goes into the transaction records the tests write
// directly - the fields after the common head of each kind - as functions
// that fill a record (see addTransaction in tests/support/books.h).
#pragma once

#include <functional>
#include <string>

#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/records/field.h"
#include "frame/records/trans.h"

namespace keda::test {

namespace fill {

// A receipt or payment: its discount and the tax it moves under cash
// accounting.
inline std::function<void(std::string&)> settlement(double discount = 0, double cashTax = 0) {
  return [=](std::string& r) {
    setAmount(r, trans::settlement::secondAmount, 0);
    setAmount(r, trans::settlement::discount, discount);
    setAmount(r, trans::settlement::cashTax, cashTax);
    setAmount(r, trans::settlement::lastAmount, 0);
  };
}

// An invoice or credit note as an open item: its tax, tax code and what has
// been paid of it.
inline std::function<void(std::string&)> openItem(double tax, int taxCode = 3, double paid = 0) {
  return [=](std::string& r) {
    setAmount(r, trans::openItem::paid, paid);
    setAmount(r, trans::openItem::tax, tax);
    setSmall(r, trans::openItem::salesCategory, 1);
    setText(r, trans::openItem::blanks, "   ");
    setSmall(r, trans::openItem::taxCode, taxCode);
    setFlag(r, trans::openItem::openItemMark, true);
    setText(r, trans::openItem::tail, "    ");
  };
}

// The unallocated remainder of a receipt or payment ("PREV").
inline std::function<void(std::string&)> remainder() {
  return [](std::string& r) {
    setAmount(r, trans::openItem::paid, 0);
    setAmount(r, trans::openItem::tax, 0);
    setSmall(r, trans::openItem::salesCategory, 0);
    setText(r, trans::openItem::remainderMark, "PREV");
    setFlag(r, trans::openItem::openItemMark, true);
    setText(r, trans::openItem::tail, "    ");
  };
}

// A cash entry or journal line of the Ledger: its description, and whether
// the automatic postings made it.
inline std::function<void(std::string&)> cash(const std::string& description,
                                              bool posting = false) {
  return [=](std::string& r) {
    setText(r, trans::cash::description, description);
    setFlag(r, trans::cash::endMark, posting);
  };
}

// Job cards: the cost (19-23), the quantity, the description; the charge is
// the transaction's amount.
inline std::function<void(std::string&)> jobCost(double cost, double quantity,
                                                 const std::string& description) {
  return [=](std::string& r) {
    setAmount(r, trans::jobCost::amount2, cost);
    setHundredths(r, trans::jobCost::quantity, quantity);
    setText(r, Field{27, 2}, "  ");
    setText(r, trans::jobCost::description, packText40(description));
  };
}

// Positions 7-13 (date and reference) hold "QQQQQQQ".
inline std::function<void(std::string&)> voided(std::function<void(std::string&)> then) {
  return [=](std::string& r) {
    then(r);
    setText(r, Field{7, 7}, "QQQQQQQ");
  };
}

}  // namespace fill

}  // namespace keda::test
