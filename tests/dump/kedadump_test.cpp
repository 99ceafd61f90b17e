// KEDADUMP on the trading company's Books with entries of every kind: each
// format written against golden files (text in every Book, the Solution 6
// file, the worksheet read back record by record), the choosing screen's
// rules, the file names refused, and failures that leave no partial file -
// with the Books unchanged and `keda check` clean after every dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "frame/base/text.h"
#include "frame/records/book.h"
#include "frame/records/pageline.h"
#include "programs/dump/dumpfile.h"
#include "programs/dump/kedadump.h"
#include "programs/dump/worksheet.h"
#include "tests/dump/kedadump_fixture.h"
#include "tests/support/golden.h"

namespace keda {
namespace {

using test::DumpRun;
using test::TradingBooks;
namespace fs = std::filesystem;

// The text file with its line ends checked and taken off.
std::string textLines(const std::string& file) {
  std::string out;
  size_t at = 0;
  while (at < file.size()) {
    const size_t end = file.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    out += file.substr(at, end - at) + "\n";
    at = end + 2;
  }
  return out;
}

struct Dumped {
  TradingBooks t;
  test::HistoryBooks h;
  Dumped(const std::string& country = "UK") : t(country) {
    h = test::makeHistoryBooks(t);
    // The job card's invoice carries its second amount in 24-28, as invoicing
    // a job card stores it.
    const std::string job = t.account(h.job1);
    for (long n = static_cast<long>(uint2At(job, acct::firstTransaction)); n != 0;) {
      std::string rec = readRecord(t.lib, "TRANS", n).record();
      if (trans::kind(rec) == trans::kJobInvoice) {
        setAmount(rec, trans::jobInvoice::amount3, -40);
        EXPECT_EQ(writeRecord(t.lib, "TRANS", n, 1, rec), StoreStatus::Okay);
        EXPECT_EQ(t.lib.store->commit(), StoreStatus::Okay);
      }
      n = static_cast<long>(uint2At(rec, trans::next));
    }
  }
};

// One dump of a Book: the file's text, and the Books the same and checked.
std::string dumpText(Dumped& d, int book, const std::string& keys, const std::string& name,
                     DumpRun& r) {
  const auto before = test::storedRecords(d.t);
  test::runKedadump(d.t, r, book, keys);
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_EQ(test::storedRecords(d.t), before);
  test::expectConsistent(d.t);
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / dump::DumpFile::temporaryName(name)));
  return test::dumpFile(d.t, name);
}

// Account number, title, transactions of June and one field of each Book.
TEST(DataDump, TextFileOfEveryBookWithItsTransactions) {
  struct Case {
    int book;
    int field;  // a schema item shown after the transactions
    const char* golden;
  };
  const Case cases[] = {{kPurchases, 8, "text_purchases"},
                        {kSales, 17, "text_sales"},
                        {kLedger, 9, "text_ledger"},
                        {kInventory, 8, "text_inventory"},
                        {kJobCards, 7, "text_jobcards"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Dumped d;
    DumpRun r;
    const std::string keys = test::include(1) + test::include(2) +
                             test::includeTransactions("010626", "300626") +
                             test::include(c.field) + test::proceedTo("DUMP.TXT");
    test::expectGolden("dump", c.golden, textLines(dumpText(d, c.book, keys, "DUMP.TXT", r)));
  }
}

// Without transactions: one row per account, fields of every type, in the
// order chosen (not the list's order); a name in lower case is upper-cased.
TEST(DataDump, AccountFieldsInTheOrderChosen) {
  Dumped d;
  d.t.changeBook(kSales, [](std::string& b) { setText(b, book::weeklyAgeing, "7"); });
  DumpRun r;
  // Last Receipt Date (25), title, Open Item Y/N (17), Price Scale (18),
  // 30-day balance (9), address 1 (4), number.
  const std::string keys = test::include(25) + test::include(2) + test::include(17) +
                           test::include(18) + test::include(9) + test::include(4) +
                           test::include(1) + test::proceedTo("fields.csv");
  test::expectGolden("dump", "text_sales_fields",
                     textLines(dumpText(d, kSales, keys, "FIELDS.CSV", r)));
}

TEST(DataDump, SolutionSixFileOfTransactions) {
  Dumped d;
  d.t.ctx.country = "AUST";
  DumpRun r;
  const std::string keys = test::includeTransactions("010626", "300626") +
                           test::proceedTo("LEDGER.MAS") + "\"DEBTORS1\" Enter \"417\" Enter ";
  const std::string file = dumpText(d, kSales, keys, "LEDGER.MAS", r);
  test::expectGolden("dump", "solution6_sales", textLines(file));
}

// The explanation of the formats; with "AUST" also the Solution 6 file's.
TEST(DataDump, TheExplanationBeforeTheFileName) {
  for (const char* country : {"UK", "AUST"}) {
    SCOPED_TRACE(country);
    Dumped d;
    d.t.ctx.country = country;
    DumpRun r;
    test::runKedadump(d.t, r, kSales, test::include(2) + "F10");  // stops at the name
    const bool aust = std::string(country) == "AUST";
    EXPECT_EQ(d.t.lib.screen.textAt(6, 21, 40), "The book contents will be  dumped into a");
    EXPECT_EQ(d.t.lib.screen.textAt(16, 21, 10) == "A special ", aust);
    if (aust) {
      EXPECT_EQ(d.t.lib.screen.textAt(21, 21, 10), "extension.");
    }
    EXPECT_EQ(d.t.lib.screen.textAt(aust ? 22 : 15, 19, 1), "\xC0");
    EXPECT_NE(d.t.lib.screen.rowText(2).find("Enter the File Name"), std::string::npos);
  }
}

// ---- The worksheet, read back ------------------------------------------------

unsigned word(const std::string& s, size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

std::string hex(const std::string& s) {
  std::string out;
  char b[4];
  for (char c : s) {
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned char>(c));
    out += b;
  }
  return out;
}

// The records of a worksheet, one a line: cells decoded, header records as
// hex. The file must end with the EOF record: readers take any byte after it
// for another record.
std::string worksheetText(const std::string& file) {
  std::string out;
  size_t at = 0;
  for (;;) {
    if (at + 4 > file.size()) {
      ADD_FAILURE() << "no EOF record";
      return out;
    }
    const unsigned op = word(file, at), len = word(file, at + 2);
    const std::string data = file.substr(at + 4, len);
    at += 4 + len;
    char line[200];
    if (op == dump::Worksheet::kLabel) {
      std::snprintf(line, sizeof line, "LABEL   %3u %2u,%-3u ", static_cast<unsigned char>(data[0]),
                    word(data, 1), word(data, 3));
      out += line + data.substr(5, data.size() - 6) + (data.back() == '\0' ? "" : " <NO NUL>");
    } else if (op == dump::Worksheet::kInteger) {
      std::snprintf(line, sizeof line, "INTEGER %3u %2u,%-3u %d",
                    static_cast<unsigned char>(data[0]), word(data, 1), word(data, 3),
                    static_cast<int16_t>(word(data, 5)));
      out += line;
    } else if (op == dump::Worksheet::kNumber) {
      double v;
      std::memcpy(&v, data.data() + 5, 8);
      std::snprintf(line, sizeof line, "NUMBER  %3u %2u,%-3u %.2f",
                    static_cast<unsigned char>(data[0]), word(data, 1), word(data, 3), v);
      out += line;
    } else if (op == dump::Worksheet::kGraph) {
      out += "GRAPH " + std::to_string(len) + " " + hex(data.substr(0, 8)) + " ... " +
             hex(data.substr(104, 12)) + " ... " + hex(data.substr(433));
    } else {
      std::snprintf(line, sizeof line, "%02X %u ", op, len);
      out += line + hex(data);
    }
    out += "\n";
    if (op == dump::Worksheet::kEof) break;
  }
  EXPECT_EQ(at, file.size()) << "bytes after the EOF record";
  return out;
}

TEST(DataDump, WorksheetOfAccountsAndTransactions) {
  Dumped d;
  DumpRun r;
  // Number, Transactions (the products' goods in and out), Value on Hand,
  // Tax Code (an integer) and Last Purchase Date (none).
  const std::string keys = test::include(1) + test::includeTransactions("010626", "300626") +
                           test::include(13) + test::include(9) + test::include(15) +
                           test::proceedTo("STOCK.WKS");
  const std::string file = dumpText(d, kInventory, keys, "STOCK.WKS", r);
  test::expectGolden("dump", "worksheet_inventory", worksheetText(file));
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "STOCK.DAT"));
}

// Two items: cells in columns 2 and 3 of rows 2, 3, ...; a value of 0.005 is
// the integer 0; dates are day numbers with 1900 a leap year.
TEST(DataDump, WorksheetCellsAndRange) {
  test::TempDir dir;
  test::Headless h(dir.str());
  dump::DumpFile file;
  ASSERT_TRUE(file.create(h.lib, "T.WKS"));
  dump::Worksheet sheet(file);
  sheet.header();
  auto piece = [](dump::ValueType type, double v, const std::string& text = "",
                  const std::string& date = "") {
    dump::Piece p;
    p.value = dump::Value{type, text, v, date};
    return p;
  };
  sheet.row({piece(dump::ValueType::Text, 0, "ABC"), piece(dump::ValueType::Number, 0.005)});
  sheet.row({piece(dump::ValueType::Date, 0, "", DateCode(26, 6, 15)),
             piece(dump::ValueType::Number, -12.5)});
  sheet.finish();
  ASSERT_TRUE(file.finish());
  const std::string text = worksheetText(test::slurp(dir.path() / "T.WKS"));
  EXPECT_NE(text.find("LABEL   245  2,2   'ABC\n"), std::string::npos) << text;
  EXPECT_NE(text.find("INTEGER 255  3,2   0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("NUMBER  243  2,3   46188.00\n"), std::string::npos) << text;
  EXPECT_NE(text.find("NUMBER  255  3,3   -12.50\n"), std::string::npos) << text;
  // RANGE: to column 4 (one past column 3) and row 5 (the row after row 3, plus one).
  EXPECT_NE(text.find("\n06 8 0000000004000500\n"), std::string::npos) << text;

  EXPECT_EQ(dump::worksheetDay(DateCode(0, 1, 1)), 36526);
  EXPECT_EQ(dump::worksheetDay(DateCode(24, 2, 29)), 45351);
  EXPECT_EQ(dump::worksheetDay("   "), 0);
}

TEST(DataDump, DatesAndReferencesOfTheTextFormats) {
  ChainContext ctx;
  const std::string jan5 = DateCode(88, 1, 5);
  struct Case {
    const char* country;
    std::string code;
    const char* text;
  };
  const Case cases[] = {{"UK", jan5, "\"05-JAN-88\""},
                        {"US", jan5, "\"1/5/88\""},
                        {"AUST", DateCode(26, 12, 31), "\"12/31/26\""},
                        {"UK", "   ", "\"         \""}};
  for (const Case& c : cases) {
    ctx.country = c.country;
    EXPECT_EQ(dump::textDate(ctx, c.code), c.text) << c.country;
  }

  ctx.country = "AUST";
  dump::Piece p;
  p.transaction = true;
  p.fields.typeWord = "RECEIPT";
  p.fields.date = jan5;
  p.fields.reference = "CHQ12";
  p.fields.description = "..........";
  p.fields.amounts[0] = -48.75;
  dump::Piece title;
  title.value = dump::Value{dump::ValueType::Text, "SAY \"HI\"", 0, ""};
  EXPECT_EQ(dump::solution6Row(ctx, {p, title}, "C001"),
            "05/01/88 R     000012  C001              0.000         -48.75     " +
                fitText("..........", 60) + ",\"SAY \"\"HI\"\"\"");
}

// A text that a spreadsheet would take for a formula goes into the text file
// with a leading apostrophe, so that it is shown as the text it is; numbers
// and other texts are written as they are.
TEST(DataDump, TextsThatStartAsFormulasAreWrittenAsText) {
  ChainContext ctx;
  ctx.country = "UK";
  struct Case {
    std::string text, written;
  } const cases[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+44 20 7946", "\"'+44 20 7946\""},
      {"-1+2", "\"'-1+2\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"PARK LANE = GARDENS", "\"PARK LANE = GARDENS\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) {
    dump::Piece title;
    title.value = dump::Value{dump::ValueType::Text, c.text, 0, ""};
    dump::Piece amount;
    amount.value = dump::Value{dump::ValueType::Number, "", -12.5, ""};
    EXPECT_EQ(dump::textRow(ctx, {title, amount}), c.written + ",-12.50") << c.text;
    dump::Piece t;
    t.transaction = true;
    t.fields.typeWord = "INVOICE";
    t.fields.date = DateCode(26, 6, 1);
    t.fields.reference = "R1";
    t.fields.description = c.text;
    EXPECT_EQ(dump::textRow(ctx, {t}),
              "\"INVOICE\",\"01-JUN-26\",\"R1\"," + c.written + ",0.00,0.00,0.00,0.00")
        << c.text;
  }
}

// ---- The choosing screen -------------------------------------------------------

TEST(DataDump, ListShowsTheOrderAndRefusesWhatCannotBeDone) {
  Dumped d;
  DumpRun r;
  // Proceed with nothing chosen; Up from item 1 wraps to the last item (25 in
  // the Sales Book) and includes it; item 1 twice; then Cancel.
  // The keys end at the list, which stays on the screen.
  test::runKedadump(d.t, r, kSales, "F10 Up F8 " + test::include(1) + "F8 End");
  EXPECT_TRUE(r.display.showed("No Items have been selected to be dumped"));
  EXPECT_TRUE(r.display.showed("Already Included"));
  EXPECT_EQ(d.t.lib.screen.textAt(5, 5, 23), " 2 Customer Number.....");
  EXPECT_EQ(d.t.lib.screen.textAt(6, 5, 23), "   Description.........");
  EXPECT_EQ(d.t.lib.screen.textAt(11, 29, 23), " 1 Last Receipt Date...");
  EXPECT_TRUE(d.t.lib.screen.cell(11, 29).highlight);  // End: the current item
  EXPECT_FALSE(d.t.lib.screen.cell(5, 5).highlight);
  EXPECT_EQ(d.t.lib.screen.textAt(5, 28, 1), "\xB3");
  EXPECT_EQ(d.t.lib.screen.textAt(22, 52, 1), "\xB3");
  EXPECT_TRUE(r.next.names().empty());

  // Cancel leaves without a file.
  DumpRun cancelled;
  test::runKedadump(d.t, cancelled, kSales, test::include(2) + "F9");
  EXPECT_EQ(cancelled.next.names(), "KEDAMENU");
  EXPECT_NE(d.t.lib.screen.rowText(2).find("Wait Please"), std::string::npos);
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "DUMP.TXT"));
}

// Started from the Sales Book's reports page, the list covers the page: none
// of the section tabs shows beside its frame (columns 4-76).
TEST(DataDump, TheListHidesThePageBehindIt) {
  Dumped d;
  d.t.ctx.supervisorMode = kTrue;  // the dump is the Supervisor's
  // The Sales Book, its reports page, the dump in the utilities column, the
  // whole Book: the keys end at the list.
  EXPECT_EQ(d.t.sys.run("KEDAMAIN", "F4 End Right F8 F8"), -1);
  const test::Headless& h = d.t.sys.h;
  ASSERT_NE(h.row(2).find("Use the Up or Down Arrow Keys"), std::string::npos)
      << h.lib.screen.picture();
  for (int row = 4; row <= 23; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(h.at(row, 1, 3), "   ") << h.lib.screen.picture();
    EXPECT_EQ(h.at(row, 77, 4), "    ");
  }
  EXPECT_EQ(h.at(4, 4, 1), "\xda");
  EXPECT_EQ(h.at(5, 4, 24), "\xb3   Customer Number.....");
}

// A damaged SCHEMA.KEY offers no account fields: its fault is named, and the
// list holds the number, the title and the transactions only.
TEST(DataDump, ADamagedSchemaOffersNoAccountFields) {
  Dumped d;
  std::ofstream(d.t.sys.dir.path() / "SCHEMA.KEY", std::ios::trunc)
      << "D R99999 Current Balance..... --D 059063 U\n";
  d.t.lib.ctx.fieldSchema.clear();
  DumpRun r;
  test::runKedadump(d.t, r, kSales, "End");
  EXPECT_TRUE(r.display.showed("SCHEMA.KEY has no fields for the Purchases Book"));
  EXPECT_EQ(d.t.lib.screen.textAt(7, 8, 20), "Transactions........");
  EXPECT_EQ(d.t.lib.screen.textAt(8, 8, 20), std::string(20, ' '));
  EXPECT_TRUE(d.t.lib.screen.cell(7, 5).highlight);  // End: the last item
}

// Restart at the first date clears every choice; FINISH for the name leaves
// without a file.
TEST(DataDump, RestartClearsTheChoiceAndFinishLeaves) {
  Dumped d;
  DumpRun r;
  const std::string keys = test::include(1) + test::include(3) + "Esc " + "F10 " +
                           test::include(2) + test::proceedTo("finish");
  test::runKedadump(d.t, r, kSales, keys);
  EXPECT_TRUE(r.display.showed("No Items have been selected to be dumped"));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "DUMP.TXT"));
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "FINISH"));
}

// A name with a path, or a file of the Books, is refused and asked again.
TEST(DataDump, FileNamesOutsideTheDataDirectoryOrOfTheBooksAreRefused) {
  Dumped d;
  DumpRun r;
  const fs::path outside = d.t.sys.dir.path().parent_path() / "ESCAPED.TXT";
  const std::string db = test::slurp(d.t.sys.dir.path() / "BOOKS.DB");
  const std::string prices = "a price file the Books read\n";
  std::ofstream(d.t.sys.dir.path() / "PRICES.TXT") << prices;
  const std::string keys = test::include(2) + "F10 \"../ESCAPED.TXT\" Enter \"books.db\" Enter " +
                           "\"prices.txt\" Enter \"/tmp/X.TXT\" Enter \"OK.TXT\" Enter ";
  test::runKedadump(d.t, r, kSales, keys);
  EXPECT_TRUE(r.display.showed("The File Name may not contain a Path or .."));
  EXPECT_TRUE(r.display.showed("That File belongs to the Books ... Enter another Name"));
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_FALSE(fs::exists("/tmp/X.TXT"));
  EXPECT_EQ(test::slurp(d.t.sys.dir.path() / "PRICES.TXT"), prices);
  EXPECT_EQ(textLines(test::dumpFile(d.t, "OK.TXT")),
            "\"HILLSIDE BUILDERS\"\n\"PARK LANE GARDENS\"\n\"COUNTER SALES\"\n");
  test::expectConsistent(d.t);
}

// A page line damaged to blanks (its blank reads as the Job Cards' Book
// number) is passed over like an empty line: the accounts after it are still
// dumped.
TEST(DataDump, ABlankPageLineIsPassedOver) {
  Dumped d;
  long damaged = 0;
  for (long n = 1; n <= d.t.ctx.pageLineCount && damaged == 0; ++n) {
    std::string line;
    if (readPageLine(d.t.lib, n, line) == StoreStatus::Okay &&
        trimBoth(textAt(line, pageline::title)) == "PARK LANE GARDENS")
      damaged = n;
  }
  ASSERT_NE(damaged, 0);
  ASSERT_EQ(writePageLine(d.t.lib, damaged, std::string(d.t.ctx.pageLineLength, ' ')),
            StoreStatus::Okay);
  ASSERT_EQ(d.t.lib.store->commit(), StoreStatus::Okay);
  DumpRun r;
  test::runKedadump(d.t, r, kSales, test::include(2) + test::proceedTo("DUMP.TXT"));
  EXPECT_EQ(textLines(test::dumpFile(d.t, "DUMP.TXT")),
            "\"HILLSIDE BUILDERS\"\n\"COUNTER SALES\"\n");
}

// ---- Failures ------------------------------------------------------------------

TEST(DataDump, AFailedWriteLeavesTheEarlierFileAndNoPartOfTheNewOne) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Dumped d;
  const fs::path dir = d.t.sys.dir.path();
  {
    std::ofstream old(dir / "DUMP.TXT");
    old << "EARLIER DUMP\r\n";
  }
  // The temporary file lands on a disk that is full.
  fs::create_symlink("/dev/full", dir / "~DUMP.TXT");
  DumpRun r;
  const std::string keys = test::include(1) + test::includeTransactions("010100", "311299") +
                           test::proceedTo("DUMP.TXT");
  test::runKedadump(d.t, r, kSales, keys);
  EXPECT_TRUE(r.display.showed("Dump Terminated ... The Disk is Full"));
  EXPECT_TRUE(r.display.showed("Dump Abandoned ... No File has been Written"));
  EXPECT_EQ(test::dumpFile(d.t, "DUMP.TXT"), "EARLIER DUMP\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "~DUMP.TXT")));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
  test::expectConsistent(d.t);
}

TEST(DataDump, AFileThatCannotBeCreated) {
  Dumped d;
  fs::create_directory(d.t.sys.dir.path() / "~DUMP.TXT");
  DumpRun r;
  test::runKedadump(d.t, r, kSales, test::include(2) + test::proceedTo("DUMP.TXT"));
  EXPECT_TRUE(r.display.showed("The Dump File could not be created"));
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "DUMP.TXT"));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
}

// A chain that loops stops the dump with the fault message; no file is left.
TEST(DataDump, ABrokenChainStopsTheDump) {
  Dumped d;
  const std::string c001 = d.t.account(d.t.customer);
  const long firstT = static_cast<long>(uint2At(c001, acct::firstTransaction));
  std::string rec = readRecord(d.t.lib, "TRANS", firstT).record();
  const long second = static_cast<long>(uint2At(rec, trans::next));
  std::string next = readRecord(d.t.lib, "TRANS", second).record();
  setUInt2(next, trans::next, static_cast<double>(firstT));  // back to the first
  ASSERT_EQ(writeRecord(d.t.lib, "TRANS", second, 1, next), StoreStatus::Okay);
  ASSERT_EQ(d.t.lib.store->commit(), StoreStatus::Okay);
  DumpRun r;
  test::runKedadump(d.t, r, kSales,
                    test::includeTransactions("010100", "311299") + test::proceedTo("DUMP.TXT"));
  EXPECT_TRUE(r.display.showed("The Transaction Dump may contain a fault - Please Print a"));
  // The user is told that the dump was not kept, not left looking for it.
  EXPECT_TRUE(r.display.showed("Dump Abandoned ... No File has been Written"));
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "DUMP.TXT"));
}

// Esc during the dump ends it; the partial dump is not kept.
TEST(DataDump, EscEndsTheDumpWithoutAFile) {
  Dumped d;
  DumpRun r;
  test::runKedadump(d.t, r, kLedger,
                    test::include(1) + test::includeTransactions("010100", "311299") +
                        test::proceedTo("DUMP.TXT") + "Esc");
  EXPECT_TRUE(r.display.showed("Dump Abandoned ... No File has been Written"));
  EXPECT_FALSE(fs::exists(d.t.sys.dir.path() / "DUMP.TXT"));
  EXPECT_EQ(r.next.names(), "KEDAMENU");
}

}  // namespace
}  // namespace keda
