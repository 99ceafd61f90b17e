// The virtual screen and the drawing routines on it: text at a position, blank
// boxes, frames and outlines in box-drawing characters, the function-key label
// bar, the message rows and the prompt line.
#include "frame/library/screen.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "frame/library/clock.h"
#include "frame/library/library.h"

namespace keda {

namespace {

constexpr int kDefaultColour = 7;
constexpr int kPromptColour = 4;

// Box-drawing characters of code page 437.
struct BoxChars {
  unsigned char horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};
constexpr BoxChars kSingle{196, 179, 218, 191, 192, 217};
constexpr BoxChars kDouble{205, 186, 201, 187, 200, 188};

// Colour 0 counts as no colour given, so a cell is never stored with it: both put() and fill()
// pass their colour through here.
int effectiveColour(int colour) { return colour == 0 ? kDefaultColour : colour; }

// A position argument: colour x 100 + row, negative when highlighted.
struct Position {
  int row, colour;
  bool highlight;
};

// For example, -305 gives row 5, colour 3, highlighted, while a plain 12 gives row 12 in colour 7
// because its colour part is 0.
Position decodePosition(int position) {
  const int p = std::abs(position);
  return {p % 100, effectiveColour(p / 100), position < 0};
}

void drawBox(Screen& s, int top, int bottom, int left, int right, int colour, bool highlight,
             const BoxChars& box) {
  auto put = [&](int row, int col, unsigned char ch) {
    s.put(row, col, std::string(1, static_cast<char>(ch)), colour, highlight);
  };
  // A box one column wide has no room for corners and becomes a plain line. This test comes first,
  // so a box of a single cell is drawn as a vertical stroke.
  if (left == right) {
    for (int r = top; r <= bottom; ++r) put(r, left, box.vertical);
    return;
  }
  if (top == bottom) {
    for (int c = left; c <= right; ++c) put(top, c, box.horizontal);
    return;
  }
  // The edges stop short of the corners, which are put separately at the end. A box two rows high
  // has no side cells, so the second loop does nothing.
  for (int c = left + 1; c < right; ++c) {
    put(top, c, box.horizontal);
    put(bottom, c, box.horizontal);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, box.vertical);
    put(r, right, box.vertical);
  }
  put(top, left, box.topLeft);
  put(top, right, box.topRight);
  put(bottom, left, box.bottomLeft);
  put(bottom, right, box.bottomRight);
}

}  // namespace

// ---- Screen -----------------------------------------------------------------

void Screen::put(int row, int col, std::string_view text, int colour, bool highlight) {
  // Drawing off the screen is dropped silently, unlike reading through cell(), which throws.
  if (row < 1 || row > kRows) return;
  const auto c = static_cast<unsigned char>(effectiveColour(colour));
  for (size_t i = 0; i < text.size(); ++i) {
    // The column is worked out per character, so text may start left of the screen: "ABCDE" at
    // column -1 loses A and B and shows C in column 1.
    const long column = col + static_cast<long>(i);
    if (column > kCols) break;
    if (column < 1) continue;
    cells_[row - 1][column - 1] = Cell{static_cast<unsigned char>(text[i]), c, highlight};
  }
}

// The box is clipped to the screen, and one whose bottom or right lies before its top or left
// fills nothing. Filled cells also lose their highlight.
void Screen::fill(int top, int bottom, int left, int right, int colour) {
  const auto c = static_cast<unsigned char>(effectiveColour(colour));
  for (int r = std::max(top, 1); r <= std::min(bottom, kRows); ++r)
    for (int col = std::max(left, 1); col <= std::min(right, kCols); ++col)
      cells_[r - 1][col - 1] = Cell{' ', c, false};
}

void Screen::clear() { fill(1, kRows, 1, kCols, kDefaultColour); }

const Cell& Screen::cell(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols)
    throw std::out_of_range("screen cell " + std::to_string(row) + "," + std::to_string(col));
  return cells_[row - 1][col - 1];
}

void Screen::setCell(int row, int col, const Cell& c) {
  cell(row, col);  // checks the place
  cells_[row - 1][col - 1] = c;
}

std::string Screen::rowText(int row) const { return textAt(row, 1, kCols); }

// Nothing is clipped here: a range that leaves the screen throws from cell(), and a len of 0 or
// less gives an empty text.
std::string Screen::textAt(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len; ++c) out += static_cast<char>(cell(row, c).ch);
  return out;
}

std::string Screen::picture() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) out += cp437ToUtf8(rowText(r)) + '\n';
  return out;
}

// A place off the screen is moved to the nearest edge: row 0, column 95 becomes row 1, column 80.
void Screen::setCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorCol_ = std::clamp(col, 1, kCols);
}

// ---- Drawing routines -------------------------------------------------------

void printAt(Library& lib, std::string_view text, int position, int column) {
  const Position p = decodePosition(position);
  lib.screen.put(p.row, column, text, p.colour, p.highlight);
}

// The sign of the position has no effect here, since blanks are filled without highlight.
void fillBox(Library& lib, int position, int bottom, int left, int right) {
  const Position p = decodePosition(position);
  lib.screen.fill(p.row, bottom, left, right, p.colour);
}

void drawFrame(Library& lib, int top, int bottom, int left, int right, int style) {
  drawBox(lib.screen, top, bottom, left, right, kDefaultColour, false,
          style == 1 ? kDouble : kSingle);
}

void drawOutline(Library& lib, int position, int bottom, int left, int right) {
  const Position p = decodePosition(position);
  drawBox(lib.screen, p.row, bottom, left, right, p.colour, p.highlight, kSingle);
}

// The label bar: ten slots of eight columns. A slot holds the key number in the
// default colour and the label highlighted after it: "1Help   " ... "9Journal"
// and "10Finish" (F10's two digits leave six columns for its label). A key that
// is not offered leaves its slot blank.
namespace {

constexpr int kSlotWidth = 8;

// Draws one row of the bar and answers its key mask (bit 9 = F1 ... bit 0 = F10).
int drawKeyRow(Screen& s, int row, std::string_view labels) {
  // Blanking the whole row first is what leaves unused slots empty, and makes empty labels give a
  // blank row and a mask of 0.
  s.fill(row, row, 1, Screen::kCols, kDefaultColour);
  int mask = 0;
  size_t start = 0;
  for (int n = 1; n <= 10 && start < labels.size(); ++n) {
    size_t bar = labels.find('|', start);
    if (bar == std::string_view::npos) bar = labels.size();
    const std::string_view label = labels.substr(start, bar - start);
    // Stepping past the bar before the test below lets a label that is not offered still use up
    // its slot number. After a last label with no closing bar, start lies beyond the text and the
    // loop ends.
    start = bar + 1;
    if (label.empty() || label == "*") continue;
    // F1 sets 512 and F10 sets 1; "Help||Save|" offers F1 and F3, so the mask is 512 + 128 = 640.
    mask |= 1 << (10 - n);
    const int col = (n - 1) * kSlotWidth + 1;
    const std::string number = std::to_string(n);
    const size_t room = kSlotWidth - number.size();
    std::string text(label.substr(0, room));
    // Padding to the full room makes the highlight cover the rest of the slot, however short the
    // label is.
    text.resize(room, ' ');
    s.put(row, col, number, kDefaultColour, false);
    s.put(row, col + static_cast<int>(number.size()), text, kDefaultColour, true);
  }
  return mask;
}

}  // namespace

void showKeyBar(Library& lib, std::string_view labels, std::string_view shiftLabels) {
  lib.ctx.keyMask = drawKeyRow(lib.screen, Screen::kRows, labels);
  lib.ctx.shiftKeyMask = drawKeyRow(lib.screen, Screen::kRows - 1, shiftLabels);
}

KeyBarPicture saveKeyBar(const Library& lib) {
  KeyBarPicture bar;
  // Index 0 is the shifted row 24 and index 1 is row 25; restoreKeyBar() relies on the same order.
  for (int r = 0; r < 2; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      bar.cells[r][c - 1] = lib.screen.cell(Screen::kRows - 1 + r, c);
  bar.keyMask = lib.ctx.keyMask;
  bar.shiftKeyMask = lib.ctx.shiftKeyMask;
  return bar;
}

// Cells go back with their own colour and highlight, and the masks with them, so the keys on offer
// match the labels again. The display shows it only after refreshScreen().
void restoreKeyBar(Library& lib, const KeyBarPicture& bar) {
  for (int r = 0; r < 2; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      lib.screen.setCell(Screen::kRows - 1 + r, c, bar.cells[r][c - 1]);
  lib.ctx.keyMask = bar.keyMask;
  lib.ctx.shiftKeyMask = bar.shiftKeyMask;
}

void showMessage(Library& lib, std::string_view text) {
  lib.screen.fill(1, 1, 1, Screen::kCols, kDefaultColour);
  lib.screen.put(1, 1, text.substr(0, Screen::kCols), kDefaultColour, false);
  // A text of 100 characters puts 80 on row 1 and 20 on row 2; whatever lies beyond 160 is cut.
  if (text.size() > static_cast<size_t>(Screen::kCols)) {
    // The message runs on over the prompt line, which then holds no prompt.
    const std::string_view rest = text.substr(Screen::kCols, Screen::kCols);
    lib.screen.fill(2, 2, 1, Screen::kCols, kDefaultColour);
    lib.screen.put(2, 1, rest, kDefaultColour, false);
    // Remembering the overflow as the last prompt makes the next showPrompt() see a different text
    // and draw over it.
    lib.ctx.lastPrompt = std::string(rest);
  }
}

void clearMessageRow(Library& lib) { lib.screen.fill(1, 1, 1, Screen::kCols, kDefaultColour); }

void clearMessages(Library& lib) {
  lib.screen.fill(1, 2, 1, Screen::kCols, kDefaultColour);
  // Without this, showPrompt() would take the same prompt as still standing and leave row 2 blank.
  lib.ctx.lastPrompt.clear();
}

void showPrompt(Library& lib, std::string_view prompt) {
  // The test looks at the remembered text, not at the cells, so code that changes row 2 has to
  // keep lastPrompt in step.
  if (prompt == lib.ctx.lastPrompt) return;
  lib.screen.fill(2, 2, 1, Screen::kCols, kDefaultColour);
  // A prompt of 10 characters starts at column 35; one of 80 would start at 0 and is moved to
  // column 1.
  const int col = std::max(1, 40 - static_cast<int>(prompt.size()) / 2);
  lib.screen.put(2, col, prompt, kPromptColour, false);
  lib.ctx.lastPrompt = std::string(prompt);
  if (lib.ctx.displayClass == 1) lib.keyboardFlags.numLock = false;
}

void refreshScreen(Library& lib) {
  // Drawing changes only the cells; with no display attached they are still kept and can be read
  // back.
  if (lib.display) lib.display->show(lib.screen);
}

void beep(Library& lib) {
  // Beeps are counted even when there is no display to sound them.
  ++lib.beeps;
  if (lib.display) lib.display->beep();
}

void showMessageAWhile(Library& lib, std::string_view text) {
  // Both rows are cleared first because showMessage() leaves row 2 alone for a short text, and an
  // old prompt would stay beside the message.
  clearMessages(lib);
  showMessage(lib, text);
  beep(lib);
  // The picture must reach the display before the wait, or the two seconds would pass with the
  // message unseen. The text stays on the screen afterwards.
  refreshScreen(lib);
  waitSeconds(lib, 2);
}

}  // namespace keda
