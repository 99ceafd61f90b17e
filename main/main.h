// The main program, KEDAMAIN: the title screen, the Books and their pages, the
// account card, the account editor, and the start of every other program.
//
// The program is re-entered after every other program: everything it needs again
// comes from the chain context and the record store. Its working values for one
// run stand in `Main`; each screen state shows its function keys through a
// KeyBar, which holds the labels and the handlers together so that what the
// user sees offered is exactly what the keys do.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/context.h"
#include "frame/library/library.h"
#include "frame/records/accounts.h"

namespace keda {

std::string KEDAMAIN(ChainContext& ctx, Library& lib);

namespace mainprog {

struct Main;
using Handler = std::function<void(Main&)>;

// One function key: its label ("*" = not offered) and what it does.
struct KeyBinding {
  std::string label = "*";
  Handler handler;
};

// The label bar of a screen state: F1..F10 and the shifted keys.
struct KeyBar {
  std::array<KeyBinding, 10> keys{};
  std::array<KeyBinding, 10> shifted{};
  bool hasShifted = false;
  // "L1|L2|...|L10|" as the library's label bar wants it.
  std::string labels() const;
  std::string shiftLabels() const;
};

// An automatic-posting role: its name, the Book index (0 Purchases .. 4 Job
// Cards) and the position of its slot in that Book's record.
struct PostingRole {
  std::string name;
  int bookIndex;
  int position;
};

struct Main {
  Main(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;

  // The key loop.
  int key = 0;
  bool taken = false;         // a handler took the key (else a beep)
  KeyBar bar;                 // what the label bar offers now
  std::string next;           // set when the program chains away
  bool done = false;

  // The page on the screen: 36 page-line texts ("" = no line).
  std::array<std::string, 36> lines{};
  bool lastPage = false;      // the page after the section's last page
  std::array<long, 36> lineRecords{};  // the page-line record of each line (0 = none)

  // Move and Put.
  bool moving = false;
  std::string movedLine;      // the taken page line
  int moveFromSection = 0;
  int moveFromPage = 0;
  long moveFromRecord = 0;

  // Search.
  std::string searchText;
  long searchRecord = 0;      // where the text was last found; 0 = none
  bool searchPlacing = false; // a search is stepping to the found line
  bool searchTyped = false;   // the text was started by a typed character

  // Range selection: 0 off, 1 choosing the start item, 2 the end item.
  int rangeState = 0;
  std::string rangeProgram;   // the program started when the range is chosen

  // Posting assignment.
  bool assigning = false;
  int role = 0;
  std::vector<PostingRole> postingRoles;

  // The reports page.
  std::array<std::string, 33> reportEntries{};  // 1..32
  int reportEntry = 1;

  // Starting programs.
  std::string chainTarget = "KEDALOAD";
  bool postingsFirst = false;
  std::string taxNameUpper;

  // Accounts created or closed in this run, written when the program chains.
  PendingCounts pending;
};

// ---- Key loop and bars (kedamain.cpp) ---------------------------------------
void showBar(Main& m, KeyBar bar, const std::string& prompt);
int readMainKey(Main& m);  // the next key: a pushed-back key first

// ---- Title screen, utilities, help, leaving (title.cpp) ---------------------
void drawTitleScreen(Main& m);
// The screen the user was on (title screen, page or reports page), drawn again
// after a box or another screen stood over it.
void redrawScreen(Main& m);
void openBook(Main& m, int book);
void leaveSystem(Main& m);
void utilitiesMenu(Main& m);
void showHelp(Main& m);
std::vector<PostingRole> postingRolesFor(const ChainContext& ctx);
void bookAnimation(Main& m, int book, bool opening);  // outlines between icon and page (displayClass <= 1)
void returnToTitle(Main& m);  // close the Book: the title screen, then the closing outlines

// ---- Reports page and posting assignment (reports_page.cpp) -----------------
void buildReportEntries(Main& m);
void drawReportsPage(Main& m);
void reportsPageKey(Main& m);         // movement keys on the reports page
void selectReportEntry(Main& m);      // F8 / Enter
void startPostingAssignment(Main& m);
void showReportsBar(Main& m);         // the reports page's label bar and prompt
void showAssignmentBar(Main& m);      // the bar while the posting accounts are chosen

// ---- Book pages (pages.cpp, layout.cpp, search.cpp) ---------------------------
void drawBookFrame(Main& m);
void showPageBar(Main& m);
void drawPage(Main& m);
void movementKey(Main& m, int which);  // which = 1..8 as keyCodes 17..24
void addPage(Main& m);
void delPage(Main& m);
void insertAccount(Main& m);
void moveOrPut(Main& m);
void labelSection(Main& m);
void search(Main& m, int typed);       // typed = 0 for F7
std::string currentLine(const Main& m);  // the page line under the cursor
void drawTab(Main& m, int section);      // its tab at its edge, highlighted when current

// ---- Account card (card.cpp) ------------------------------------------------
void viewAccount(Main& m);

// ---- Starting other programs (start_program.cpp) ----------------------------
// The journal's imbalance is more than a cent.
bool journalOutOfBalance(const ChainContext& ctx);
// With the journal out of balance: "The Journal is ... Out of Balance", then a
// refusal under strictBalance or the question (Yes goes on). True when the user
// may go on.
bool journalMayGoOn(Main& m, const std::string& question);
void startProgram(Main& m, const std::string& program, int actionCode, int entry = 0);
void writePending(Main& m);
void showRangeBar(Main& m);  // the bar while the start and end items of a Portion are chosen

// ---- Account editor (editor.cpp, editor_fields.cpp, schema.cpp) -------------
void editAccount(Main& m, int mode);   // 0 new, 1 change, 2 close

// One account field of the editor, as its line of the field schema gives it.
struct SchemaLine {
  int number = 0;           // the line of the Book's schema, from 1
  char type = 'A';          // A text, D date, I integer, R amount, & packed text
  std::string code;         // the input field code, e.g. "R99999"
  int width = 0;            // text width, or the largest integer
  std::string caption;      // 20 characters
  bool asked = false;       // asked when a new account is made
  char editing = ' ';       // 'E' free, '?' skipped on change, else a balance change
  bool zeroToClose = false; // must be zero before the account can be closed
  int first = 0, last = 0;  // positions in the ACCOUNT record
  std::string deflt;        // default text for a new account
  bool yesNo = false;       // an "A" field answered Y or N
};
void loadFieldSchema(Main& m);  // the current Book's schema lines into ctx.fieldSchema
std::optional<SchemaLine> editorField(Main& m, int page, int row);  // field on an editor row

// The account in the editor, held in memory until it is stored.
struct AccountEdit {
  int mode = 0;                      // 0 new, 1 change, 2 close
  int book = 0;
  bool walking = false;              // a new account is being filled field by field
  int page = 0, row = 7;             // the current screen page and row (7..21)
  bool numberOrTitleChanged = false;
  std::string account;               // the ACCOUNT text
  double recno = 0;                  // its (first) ACCOUNT record
  std::vector<bool> entered;         // by schema line: answered for a new account
};
enum class EditOutcome { Done, Restart, Leave };  // Leave: the editor must close
void drawEditorRow(Main& m, AccountEdit& e, int row);  // caption, bar and value of a row
EditOutcome editEditorRow(Main& m, AccountEdit& e);    // edits the current row
bool mustBeZero(const AccountEdit& e, const SchemaLine& f);  // flagged when closing

}  // namespace mainprog
}  // namespace keda
