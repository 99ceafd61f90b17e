// The report frame: what every report program does around its body lines.
// A report shows its progress box, asks for the period it covers (when it
// covers one), walks the portion of the Book chosen on the reports page,
// heads each page the same way, starts a new page when its own line limit is
// passed, stops when the user presses Esc or the output fails, and returns to
// the menu. The lines themselves go through reportOutput() to the device
// chosen before the program started (ctx.outputDevice).
//
// A report program's main line, in outline:
//
//   reports::showProgressBox(lib, "Receipts Journal", reports::EscLine::Capitals);
//   auto period = reports::askPeriod(lib);
//   if (!period) return reports::returnToMenu(lib);
//   reports::printPageHeading(lib, heading, page);
//   for (each body line) {
//     reportOutput(lib, line, -1);
//     if (reports::pageFull(ctx, 56)) reports::printPageHeading(lib, heading, page);
//     if (reports::stopRequested(lib, reports::EscRule::EndsAndFails)) break;
//   }
//   reports::endReport(lib, reports::FinalFormFeed::UnlessAbandonedOnDisplay);
//   return reports::returnToMenu(lib);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keda {
struct ChainContext;
class Library;
}  // namespace keda

namespace keda::reports {

// ---- The progress box --------------------------------------------------------

// The line that tells the user how to end a report early, at row 2, column 17.
enum class EscLine {
  None,      // the report cannot be ended with Esc (the transaction log)
  Capitals,  // kEscCapitals (the journals and the cashbook)
  Ordinary,  // kEscOrdinary (the other report programs)
};
inline constexpr std::string_view kEscCapitals = "PRESS ESC IF YOU WISH TO TERMINATE THE REPORT";
inline constexpr std::string_view kEscOrdinary = "Press ESC if you wish to Terminate the Report";

// Blanks the function-key bar and the two message rows, shows the Esc line,
// then the box: a single frame over rows 18-22, columns 24-55, its inside
// (rows 19-21, columns 25-54) filled in colour 10, and "Printing " + the
// report's name on row 20 from column 35 - length(name) / 2 (rounded), so
// that the text stands in the middle of the box.
void showProgressBox(Library& lib, std::string_view reportName, EscLine esc);

// ---- The period --------------------------------------------------------------

inline constexpr std::string_view kStartPrompt = "D00006DATE TO START AT";
inline constexpr std::string_view kEndPrompt = "D00006DATE TO END AT";
inline constexpr std::string_view kEarliestDate = "010101";  // proposed start

// A period as date codes (year, month, day: three characters that compare in
// date order, as the dates of the records do).
struct Period {
  std::string start, end;
  // True when the date code lies in the period, both ends included.
  bool holds(std::string_view date) const { return start <= date && date <= end; }
};

// The working date (SYSTEM 37-39) as six digits DDMMYY, as a date field
// proposes it.
std::string todayDigits(const ChainContext& ctx);

// Asks "DATE TO START AT" (proposing kEarliestDate) and "DATE TO END AT"
// (proposing the working date). Restart at the start date gives up: no
// period, and the report returns to the menu. Restart at the end date asks
// the start date again.
std::optional<Period> askPeriod(Library& lib);

// ---- The portion of a Book -----------------------------------------------------

// Called with each page line of ctx.currentBook in the portion, in page order:
// its record number in the page-line file and its text. Empty lines are
// passed too (pageline::isEmptyLine tells them). Answer false to stop.
using PortionVisitor = std::function<bool(long recno, const std::string& pageLine)>;

// Walks the page-line file from record ctx.rangeFirst while the record number
// is at most ctx.rangeLast and ctx.pageLineCount. Lines of an earlier Book are
// passed over; a line of a later Book, or the end mark, ends the walk; a line
// that cannot be read, or holds only blanks, is passed over. (1..32767 is the
// whole Book.)
void scanPortion(Library& lib, const PortionVisitor& visit);

// ---- Page headings and page breaks ---------------------------------------------

// One line of a heading, with the control reportOutput takes: -1 an ordinary
// line, -2 a line and an empty line, n > 0 the text centred in n columns.
struct HeadingLine {
  std::string text;
  int control = -1;
};

// When a new heading starts with a form feed.
enum class FormFeedRule {
  WhenLinesPrinted,  // printedLines > 0 (most reports)
  WhenNotZero,       // printedLines != 0
};

struct PageHeading {
  int width = 132;  // ctx.reportWidth from this page on
  // In print order: usually the business name centred, the title line ending
  // in pageText(page) centred, an empty line and the column headings.
  std::vector<HeadingLine> lines;
  FormFeedRule formFeed = FormFeedRule::WhenLinesPrinted;
};

// The business name: the first 30 characters of the SYSTEM record (the title
// as stored, centred in 30), trimmed unless told otherwise.
std::string businessName(const ChainContext& ctx, bool trimmed = true);
// "PAGE" + the page number with its leading blank: "PAGE 7".
std::string pageText(int page);

// Starts a page: a form feed when the rule asks for one, printedLines := 0,
// reportWidth := heading.width, the heading lines, "END HEADING", and the page
// number grows by one. `lines` is read when called, so a heading whose title
// carries the page number is built by the caller just before.
void printPageHeading(Library& lib, const PageHeading& heading, int& page);

// True when more than `limit` lines stand on the page: a new heading is due.
bool pageFull(const ChainContext& ctx, int limit);

// ---- Stopping ----------------------------------------------------------------

enum class EscRule {
  Ends,          // Esc ends the report (printFailed stays as it is)
  EndsAndFails,  // Esc ends the report and sets printFailed (KEDATLOG's journals)
};

// After a body line: looks once at the keyboard without waiting (readKey mode
// 0). True when the report must stop now: Esc was pressed, or an output has
// failed (printFailed).
bool stopRequested(Library& lib, EscRule rule);

// True when the output failed or the user gave the report up on the device.
bool outputFailed(const ChainContext& ctx);

enum class FinalFormFeed {
  Always,                    // a complete report ends its last page
  UnlessAbandonedOnDisplay,  // KEDATLOG: none after Esc on the "Display" device
};

// The end of the report body: the form feed that ends the last page.
void endReport(Library& lib, FinalFormFeed rule);

// ---- Back to the menu ----------------------------------------------------------

inline constexpr std::string_view kSwapDisks = "Swap the Program Disks and Press any Key";
inline constexpr std::string_view kReplaceOperatingDisk =
    "Replace the Operating Disk & Press any Key";

struct MenuReturn {
  std::string next = "KEDAMENU";  // KEDAJOBS for the job-card reports
  std::string_view swapMessage = kSwapDisks;
  int waitColumn = 33;  // where " Wait Please " starts on row 2
};

// The way out of every report program: closes the sections of the store
// (which commits what the program wrote), waits with the swap message and a
// key while the next program's file is missing, closes output channel 12 when
// it is open (the printer job is handed over, the viewer waits for its last
// key), clears the message rows, shows " Wait Please " at row 2 (column 33
// unless told otherwise) and
// answers the next program's name - or, when the sections could not be
// closed, storeFailure's answer.
std::string returnToMenu(Library& lib, const MenuReturn& how = {});

}  // namespace keda::reports
