// The main program, KEDAMAIN: the title screen, the Books and their pages, the
// account card, the account editor, and the start of every other program.
//
// The program is re-entered after every other program: everything it needs again
// comes from the chain context and the record store. Its working values for one
// run stand in `Main`; each screen state shows its function keys through a
// KeyBar, which holds the labels and the handlers together so that what the
// user sees offered is exactly what the keys do.
//
// An open Book is the frame's Book browser (its pages, movement keys, search
// and account card): `Main` is that browser with the main program's label bars
// and its reports page after section 17.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/base/context.h"
#include "frame/browser/browser.h"
#include "frame/library/library.h"
#include "frame/records/accounts.h"
#include "frame/records/postingroles.h"
#include "frame/records/sections.h"

namespace keda {

class Operation;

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

// The browser's state (ctx, lib, the key in hand, the page's lines and their
// records, the search) comes with it.
struct Main : browser::Browser {
  Main(ChainContext& c, Library& l) : Browser(c, l) {}

  // The label bar of the page, of a line being moved, of a range being chosen
  // or of the posting assignment (showPageBar).
  void showLabelBar() override;
  // A line being moved, a range being chosen and the posting assignment keep
  // the user off the reports page.
  bool reportsPageInReach() const override { return !moving && rangeState == 0 && !assigning; }
  void showReportsPage() override;  // drawReportsPage
  // The line taken by Move stays in the file until it is put, but off the page.
  bool showsRecord(long recno) const override { return !moving || recno != moveFromRecord; }
  int nextKey() override;  // readMainKey

  // The key loop.
  bool taken = false;  // a handler took the key (else a beep)
  KeyBar bar;          // what the label bar offers now
  std::string next;    // set when the program chains away
  bool done = false;

  // Move and Put.
  bool moving = false;
  std::string movedLine;  // the taken page line
  int moveFromSection = 0;
  int moveFromPage = 0;
  long moveFromRecord = 0;

  // Range selection: 0 off, 1 choosing the start item, 2 the end item.
  int rangeState = 0;
  std::string rangeProgram;  // the program started when the range is chosen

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
// The next key: a pushed-back key first. It clears row 1: a message stays up
// until the user presses the next key.
int readMainKey(Main& m);

// ---- Title screen, utilities, help, leaving (title.cpp) ---------------------
void drawTitleScreen(Main& m);
// The screen the user was on (title screen, page or reports page), drawn again
// after a box or another screen stood over it.
void redrawScreen(Main& m);
void openBook(Main& m, int book);
void leaveSystem(Main& m);
void utilitiesMenu(Main& m);
void showHelp(Main& m);
void bookAnimation(Main& m, int book,
                   bool opening);  // outlines between icon and page (displayClass <= 1)
void returnToTitle(Main& m);       // close the Book: the title screen, then the closing outlines

// ---- Reports page and posting assignment (reports_page.cpp) -----------------
void buildReportEntries(Main& m);
void drawReportsPage(Main& m);
void reportsPageKey(Main& m);     // movement keys on the reports page
void selectReportEntry(Main& m);  // F8 / Enter
void startPostingAssignment(Main& m);
void showReportsBar(Main& m);     // the reports page's label bar and prompt
void showAssignmentBar(Main& m);  // the bar while the posting accounts are chosen

// ---- Book pages (pages.cpp, layout.cpp, search.cpp) ---------------------------
// The browser's drawing and movement (drawBookFrame, drawPage, movementKey with
// which = 1..8 as keyCodes 17..24, currentLine, drawTab) and the account card
// (viewAccount), on the main program's Book.
using browser::currentLine;
using browser::drawBookFrame;
using browser::drawPage;
using browser::drawTab;
using browser::movementKey;
using browser::viewAccount;
void showPageBar(Main& m);
void addPage(Main& m);
void delPage(Main& m);
void insertAccount(Main& m);
void moveOrPut(Main& m);
void labelSection(Main& m);
// Room for a new line on line c of the current page: true when its column has
// an empty line to shift towards, else "THIS PAGE IS FULL". Nothing is written.
bool roomOnPage(Main& m, int c);
// Clears line c for a new line (inside the operation of an insert or a put):
// the lines between c and the nearest empty line of its column move one place
// towards it, their accounts' position codes with them. False when the column
// is full or a page line or an account could not be read or written.
bool makeRoom(Main& m, int c);

// ---- Whole user actions (layout.cpp) -----------------------------------------
// Every action that writes is one Operation: committed once when it has
// finished, rolled back (store and context) when a write fails. What lives in
// `Main` (pending counts, the lines of the page) is the action's to put back.
inline constexpr std::string_view kNotStored = "The Books could not be written: nothing was stored";
inline constexpr std::string_view kNotRead = "The Books could not be read: nothing was stored";
// The message of an action given up, with a beep; shown after the screen has
// been drawn again from the store.
void reportNotStored(Main& m, std::string_view message = kNotStored);
// Commits the action. False when the commit failed: store and context are back
// as before the action, the failure has been reported and marked, and the
// program hands over to the loader (m.next, m.done).
[[nodiscard]] bool commitAction(Main& m, Operation& op);
// The browser's search, where the page's bar offers it; typed = 0 for F7.
void search(Main& m, int typed);

// ---- Starting other programs (start_program.cpp) ----------------------------
// The journal's imbalance is more than a cent.
bool journalOutOfBalance(const ChainContext& ctx);
// With the journal out of balance: "The Journal is ... Out of Balance", then a
// refusal under strictBalance or the question (Yes goes on). True when the user
// may go on.
bool journalMayGoOn(Main& m, const std::string& question);
void startProgram(Main& m, const std::string& program, int actionCode, int entry = 0);
// Writes what account upkeep left pending, as one operation. False when it
// could not be stored: nothing of it is, and the counts stay pending.
[[nodiscard]] bool writePending(Main& m);
void showRangeBar(Main& m);  // the bar while the start and end items of a Portion are chosen

// ---- Account editor (editor.cpp, editor_fields.cpp, schema.cpp) -------------
void editAccount(Main& m, int mode);  // 0 new, 1 change, 2 close

// One account field of the editor, as its line of the field schema gives it.
struct SchemaLine {
  int number = 0;            // the line of the Book's schema, from 1
  char type = 'A';           // A text, D date, I integer, R amount, & packed text
  std::string code;          // the input field code, e.g. "R99999"
  int width = 0;             // text width, or the largest integer
  std::string caption;       // 20 characters
  bool asked = false;        // asked when a new account is made
  char editing = ' ';        // 'E' free, '?' skipped on change, else a balance change
  bool zeroToClose = false;  // must be zero before the account can be closed
  int first = 0, last = 0;   // positions in the ACCOUNT record
  std::string deflt;         // default text for a new account
  bool yesNo = false;        // an "A" field answered Y or N
};
// The current Book's schema lines into ctx.fieldSchema; the file's first
// problem (nothing loaded) when it has any, else "".
std::string loadFieldSchema(Main& m);
std::optional<SchemaLine> editorField(Main& m, int page, int row);  // field on an editor row

// The account in the editor, held in memory until it is stored.
struct AccountEdit {
  int mode = 0;  // 0 new, 1 change, 2 close
  int book = 0;
  bool walking = false;   // a new account is being filled field by field
  int page = 0, row = 7;  // the current screen page and row (7..21)
  bool numberOrTitleChanged = false;
  std::string account;        // the ACCOUNT text
  double recno = 0;           // its (first) ACCOUNT record
  std::vector<bool> entered;  // by schema line: answered for a new account
};
enum class EditOutcome { Done, Restart, Leave };             // Leave: the editor must close
void drawEditorRow(Main& m, AccountEdit& e, int row);        // caption, bar and value of a row
EditOutcome editEditorRow(Main& m, AccountEdit& e);          // edits the current row
bool mustBeZero(const AccountEdit& e, const SchemaLine& f);  // flagged when closing

}  // namespace mainprog
}  // namespace keda
