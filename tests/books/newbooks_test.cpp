// New Books: the records the loader needs, the country's tax codes and section
// labels, the field schema with the editor layout and templates derived from
// it, the files beside the store, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "books/booktables.h"
#include "books/newbooks.h"
#include "books/schema.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/files.h"
#include "frame/library/passwordhash.h"
#include "frame/library/store.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/blankaccount.h"
#include "frame/records/book.h"
#include "frame/records/schemafile.h"
#include "frame/records/system.h"
#include "programs/loader/loader.h"
#include "tests/support/harness.h"
#include "tests/support/system.h"

namespace keda {
namespace {

// Creates Books from a valid set of options, spoiled or varied one test at a time, and reads the
// results back through the store, the settings and the text files. The schema tests work mostly in
// memory: the schema text is split and parsed into lines for each Book, and the editor layout and
// account templates are derived from those lines. The last test closes the circle by changing the
// schema file on disk and having the loader set itself up again from it.
NewBooksOptions options() {
  NewBooksOptions o;
  o.title = "ACME TRADING";
  o.operatorPassword = "OPR";
  o.supervisorPassword = "SUP";
  o.today = {2026, 12, 31};
  return o;
}

TEST(NewBooks, TitleIsCentredInThirtyCharacters) {
  // 30 less 4 leaves 26 blanks, 13 on each side.
  EXPECT_EQ(centredTitle("ABCD"), std::string(13, ' ') + "ABCD" + std::string(13, ' '));
  // 27 blanks do not halve evenly; the odd one goes to the left, giving 14 + 3 + 13 = 30.
  EXPECT_EQ(centredTitle("ABC"), std::string(14, ' ') + "ABC" + std::string(13, ' '));  // 13.5 up
  EXPECT_EQ(centredTitle(std::string(30, 'X')), std::string(30, 'X'));
  // A longer title is cut to thirty characters here; createBooks refuses such a title before it
  // comes to that.
  EXPECT_EQ(centredTitle(std::string(35, 'X')), std::string(30, 'X'));
}

TEST(NewBooks, StoresSystemAndBookRecords) {
  test::TempDir dir;
  // The directory B does not exist yet and is named without a closing slash; createBooks has to
  // cope with both.
  createBooks(dir.str() + "B", options());
  auto store = Store::open(dir.str() + "B/", false);
  ReadResult s = store->read("SYSTEM", 0);
  ASSERT_EQ(s.status, StoreStatus::Okay);
  EXPECT_EQ(textAt(s.data, sys::title), centredTitle("ACME TRADING"));
  EXPECT_EQ(textAt(s.data, sys::workingDate), DateCode(26, 12, 31));
  // Three blanks stand for no date, as a date code is three characters long.
  EXPECT_EQ(textAt(s.data, sys::nextPeriodStart), "   ");
  EXPECT_EQ(uint2At(s.data, sys::accountCapacity), kNewAccountCapacity);
  EXPECT_EQ(uint2At(s.data, sys::transactionCapacity), kNewTransactionCapacity);
  EXPECT_FALSE(flagAt(s.data, sys::updateInProgress));
  // No password in the clear anywhere in the record.
  EXPECT_EQ(s.data.find("OPR"), std::string::npos);
  EXPECT_EQ(s.data.find("SUP"), std::string::npos);
  // The password was given as OPR, so matching "opr" shows that case is ignored when it is
  // checked.
  EXPECT_TRUE(passwordMatches(textAt(s.data, sys::operatorHash), "opr"));
  EXPECT_TRUE(passwordMatches(textAt(s.data, sys::supervisorHash), "SUP"));
  EXPECT_FALSE(passwordMatches(textAt(s.data, sys::supervisorHash), "OPR"));

  // Books are numbered from 1 and the letters from 0, hence b - 1: Book 2, Sales, reads D.
  for (int b = 1; b <= 5; ++b) {
    ReadResult r = store->read("LEDGER", b);
    ASSERT_EQ(r.status, StoreStatus::Okay) << b;
    // The sales-tax tables are in use for the Book record that reads "D" and "Y" at 35.
    EXPECT_EQ(textAt(r.data, book::letter), std::string(1, "CDGIJ"[b - 1])) << b;
    // The comparison with b == kSales checks both directions at once: Sales must say Y and the
    // other four must not.
    EXPECT_EQ(textAt(r.data, book::salesTaxApplies) == "Y", b == kSales) << b;
    EXPECT_EQ(textAt(r.data, book::lastAccountNumber).substr(0, 1), "#");
    EXPECT_EQ(int2At(r.data, book::accountCount), 0);
    EXPECT_EQ(textAt(r.data, book::notUsed) == "NOT USED", b == 5) << b;
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "B" / "SETTINGS.INI"));
}

TEST(NewBooks, RefusesBooksThatExistBadPasswordsAndBadTitles) {
  test::TempDir dir;
  createBooks(dir.str(), options());
  auto before = std::filesystem::last_write_time(dir.path() / "BOOKS.DB");
  EXPECT_THROW(createBooks(dir.str(), options()), StoreError);
  // The unchanged file time shows that the refusal came before anything was written to the
  // existing store.
  EXPECT_EQ(std::filesystem::last_write_time(dir.path() / "BOOKS.DB"), before);

  // Case never counts: not between the first and last character, not between
  // the two passwords.
  struct Case {
    const char* op;
    const char* su;
    std::string title;
    // Only the start of the message is compared, so a message may go on after it, for instance to
    // name the offending sign.
    const char* problem;
  } cases[] = {
      {"ABA", "SUP", "T", "The first and last characters of a password must differ"},
      {"OPR", "Sus", "T", "The first and last characters of a password must differ"},
      {"OP", "SUP", "T", "A password has exactly three characters"},
      {"OPR", "SUPR", "T", "A password has exactly three characters"},
      {"O R", "SUP", "T", "A password holds no blanks"},
      {"OPR", "opr", "T", "The Operator's and the Supervisor's passwords must differ"},
      {"OPR", "SUP", std::string(31, 'T'), "A title has at most 30 characters; this one has 31"},
      {"OPR", "SUP", "  ", "The Books need a title"},
      {"OPR", "SUP", "CAF\xc3\x89 ROUGE", "A title holds only the letters, digits and signs"},
  };
  // A fresh directory, so that finding it empty after the loop proves that none of the refused
  // attempts left a file behind.
  test::TempDir other;
  for (const Case& c : cases) {
    NewBooksOptions o = options();
    o.operatorPassword = c.op;
    o.supervisorPassword = c.su;
    o.title = c.title;
    try {
      // Reaching the next line means the bad options were accepted. Only invalid_argument is
      // caught; any other exception leaves the loop and fails the test.
      createBooks(other.str(), o);
      ADD_FAILURE() << "accepted " << c.op << " " << c.su << " '" << c.title << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.problem, 0), 0u) << e.what();
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(other.path()));

  // Blanks around the title do not count towards its thirty characters.
  NewBooksOptions o = options();
  // 34 characters as given, 30 once trimmed, so this is exactly at the limit.
  o.title = "  " + std::string(30, 'T') + "  ";
  // Uses the same directory as the refused attempts, which must still be fit for new Books.
  createBooks(other.str(), o);
  auto store = Store::open(other.str(), false);
  std::string system = store->read("SYSTEM", 0).data;
  EXPECT_EQ(textAt(system, sys::title), std::string(30, 'T'));
  // The first letterhead line starts out as the title.
  EXPECT_EQ(textAt(system, sys::letterhead1), std::string(30, 'T'));
}

TEST(NewBooks, RefusesAnUnknownCountry) {
  test::TempDir dir;
  NewBooksOptions o = options();
  o.country = "FR";
  EXPECT_THROW(createBooks(dir.str(), o), std::invalid_argument);
  // The country must be checked before any file is made.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

NewBooksOptions optionsFor(const char* country) {
  NewBooksOptions o = options();
  o.country = country;
  return o;
}

// The ANALYSIS records as the loader reads them: element e is record e + 1.
std::vector<std::string> analysisOf(Store& store) {
  std::vector<std::string> table;
  // Record numbers start at 1, and pushing them in order puts record 1 at element 0, which is the
  // numbering the element functions in analysis use.
  for (long r = 1; r <= store.lastRecord("ANALYSIS"); ++r)
    table.push_back(store.read("ANALYSIS", r).data);
  return table;
}

TEST(NewBooks, AnalysisHoldsTheCountrysTaxCodesAndSectionLabels) {
  struct Case {
    const char* country;
    double standardRate;  // code 3, the rate invoice lines propose
    const char* taxName;
    const char* ledger4;  // the first balance-sheet group
    const char* ledger9;
  };
  for (Case c : {Case{"UK", 20, "VAT", "EQUITY", "OTH LIABS"},
                 Case{"AUST", 10, "GST", "EQUITY", "OTH LIABS"},
                 Case{"NZ", 15, "GST", "EQUITY", "OTH LIABS"},
                 Case{"US", 7.25, "Sales Tax", "CUR ASSETS", "EQUITY"}}) {
    SCOPED_TRACE(c.country);
    test::TempDir dir;
    createBooks(dir.str(), optionsFor(c.country));
    auto store = Store::open(dir.str(), false);
    std::vector<std::string> a = analysisOf(*store);
    // Stops the test if the table is short, because the lambdas below index it without a check.
    ASSERT_EQ(a.size(), 180u);  // up to the last staff line
    for (const std::string& rec : a) {
      ASSERT_EQ(rec.size(), static_cast<size_t>(analysis::kRecordLength));
      // Checked on all 180 records, whether they hold a tax code, a category, a staff line or a
      // section label.
      EXPECT_EQ(amountAt(rec, analysis::tax::amountA), 0);
      EXPECT_EQ(amountAt(rec, analysis::tax::amountB), 0);
    }
    // Takes a tax code and turns it into an element itself, while label below wants an element
    // already worked out by the caller.
    auto rate = [&](int code) {
      return amountAt(a[analysis::taxCodeElement(code)], analysis::tax::rate);
    };
    auto label = [&](int element) {
      return trimRight(textAt(a[static_cast<size_t>(element)], analysis::label));
    };
    EXPECT_EQ(rate(1), 0);
    EXPECT_EQ(rate(2), 0);
    EXPECT_NE(label(analysis::taxCodeElement(1)), "");
    // Exact comparison of doubles works here because 20, 10, 15 and 7.25 all have exact binary
    // forms.
    EXPECT_EQ(rate(3), c.standardRate);
    if (std::string(c.country) == "UK") {
      EXPECT_EQ(rate(4), 5);
    }
    if (std::string(c.country) == "US") {
      // The US table fills codes 3 to 16 with real rates, so none of them may be left at zero.
      for (int code = 3; code <= 16; ++code) EXPECT_GT(rate(code), 0) << code;
    }

    EXPECT_EQ(label(analysis::salesCategoryElement(1)), "GENERAL");
    EXPECT_EQ(label(analysis::salesCategoryElement(2)), "");
    EXPECT_EQ(label(analysis::staffElement(1)), "");
    EXPECT_EQ(label(analysis::sectionLabelElement(kPurchases, 1)), "SUPPLIERS");
    EXPECT_EQ(label(analysis::sectionLabelElement(kSales, 1)), "CUSTOMERS");
    EXPECT_EQ(label(analysis::sectionLabelElement(kInventory, 1)), "PRODUCTS");
    EXPECT_EQ(label(analysis::sectionLabelElement(kInventory, 2)),
              "");  // free for the price import
    EXPECT_EQ(label(analysis::sectionLabelElement(kLedger, 1)), "SALES");
    // Sections 4 and 9 are where the US labels part from those of the other three countries.
    EXPECT_EQ(label(analysis::sectionLabelElement(kLedger, 4)), c.ledger4);
    EXPECT_EQ(label(analysis::sectionLabelElement(kLedger, 9)), c.ledger9);
    EXPECT_EQ(label(analysis::sectionLabelElement(kLedger, 10)), "");
    // The name of the tax is kept in the settings file, not in the ANALYSIS records, so it is read
    // from there.
    EXPECT_EQ(readSettings(dir.str()).taxName, c.taxName);
  }
}

TEST(NewBooks, WritesTheSchemaAndHelpFilesBesideTheStore) {
  test::TempDir dir;
  createBooks(dir.str(), optionsFor("US"));
  // No store is opened: the files beside it are plain text, and the library needs only the data
  // directory to find them.
  ChainContext ctx;
  Library lib(ctx);
  lib.dataDir = dir.str();
  auto schema = readTextFile(lib, "SCHEMA.KEY");
  ASSERT_TRUE(schema);
  std::string text;
  // The lines come back without their ends, so each gets one again before the whole is compared
  // with the text it was written from.
  for (const std::string& l : *schema) text += l + "\n";
  EXPECT_EQ(text, schemaText("US"));
  for (const char* help : {"LIBRARY.SOS", "BOOK.SOS"}) {
    auto lines = readTextFile(lib, help);
    ASSERT_TRUE(lines) << help;
    // The help must be exactly 13 lines of at most 44 characters each.
    EXPECT_EQ(lines->size(), 13u) << help;
    for (const std::string& l : *lines) EXPECT_LE(l.size(), 44u) << help << ": " << l;
  }
  auto book = readTextFile(lib, "BOOK.SOS");
  bool check = false;
  for (const std::string& l : *book) check = check || l.find("F3 Check") != std::string::npos;
  EXPECT_TRUE(check) << "the US Books offer cheques";
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A last line without a newline is still kept, and a closing newline does not add an empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The schema lines of every Book of a country, read as the editor reads them;
// the shipped file passes its own check.
std::vector<std::vector<std::string>> linesOf(std::string_view country) {
  FieldSchema schema = parseFieldSchema(splitLines(schemaText(country)));
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list of problems.
  EXPECT_TRUE(schema.sound()) << schema.problems.front();
  // Copies the lines out, because schema ends with this function. Book b is at index b - 1.
  return {schema.books.begin(), schema.books.end()};
}

// Reads a fixed column as a decimal number, leading zeros included. In "G R99999 Budget this
// Year.... AE- 069073 U 0", column 34 gives 69, column 37 gives 73 and the five digits from column
// 3 give 99999. Text without digits makes stoi throw.
int digitsAt(const std::string& line, size_t at, size_t n) { return std::stoi(line.substr(at, n)); }

TEST(Schema, EveryItemDescribesAFieldOfTheAccountInItsPlace) {
  // The fields programs read directly; each must be one schema line exactly.
  using namespace keda::trader;
  const std::vector<Field> traders = {
      invoicedThisMonth, invoicedThisYear,   balanceCurrent,  balance30,      balance60,
      balance90,         lastPaymentAmount,  lastPaymentDate, broughtForward, discountClass1,
      discountClass2,    settlementDiscount, settlementDays,  openItem,       address1,
      address2,          address3,           address4,        creditLimit};
  const std::vector<Field> ledgers = {ledger::actualThisMonth, ledger::actualThisYear,
                                      ledger::actualLastYear,  ledger::budgetThisMonth,
                                      ledger::budgetThisYear,  ledger::yearOpeningBalance,
                                      ledger::actualNextMonth};
  using namespace keda::product;
  const std::vector<Field> products = {grossProfitPeriod,
                                       grossProfitYear,
                                       valueOnHand,
                                       salesValuePeriod,
                                       salesValueYear,
                                       quantityOnHand,
                                       price1,
                                       price2,
                                       price3,
                                       soldThisMonth,
                                       soldLastMonth,
                                       soldMonthBefore,
                                       discountClass,
                                       leadTime,
                                       lastPurchaseQuantity,
                                       costPrice,
                                       lastPurchaseDate,
                                       taxCode,
                                       unit};
  for (const char* country : {"AUST", "NZ", "UK", "US"}) {
    SCOPED_TRACE(country);
    auto books = linesOf(country);
    // One list for each Book. The fifth stays empty: its lines are checked for form, but no
    // program field is demanded of it.
    std::vector<std::vector<Field>> required(5);
    required[0] = traders;
    required[0].push_back(purchasesNextPeriod);
    required[1] = traders;
    required[1].insert(required[1].end(), {salesNextPeriod, priceScale});
    std::string c = country;
    // The tax field depends on the country: a status in the UK and New Zealand, a certificate in
    // Australia and the US, which also needs its own tax scale.
    required[1].push_back(c == "UK" || c == "NZ" ? taxStatus : taxCertificate);
    if (c == "US") required[1].push_back(usTaxScale);
    required[2] = ledgers;
    required[3] = products;
    for (int b = 1; b <= 5; ++b) {
      SCOPED_TRACE(b);
      const auto& lines = books[static_cast<size_t>(b - 1)];
      ASSERT_FALSE(lines.empty());
      // An account may take several records, and schema positions run on through all of them.
      const int recordLength = acct::recordsFor(b) * acct::kRecordLength;
      // Holds each byte position already taken by a field of this Book, while fields below holds
      // the start and length of whole fields.
      std::set<int> used;
      std::set<std::pair<int, int>> fields;
      for (const std::string& l : lines) {
        SCOPED_TRACE(l);
        // The columns are read by fixed position from here on, so a line of another length ends
        // the test.
        ASSERT_EQ(l.size(), 50u);
        EXPECT_EQ(l[0], kSchemaBookLetters[static_cast<size_t>(b - 1)]);
        int first = digitsAt(l, 34, 3), last = digitsAt(l, 37, 3), width = digitsAt(l, 3, 5);
        ASSERT_GE(first, 49);  // number, title and links are the editor's own
        ASSERT_LE(last, recordLength);
        int len = last - first + 1;
        switch (l[2]) {
          case 'A': EXPECT_EQ(len, width); break;
          case 'R': EXPECT_EQ(len, 5); break;
          case 'D': EXPECT_EQ(len, 3); break;
          case 'I': EXPECT_EQ(len, width < 229 ? 1 : 2); break;
          case '&':
            EXPECT_EQ(len, 10);
            EXPECT_EQ(width, 15);
            break;
          default: ADD_FAILURE() << "no such type";
        }
        EXPECT_NE(trimRight(l.substr(9, 20)), "");
        EXPECT_TRUE(l[30] == 'A' || l[30] == '-');
        EXPECT_TRUE(l[31] == 'E' || l[31] == '?' || l[31] == '-');
        // The D mark is allowed only on fields of type R.
        EXPECT_TRUE(l[32] == '-' || (l[32] == 'D' && l[2] == 'R'));
        EXPECT_EQ(l[41], 'U');
        // Both ends belong to the field. insert reports false for a position already taken, so
        // overlaps fail; gaps between fields do not.
        for (int p = first; p <= last; ++p)
          EXPECT_TRUE(used.insert(p).second) << "overlap at " << p;
        fields.insert({first, len});
      }
      // Position and length must both match, so a schema line that covers a program's field only
      // in part, or joins two, does not count.
      for (Field f : required[static_cast<size_t>(b - 1)])
        EXPECT_TRUE(fields.count({f.pos, f.len})) << "position " << f.pos;
    }
    // The ageing captions carry 30, 60 and 90 where weekly ageing replaces them.
    std::set<std::string> ages;
    // Looks at the Sales lines and takes the first two characters of each ageing caption. The set
    // is complete only if all three buckets are present and captioned with their own number.
    for (const std::string& l : books[1]) {
      int first = digitsAt(l, 34, 3);
      if (first == balance30.pos || first == balance60.pos || first == balance90.pos)
        ages.insert(l.substr(9, 2));
    }
    EXPECT_EQ(ages, (std::set<std::string>{"30", "60", "90"}));
  }
}

TEST(Schema, ItemsAreReadAsTheEditorReadsThem) {
  std::string text = schemaText("UK");
  // Ends at the U, without a default and short of 50 characters; the parser has to fill it out, as
  // the length check below shows.
  const std::string ledger = "G R99999 Budget this Year.... AE- 069073 U";
  // A quoted item may hold a comma; two items may share a line; a blank line
  // is passed over.
  const std::string at = "G R99999 Actual this Year";
  // Replaces the line up to its newline. The quoted item and the budget item now share one line,
  // and the blanks added after them meet the old newline to form a blank line.
  text.replace(text.find(at), text.find('\n', text.find(at)) - text.find(at),
               "\"G R99999 Actual, this Year... --D 054058 U\"," + ledger + "\n   ");
  // Takes out the budget line that was there already, or the field would appear twice. The search
  // cannot hit the item inserted above, which lacks the closing 0.
  text.erase(text.find("G R99999 Budget this Year.... AE- 069073 U 0\n"),
             std::string("G R99999 Budget this Year.... AE- 069073 U 0\n").size());
  FieldSchema schema = parseFieldSchema(splitLines(text));
  ASSERT_TRUE(schema.sound()) << schema.problems.front();
  std::vector<std::string> lines = schema.linesOf(kLedger);
  std::vector<std::string> captions;
  for (const std::string& l : lines) {
    EXPECT_EQ(l.size(), 50u);
    captions.push_back(trimRight(l.substr(9, 20)));
  }
  // The lines keep the order of the file, so the budget follows the item it shares a line with.
  EXPECT_EQ(captions, (std::vector<std::string>{"Budget this Month...", "Actual this Month...",
                                                "Actual, this Year...", "Budget this Year....",
                                                "Actual Next Month...", "Balance Start Year..",
                                                "Actual Last Year...."}));
  // Seven lines of 50 characters make one string of 350, with nothing between them.
  EXPECT_EQ(schema.joinedLinesOf(kLedger).size(), 50u * lines.size());
}

TEST(Schema, LayoutPutsThirteenFieldsOnAScreenPage) {
  // The counts are fields per Book: 14 is one more than a page holds, so Book 1 needs a second
  // page.
  std::vector<int> layout = editorLayoutFor({14, 2, 0, 0, 0});
  auto at = [&](int b, int page, int row) {
    // The first field row of a page is 9, so Book 1 on page 0 is at (0 + 9) * 5 + 1 - 46 = 0. The
    // same place on page 1 is 13 * 5 = 65. The Books lie side by side, five to a row, and a place
    // past the end reads as empty.
    size_t e = static_cast<size_t>((13 * page + row) * 5 + b - 46);
    return e < layout.size() ? layout[e] : 0;
  };
  EXPECT_EQ(at(1, 0, 9), 1);
  // Rows 9 to 21 are the thirteen of a page; the fourteenth field goes to row 9 of the next.
  EXPECT_EQ(at(1, 0, 21), 13);
  EXPECT_EQ(at(1, 1, 9), 14);
  EXPECT_EQ(at(1, 1, 10), 0);
  EXPECT_EQ(at(2, 0, 9), 1);
  EXPECT_EQ(at(2, 0, 10), 2);
  EXPECT_EQ(at(2, 0, 11), 0);
  EXPECT_EQ(at(3, 0, 9), 0);
  // Counting the places in use catches stray entries that the spot checks above would miss: 14 + 2
  // = 16.
  int filled = 0;
  for (int v : layout) filled += v != 0;
  EXPECT_EQ(filled, 16);
}

TEST(Schema, TemplatesStartFromTheDefaults) {
  auto books = linesOf("UK");
  std::string customer = accountTemplate(kSales, books[kSales - 1], "UK");
  ASSERT_EQ(customer.size(), static_cast<size_t>(acct::kTraderLength));
  // The first byte of an account is its Book number.
  EXPECT_EQ(decodeSmall(customer), kSales);
  // Zero in both links means an empty chain, so a new account starts without transactions.
  EXPECT_EQ(uint2At(customer, acct::firstTransaction), 0);
  EXPECT_EQ(uint2At(customer, acct::lastTransaction), 0);
  EXPECT_EQ(textAt(customer, acct::number), std::string(10, ' '));
  for (int b = 0; b < 4; ++b) EXPECT_EQ(amountAt(customer, trader::ageBucket(b)), 0);
  EXPECT_EQ(amountAt(customer, trader::salesNextPeriod), 0);
  // These defaults are not zero or blank, which shows that the template takes values from the
  // schema lines and is more than a cleared record.
  EXPECT_TRUE(flagAt(customer, trader::openItem));
  EXPECT_EQ(smallAt(customer, trader::taxStatus), 0);  // tax payable
  EXPECT_EQ(smallAt(customer, trader::priceScale), 1);
  EXPECT_EQ(smallAt(customer, trader::settlementDays), 30);
  EXPECT_EQ(textAt(customer, trader::address1), std::string(30, ' '));

  std::string item = accountTemplate(kInventory, books[kInventory - 1], "UK");
  ASSERT_EQ(item.size(), static_cast<size_t>(acct::kRecordLength));
  // Code 3 is the standard rate, so a new product is taxed at it unless changed.
  EXPECT_EQ(smallAt(item, product::taxCode), 3);
  EXPECT_EQ(textAt(item, product::unit), "EACH");
  EXPECT_EQ(int2At(item, product::soldThisMonth), 0);
  EXPECT_EQ(textAt(item, product::lastPurchaseDate), "   ");
  EXPECT_EQ(amountAt(item, product::quantityOnHand), 0);
}

TEST(Schema, TheLoaderTakesLayoutAndTemplatesFromTheBooksSchemaFile) {
  test::System sys;
  // A reference to the live context, so the checks below see what each later call of
  // loadEditorSetup puts there.
  ChainContext& ctx = sys.h.ctx;
  auto uk = linesOf("UK");
  // Layout and templates are already in place once the system is built, and must equal those
  // derived directly from the shipped UK schema.
  EXPECT_EQ(ctx.editorLayout,
            editorLayoutFor({static_cast<int>(uk[0].size()), static_cast<int>(uk[1].size()),
                             static_cast<int>(uk[2].size()), static_cast<int>(uk[3].size()),
                             static_cast<int>(uk[4].size())}));
  EXPECT_EQ(ctx.accountTemplates[kLedger - 1], accountTemplate(kLedger, uk[kLedger - 1], "UK"));

  // An edited file is what counts: a budget default of 1200.
  std::string text = schemaText("UK");
  const std::string budget = "G R99999 Budget this Year.... AE- 069073 U 0\n";
  // If the budget line were not found, replace would throw, so a change to the shipped schema
  // cannot quietly turn this into a test of an unedited file.
  text.replace(text.find(budget), budget.size(),
               "G R99999 Budget this Year.... AE- 069073 U 1200\n");
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the loader reads it.
  std::ofstream(sys.dir.path() / "SCHEMA.KEY", std::ios::trunc) << text;
  loadEditorSetup(sys.h.lib);
  EXPECT_EQ(amountAt(ctx.accountTemplates[kLedger - 1], ledger::budgetThisYear), 1200);

  // Nothing is made from a file with a fault in it: no fields, and new
  // accounts start from the blank account, every balance zero.
  text.replace(text.find("1200\n"), 5, "12X0\n");
  std::ofstream(sys.dir.path() / "SCHEMA.KEY", std::ios::trunc) << text;
  loadEditorSetup(sys.h.lib);
  EXPECT_EQ(ctx.editorLayout, editorLayoutFor({0, 0, 0, 0, 0}));
  // One bad Ledger line costs all five Books their templates, not just the Ledger.
  for (int b = 1; b <= 5; ++b)
    EXPECT_EQ(ctx.accountTemplates[static_cast<size_t>(b - 1)], blankAccount(b, "UK")) << b;
}

}  // namespace
}  // namespace keda
