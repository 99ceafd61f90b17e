// New Books: the first records of the store and the files beside it.
#include "books/newbooks.h"

#include <filesystem>
#include <fstream>

#include "books/booktables.h"
#include "books/schema.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/passwordhash.h"
#include "frame/library/store.h"
#include "frame/records/book.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/passwords.h"
#include "frame/records/post.h"
#include "frame/records/system.h"

namespace keda {

// The blanks around the title are cut before the checks, so they do not count towards the limit,
// and a title of spaces alone is refused as empty. The first problem found is the one answered.
std::string titleProblem(const std::string& title) {
  std::string t = trimBoth(title);
  if (t.empty()) return "The Books need a title";
  if (t.size() > kTitleLength)
    return "A title has at most " + std::to_string(kTitleLength) + " characters; this one has " +
           std::to_string(t.size());
  // Both checks go by bytes: an accented letter in UTF-8 is two bytes above 126 and is refused
  // here, as is a tab (9) inside the title.
  for (unsigned char c : t)
    if (c < 32 || c > 126)
      return "A title holds only the letters, digits and signs of the keyboard (plain ASCII)";
  return "";
}

std::string newSystemRecord(const NewBooksOptions& o) {
  // Starting from blanks gives the record its full length at once; a field not set below stays
  // blank. Nothing is checked here: createBooks has refused bad titles and passwords before this
  // runs.
  std::string r(sys::kRecordLength, ' ');
  setText(r, sys::title, centredTitle(o.title));
  setFlag(r, sys::pageStructureChanged, false);
  setFlag(r, sys::updateInProgress, false);
  setSmall(r, sys::transactionLogDue, 0);
  // The year goes in as its last two digits: 2031 becomes 31.
  setText(r, sys::workingDate, DateCode(o.today.year % 100, o.today.month, o.today.day));
  setSmall(r, sys::discountColumn, 0);
  setInt2(r, sys::nextLogPage, 1);
  setUInt2(r, sys::accountCapacity, kNewAccountCapacity);
  setUInt2(r, sys::transactionCapacity, kNewTransactionCapacity);
  setSmall(r, sys::salesAnalysisCodes, 0);
  setFlag(r, sys::storeFailed, false);
  setText(r, sys::letterhead1, trimBoth(o.title));
  setText(r, sys::tradingTerms, "N/A");
  setText(r, sys::hardDisk, "Y");
  setNextInvoiceNumber(r, "1");
  setUInt2(r, sys::accountsInUse, 0);
  setSmall(r, sys::lowestFreeTmap, 1);
  setUInt2(r, sys::transactionsInUse, 0);
  setFlag(r, sys::postingsPending, false);
  setText(r, sys::nextPeriodStart, kNoDate);
  setSmall(r, sys::yearFirstMonth, 1);  // the financial year runs with the calendar
  // The record gets the hashes of the two passwords, not their text.
  setText(r, sys::operatorHash, hashPassword(o.operatorPassword));
  setText(r, sys::supervisorHash, hashPassword(o.supervisorPassword));
  return r;
}

// The Book number must be 1 to 5. It picks the letter at place b - 1, so Book 2 gets the second
// letter of kSchemaBookLetters.
std::string newBookRecord(int b, const NewBooksOptions& o) {
  std::string r(book::kRecordLength, ' ');
  setText(r, book::letter, kSchemaBookLetters.substr(static_cast<size_t>(b - 1), 1));
  if (b == 5 && !o.jobCardsEnabled) setText(r, book::notUsed, "NOT USED");
  setText(r, book::alphanumericNumbers, b == 3 ? "N" : "A");
  setText(r, book::sortedByNumber, "A");
  if (b == 2) setText(r, book::salesTaxApplies, "Y");
  // The day is set to 1, so Books made on 17 March start from 1 March.
  setText(r, book::monthUpToDate, DateCode(o.today.year % 100, o.today.month, 1));
  // Four two-byte fields side by side, filling positions 39 to 46; they need a binary zero, as the
  // blanks of the new record would read as a number.
  for (int pos : {39, 41, 43, 45}) setUInt2(r, book::postingSlotAt(pos), 0);
  book::setLastAccountNumber(r, "0");
  setInt2(r, book::accountCount, 0);
  return r;
}

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  // Closing first flushes what is still buffered, so a full disk shows in the stream's state
  // before it is answered.
  f.close();
  return static_cast<bool>(f);
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The records of new Books, written into the store (not yet committed). False
// when a write failed.
bool writeNewRecords(Store& store, const NewBooksOptions& o) {
  // Once a write fails, ok stays false and the && skips the writes that follow, so a single answer
  // covers the whole set.
  bool ok = store.write("SYSTEM", 0, newSystemRecord(o)) == StoreStatus::Okay;
  for (int b = 1; b <= 5; ++b)
    ok = ok && store.write("LEDGER", b, newBookRecord(b, o)) == StoreStatus::Okay;
  std::vector<std::string> analysisRecords = newAnalysisRecords(o.country);
  for (size_t e = 0; e < analysisRecords.size(); ++e)
    ok = ok &&
         store.write("ANALYSIS", static_cast<long>(e + 1), analysisRecords[e]) == StoreStatus::Okay;
  // Each POST record is a row of post::kKinds encoded zero amounts, and there are two such records
  // for each posting column.
  std::string zeros;
  for (int k = 0; k < post::kKinds; ++k) zeros += encodeAmount(0);
  for (int r = 1; r <= 2 * post::kColumns; ++r)
    ok = ok && store.write("POST", r, zeros) == StoreStatus::Okay;
  return ok;
}

// Stops at the first file that fails. A name written here must also stand in kNewBooksFiles, or
// createBooks would leave that file behind when it clears up.
bool writeNewFiles(const std::filesystem::path& d, const NewBooksOptions& o) {
  Settings s;
  s.country = o.country;
  // The tax name is set from the country because settingsText writes it out as it stands, and an
  // empty one would be refused when the settings are read back.
  s.taxName = defaultTaxName(o.country);
  s.jobCardsEnabled = o.jobCardsEnabled;
  return writeFile(d / "SCHEMA.KEY", schemaText(o.country)) &&
         writeFile(d / "LIBRARY.SOS", joinLines(libraryHelp())) &&
         writeFile(d / "BOOK.SOS", joinLines(bookHelp(o.country))) &&
         writeFile(d / "INVOICE.SOS", joinLines(invoiceHelp())) &&
         writeFile(d / "WYCSHJ.SOS", joinLines(cashJournalHelp())) &&
         writeFile(d / "KEDADUMP.SOS", joinLines(dumpHelp())) &&
         writeFile(d / "SETTINGS.INI", settingsText(s));
}

}  // namespace

void createBooks(const std::string& dir, const NewBooksOptions& o) {
  if (o.country != "AUST" && o.country != "NZ" && o.country != "UK" && o.country != "US")
    throw std::invalid_argument("the country is AUST, NZ, UK or US");
  // All four checks run before the disk is touched, and the first with something to say is
  // reported, the title ahead of the passwords.
  for (const std::string& problem : {titleProblem(o.title), passwordProblem(o.operatorPassword),
                                     passwordProblem(o.supervisorPassword),
                                     passwordPairProblem(o.operatorPassword, o.supervisorPassword)})
    if (!problem.empty()) throw std::invalid_argument(problem);
  std::filesystem::path d(dir);
  if (std::filesystem::exists(d / "BOOKS.DB")) throw StoreError(dir + " already holds Books");
  std::error_code ec;
  std::filesystem::create_directories(d, ec);
  std::string base = d.string();
  if (base.empty() || base.back() != '/') base += '/';

  auto store = Store::open(base, true);
  // The commit comes last, so the records become permanent only after the files beside the store
  // are written.
  if (!writeNewRecords(*store, o) || !writeNewFiles(d, o) || store->commit() != StoreStatus::Okay) {
    // The store is let go before its files are removed, since the database may still hold them
    // open; the -wal and -shm files are SQLite's companions to BOOKS.DB.
    store.reset();
    for (const char* name : {"BOOKS.DB", "BOOKS.DB-wal", "BOOKS.DB-shm"})
      std::filesystem::remove(d / name, ec);
    // With an error code, remove does not throw, and a file not yet written is simply passed over.
    for (const char* name : kNewBooksFiles) std::filesystem::remove(d / name, ec);
    throw StoreError("Cannot write the new Books in " + dir);
  }
}

}  // namespace keda
