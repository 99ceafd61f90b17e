// The chain context: the one block of shared values that every program of the
// system reads and changes, handed unchanged from program to program. The loader
// fills it when the system starts. Flags are ints with 0 = false and -1 = true;
// one-based arrays keep their numbering (element 0 unused).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace keda {

constexpr int kTrue = -1;
constexpr int kFalse = 0;

// Book numbers.
constexpr int kPurchases = 1;
constexpr int kSales = 2;
constexpr int kLedger = 3;
constexpr int kInventory = 4;
constexpr int kJobCards = 5;

struct ChainContext {
  // Records kept current in memory.
  std::string systemRecord;
  std::array<std::string, 6> bookRecords{};  // 1..5

  // Installation.
  std::string country = "UK";  // "AUST", "NZ", "UK" or "US"
  std::string taxName = "VAT";
  std::string storageType = "HARD DISK";  // or "FLOPPY DISK": see onHardDisk
  std::string dataPath;                   // data directory, ending in '/'
  std::string dataExtension = ".DAT";
  int displayClass = 2;
  int colourScreen = kTrue;
  int jobCardsEnabled = kFalse;
  int strictBalance = kFalse;
  int supervisorMode = kFalse;
  // Invoice stationery 0..3: 0 pre-printed forms with the invoice number on the
  // address lines, 1 pre-printed forms, 2 ruled on letterhead paper (the
  // letterhead is not printed), 3 ruled on plain paper.
  int invoiceFormStyle = 3;
  // Statement stationery: "PREPRINTED" continuous forms, "LETTERHEAD" sheets
  // with the letterhead already printed, "PLAIN" sheets.
  std::string statementForm = "PLAIN";
  std::string productWord = "PRODUCT";
  std::string labourUnitWord = "HOUR";  // singular: headings add the "S"

  // Printer.
  std::string printerCommand;
  int printerTimeLimit = 60;  // seconds the command may take over a job
  int printerWidth = 132;
  std::string printerSetupText;  // reset
  std::string condensedOnText;
  std::string condensedOffText;

  // Where the user is.
  int currentBook = 0;
  int currentSection = 1;
  int currentPage = 0;
  int currentLine = 0;

  // What the next program is to do.
  int actionCode = 0;
  double selectedAccount = 0;
  int rangeFirst = 1;
  int rangeLast = 32767;
  std::string outputDevice = "Display";
  int printFailed = kFalse;
  std::string nextProgram;
  double journalImbalance = 0;

  // Page-line file and directory.
  int pageLineCount = 0;
  double pageLineCountD = 0;
  int pageLineLength = 44;
  std::string jobCardsLineStart;                        // int2 text; 0 = not kept
  std::array<std::string, 6 * 18 + 6> pageDirectory{};  // element 6 * section + book

  // ANALYSIS in memory; element 17 * book + section + 62 is a section label.
  std::vector<std::string> analysisTable;

  // Names and display texts set by the loader.
  std::array<std::string, 6> bookNames{};  // 1..5
  std::string monthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::string Text40Alphabet = " -/.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string rowMarkLeft = "\x10";
  std::string rowMarkRight = "\x11";
  std::string separatorLine;
  std::vector<std::string> iconLines;  // the Book icon drawing, 7 rows

  // Key codes: 1..10 F1..F10, 17..24 up, down, next section, previous section,
  // first section, last section, right, left. Shifted F-keys are F + 25.
  std::array<int, 25> keyCodes{};
  int keyMask = 0;
  int shiftKeyMask = 0;
  std::string lastPrompt;

  // Results of library calls.
  std::string resultText;
  std::string libraryStatus;

  // Date parts left by formatDate.
  int dateDay = 0;
  int dateMonth = 0;
  int dateYear = 0;

  // Transaction map record held in memory (number 0 = none).
  int tmapRecordNo = 0;
  std::string tmapRecord;

  // Posting totals: entry 10 * kind + 5 * period + column.
  std::array<double, 40> postingTotals{};

  // Account editor state shared between runs of the main program.
  std::array<std::string, 5> accountTemplates{};  // per Book, 0..4
  std::vector<int> editorLayout;
  std::string fieldSchema;

  // Report output state.
  int printedLines = 0;
  int reportWidth = 80;
  int outputChannelOpen = kFalse;

  // The reference of the last document entered: proposed as the number of the
  // next sales document entered by hand.
  std::string lastReference;
  // What the cash journal proposes next: the cheque number of the next
  // payment and the description of the next Ledger entry.
  std::string lastChequeNumber;
  std::string lastDescription;

  // The message lines printed at the foot of every statement (1..10), kept
  // from one run of the statements to the next.
  std::array<std::string, 11> statementMessages{};

  // Invoice document handed from invoice entry to invoice processing.
  std::string invoiceHeader;
  std::vector<std::string> invoiceLines;
  std::vector<double> invoiceValues;
};

// The Books are on a hard disk (the storage type of the installation): the
// programs then keep the lookups and the sorted journals that a floppy disk
// had no room for.
inline bool onHardDisk(const ChainContext& ctx) { return ctx.storageType == "HARD DISK"; }

}  // namespace keda
