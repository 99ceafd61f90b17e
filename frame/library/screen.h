// The virtual 25 x 80 screen and the drawing routines. Every program draws here;
// refreshScreen() hands the picture to the display backend (the terminal, or
// nothing in headless runs). Cells hold code page 437 bytes. A position argument
// is colour x 100 + row; a negative value highlights row -value.
// Rows 1 and 2 are the message rows, row 2 also the prompt line; the function-key
// label bar stands on row 25 (F1..F10) with the shifted keys on row 24.
#pragma once

#include <string>
#include <string_view>

namespace keda {

class Library;

struct Cell {
  unsigned char ch = ' ';
  unsigned char colour = 7;
  bool highlight = false;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  // Rows and columns are 1-based; text that runs past column 80 is cut.
  void put(int row, int col, std::string_view text, int colour, bool highlight);
  void fill(int top, int bottom, int left, int right, int colour);
  void clear();
  const Cell& cell(int row, int col) const;
  void setCell(int row, int col, const Cell& c);
  // The bytes of one row (80 characters, code page 437).
  std::string rowText(int row) const;
  // The bytes at row, col..col+len-1.
  std::string textAt(int row, int col, int len) const;
  // The whole screen as 25 lines of UTF-8 text, each ended by '\n'.
  std::string picture() const;

  void setCursor(int row, int col);
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  bool cursorVisible = false;

 private:
  Cell cells_[kRows][kCols];
  int cursorRow_ = 1;
  int cursorCol_ = 1;
};

// A backend that shows the screen.
class Display {
 public:
  virtual ~Display() = default;
  virtual void show(const Screen& screen) = 0;
  virtual void beep() = 0;
};

// Code page 437 byte -> the matching Unicode character (0 is shown as a blank).
char32_t cp437ToUnicode(unsigned char c);
// Unicode character -> code page 437 byte; -1 when the code page has none.
int unicodeToCp437(char32_t u);
// Code page 437 byte -> UTF-8 text of the matching character.
std::string cp437ToUtf8(unsigned char c);
std::string cp437ToUtf8(std::string_view bytes);

// ---- Drawing routines -------------------------------------------------------

void printAt(Library& lib, std::string_view text, int position, int column);
void fillBox(Library& lib, int position, int bottom, int left, int right);
// style 0 single line, 1 double line; drawn in the default colour.
void drawFrame(Library& lib, int top, int bottom, int left, int right, int style);
// Single-line outline; left == right draws a vertical line.
void drawOutline(Library& lib, int position, int bottom, int left, int right);
// Ten labels each ended by '|' ("*" = not offered) for F1..F10 on row 25 and,
// optionally, ten for the shifted keys on row 24 (blank when not given). Each key
// has a slot of eight columns: its number, then its label highlighted ("1Help   ",
// ..., "10Finish": F10's label gets six columns); a key not offered leaves its
// slot blank; a label is shown as written, a leading "." too (".Return"). Sets
// ctx.keyMask and ctx.shiftKeyMask (bit 9 = F1 ... bit 0 = F10). Empty labels
// clear both rows and both masks.
void showKeyBar(Library& lib, std::string_view labels, std::string_view shiftLabels = {});
// The label bar as it stands, both rows and the key masks: what a routine that
// shows a bar of its own for a while puts back when it is done.
struct KeyBarPicture {
  Cell cells[2][Screen::kCols];
  int keyMask = 0, shiftKeyMask = 0;
};
KeyBarPicture saveKeyBar(const Library& lib);
void restoreKeyBar(Library& lib, const KeyBarPicture& bar);
// Text on the message rows: row 1 is cleared and written; a text longer than 80
// runs on to row 2, which then no longer holds the prompt.
void showMessage(Library& lib, std::string_view text);
// Blanks row 1, where showMessage writes; the prompt line stays.
void clearMessageRow(Library& lib);
// Blanks both message rows (and so the prompt line).
void clearMessages(Library& lib);
// Shows the prompt on row 2 centred on column 40 in colour 4, only when it
// differs from ctx.lastPrompt (which it then becomes). With ctx.displayClass 1
// drawing a new prompt also switches lib.keyboardFlags.numLock off, as the PC's
// Num Lock was; a terminal has no such state, so this has no visible effect.
void showPrompt(Library& lib, std::string_view prompt);
void refreshScreen(Library& lib);
void beep(Library& lib);
// The way the programs tell the user something went wrong: both message rows
// cleared, the text shown with a beep, and two seconds to read it.
void showMessageAWhile(Library& lib, std::string_view text);

}  // namespace keda
