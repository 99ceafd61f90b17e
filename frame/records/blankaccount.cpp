// The empty record of a new account, Book by Book.
#include "frame/records/blankaccount.h"

#include "frame/records/account.h"

namespace keda {

namespace {

void zeroAmounts(std::string& rec, std::initializer_list<Field> fields) {
  for (Field f : fields) setAmount(rec, f, 0);
}

// The fields common to suppliers and customers are set first, then the Book decides the rest. For
// a customer in Australia no tax field is written: the certificate is plain text there, and the
// blanks the record starts with already mean none.
void traderAccount(std::string& rec, int book, std::string_view country) {
  using namespace keda::trader;
  zeroAmounts(rec, {invoicedThisMonth, invoicedThisYear, balanceCurrent, balance30, balance60,
                    balance90, lastPaymentAmount, broughtForward, discountClass1, discountClass2,
                    settlementDiscount, creditLimit});
  setText(rec, lastPaymentDate, kNoDate);
  setSmall(rec, settlementDays, 0);
  setFlag(rec, openItem, false);
  if (book == kPurchases) {
    setAmount(rec, purchasesNextPeriod, 0);
    // A supplier ends here; the tax, price scale and sales next-period fields below are set for
    // customers only.
    return;
  }
  // The customer's tax status: a certificate (text in Australia, packed in
  // the US) or, elsewhere, a small number with 0 for tax payable.
  if (country == "US")
    setText(rec, taxCertificate, packText40(""));
  else if (country != "AUST")
    setSmall(rec, taxStatus, 0);
  setSmall(rec, priceScale, 0);
  setAmount(rec, salesNextPeriod, 0);
  setSmall(rec, usTaxScale, 0);
}

void ledgerAccount(std::string& rec) {
  using namespace keda::ledger;
  zeroAmounts(rec, {actualThisMonth, actualThisYear, actualLastYear, budgetThisMonth,
                    budgetThisYear, yearOpeningBalance, actualNextMonth});
}

void productAccount(std::string& rec) {
  using namespace keda::product;
  zeroAmounts(rec, {grossProfitPeriod, grossProfitYear, valueOnHand, salesValuePeriod,
                    salesValueYear, quantityOnHand, price1, price2, price3, costPrice});
  // Quantities and the small codes after them are not stored as amounts, so each group goes
  // through the setter of its own encoding; a zero written in another encoding would not read back
  // as 0.
  for (Field f : {soldThisMonth, soldLastMonth, soldMonthBefore, lastPurchaseQuantity})
    setInt2(rec, f, 0);
  for (Field f : {discountClass, leadTime, taxCode}) setSmall(rec, f, 0);
  setText(rec, lastPurchaseDate, kNoDate);
}

void jobCard(std::string& rec) {
  using namespace keda::jobcard;
  zeroAmounts(rec, {balance, invoicedToDate, openingBalance, quotedPrice});
  setText(rec, dateStarted, kNoDate);
}

}  // namespace

std::string blankAccount(int book, std::string_view country) {
  // The whole length is filled with blanks before any field is set, which leaves every text field
  // empty without a step of its own. A customer takes two records of 126, so 252 characters.
  std::string rec(static_cast<size_t>(acct::kRecordLength * acct::recordsFor(book)), ' ');
  setSmall(rec, acct::book, book);
  setUInt2(rec, acct::positionCode, 0);
  // Zero in both the first and last link means an empty chain, the same state repairAccountChain()
  // stores when it finds no transactions.
  setUInt2(rec, acct::firstTransaction, 0);
  setUInt2(rec, acct::lastTransaction, 0);
  switch (book) {
    case kPurchases:
    case kSales: traderAccount(rec, book, country); break;
    case kLedger: ledgerAccount(rec); break;
    case kInventory: productAccount(rec); break;
    // Book 5 comes here, and so would a number outside 1..5, so the caller must pass a real Book.
    default: jobCard(rec); break;
  }
  return rec;
}

}  // namespace keda
