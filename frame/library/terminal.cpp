// The terminal backend on ncursesw. The virtual screen is drawn at the top left
// of the terminal, writing only the cells that changed since the last picture;
// code page 437 bytes become their Unicode characters.
//
// In colour (the colour setting on, and a terminal that has colours) the cells
// stand on black in the PC's colours 1..10 (blue, green, cyan, red, magenta,
// brown, light grey, dark grey, light blue, light green; 0 is light grey), and
// highlighted cells - the cursor line, the key labels, the current tab - in the
// highlight colour, black on cyan. In monochrome every cell is in the terminal's
// own colours and a highlighted one in inverse video.
//
// A terminal smaller than 80 x 25 shows a request to enlarge it and drops keys
// until it is large enough again.
#include "frame/library/terminal.h"

#define NCURSES_WIDECHAR 1

#include <curses.h>
#include <algorithm>
#include <clocale>
#include <cstring>

namespace keda {

namespace {

constexpr const char* kEnlarge = "Please enlarge the window to at least 80 x 25";

bool largeEnough() { return LINES >= Screen::kRows && COLS >= Screen::kCols; }

// ncurses key -> key code of the system (0 = ignored).
int functionKeyCode(wint_t k) {
  if (k >= static_cast<wint_t>(KEY_F(1)) && k <= static_cast<wint_t>(KEY_F(10)))
    return key::F(static_cast<int>(k) - KEY_F(0));
  // Shifted F1..F10 are kf13..kf22 in the terminfo of xterm, tmux and screen.
  if (k >= static_cast<wint_t>(KEY_F(13)) && k <= static_cast<wint_t>(KEY_F(22)))
    return key::ShiftF(static_cast<int>(k) - KEY_F(12));
  switch (k) {
    case KEY_UP: return key::Up;
    case KEY_DOWN: return key::Down;
    case KEY_LEFT: return key::Left;
    case KEY_RIGHT: return key::Right;
    case KEY_PPAGE:
    case KEY_A3: return key::PgUp;
    case KEY_NPAGE:
    case KEY_C3: return key::PgDn;
    case KEY_HOME:
    case KEY_FIND:
    case KEY_A1: return key::Home;
    case KEY_END:
    case KEY_SELECT:
    case KEY_C1: return key::End;
    case KEY_IC: return key::Ins;
    case KEY_DC: return key::Del;
    case KEY_ENTER: return key::Enter;
    case KEY_BACKSPACE: return key::Backspace;
    default: return 0;
  }
}

// Key sequences that terminals send but their terminfo entries may lack: the
// xterm forms of the shifted function keys (tmux sends them whatever TERM says)
// and the common forms of F1..F4, Home and End. Each is taught to curses only
// where the terminfo entry leaves it free.
struct ExtraKey {
  const char* sequence;
  int code;
};
const ExtraKey kExtraKeys[] = {
    {"\033[1;2P", KEY_F(13)},  {"\033[1;2Q", KEY_F(14)},  {"\033[1;2R", KEY_F(15)},
    {"\033[1;2S", KEY_F(16)},  {"\033O2P", KEY_F(13)},    {"\033O2Q", KEY_F(14)},
    {"\033O2R", KEY_F(15)},    {"\033O2S", KEY_F(16)},    {"\033[15;2~", KEY_F(17)},
    {"\033[17;2~", KEY_F(18)}, {"\033[18;2~", KEY_F(19)}, {"\033[19;2~", KEY_F(20)},
    {"\033[20;2~", KEY_F(21)}, {"\033[21;2~", KEY_F(22)}, {"\033OP", KEY_F(1)},
    {"\033OQ", KEY_F(2)},      {"\033OR", KEY_F(3)},      {"\033OS", KEY_F(4)},
    {"\033[11~", KEY_F(1)},    {"\033[12~", KEY_F(2)},    {"\033[13~", KEY_F(3)},
    {"\033[14~", KEY_F(4)},    {"\033[1~", KEY_HOME},     {"\033[4~", KEY_END},
    {"\033[H", KEY_HOME},      {"\033[F", KEY_END},       {"\033OH", KEY_HOME},
    {"\033OF", KEY_END},       {"\033[7~", KEY_HOME},     {"\033[8~", KEY_END},
};

void defineExtraKeys() {
  for (const ExtraKey& k : kExtraKeys)
    if (key_defined(k.sequence) == 0) define_key(k.sequence, k.code);
}

int characterCode(wint_t c) {
  switch (c) {
    case '\n':
    case '\r': return key::Enter;
    case 127:
    case 8: return key::Backspace;
    default: break;
  }
  if (c < 128) return static_cast<int>(c);
  const int b = unicodeToCp437(static_cast<char32_t>(c));
  return b < 0 ? 0 : b;
}

}  // namespace

struct Terminal::Impl {
  Screen wanted;  // the last picture asked for
  Cell shown[Screen::kRows][Screen::kCols];
  bool shownValid = false;     // false: redraw every cell
  bool colours = false;        // false: monochrome
  bool brightColours = false;  // at least 16 colours

  // Colour pairs 1..10 are the screen's colours; one more is the highlight.
  static constexpr short kHighlightPair = 11;

  void initColours(bool colourSetting) {
    if (!colourSetting || !has_colors()) return;
    start_color();
    if (COLOR_PAIRS <= kHighlightPair) return;  // too few pairs: monochrome after all
    colours = true;
    brightColours = COLORS >= 16;
    static constexpr short kBase[11] = {COLOR_WHITE, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
                                        COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN};
    for (short c = 1; c <= 10; ++c) {
      short fg = kBase[c];
      if (c >= 8 && brightColours) fg = static_cast<short>(fg + 8);
      init_pair(c, fg, COLOR_BLACK);
    }
    init_pair(kHighlightPair, COLOR_BLACK, COLOR_CYAN);
  }

  attr_t attributes(const Cell& cell, short& pair) const {
    pair = 0;
    if (!colours) return cell.highlight ? A_REVERSE : A_NORMAL;
    if (cell.highlight) {
      pair = kHighlightPair;
      return A_NORMAL;
    }
    const int c = cell.colour >= 1 && cell.colour <= 10 ? cell.colour : 7;
    pair = static_cast<short>(c);
    // Without 16 colours the bright ones are the bold forms of the base colours.
    return c >= 8 && !brightColours ? A_BOLD : A_NORMAL;
  }

  void drawCell(int row, int col, const Cell& cell) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
    short pair = 0;
    const attr_t a = attributes(cell, pair);
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvadd_wch(row - 1, col - 1, &cc);  // the bottom right cell answers ERR; it is drawn
  }

  void draw() {
    if (!largeEnough()) {
      waitUntilLarge();
      return;
    }
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) {
        const Cell& cell = wanted.cell(r, c);
        if (shownValid && shown[r - 1][c - 1] == cell) continue;
        drawCell(r, c, cell);
        shown[r - 1][c - 1] = cell;
      }
    shownValid = true;
    if (wanted.cursorVisible) {
      curs_set(1);
      move(wanted.cursorRow() - 1, wanted.cursorCol() - 1);
    } else {
      curs_set(0);
    }
    refresh();
  }

  // Shows the enlarge request and drops keys until the terminal is large
  // enough, then draws the whole screen again.
  void waitUntilLarge() {
    timeout(-1);
    while (!largeEnough()) {
      erase();
      curs_set(0);
      const int len = static_cast<int>(std::strlen(kEnlarge));
      mvaddnstr(LINES / 2, std::max(0, (COLS - len) / 2), kEnlarge, COLS);
      refresh();
      wint_t k;
      int failures = 0;
      while (get_wch(&k) == ERR)
        if (++failures > 3) throw KeysExhausted{};  // the terminal has gone
    }
    clear();
    shownValid = false;
    draw();
  }
};

Terminal::Terminal(bool colour) : impl_(std::make_unique<Impl>()) {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(25);
  defineExtraKeys();
  curs_set(0);
  impl_->initColours(colour);
}

Terminal::~Terminal() { endwin(); }

void Terminal::show(const Screen& screen) {
  impl_->wanted = screen;
  impl_->draw();
}

void Terminal::beep() { ::beep(); }

int Terminal::next(bool wait) {
  timeout(wait ? -1 : 0);
  int failures = 0;
  for (;;) {
    wint_t k = 0;
    const int r = get_wch(&k);
    if (r == ERR) {
      if (!wait) return 0;
      // A blocking read that keeps failing means the terminal has gone.
      if (++failures > 3) throw KeysExhausted{};
      continue;
    }
    failures = 0;
    int code = 0;
    if (r == KEY_CODE_YES) {
      if (k == KEY_RESIZE) {
        impl_->shownValid = false;
        clear();
        impl_->draw();
        timeout(wait ? -1 : 0);
        continue;
      }
      code = functionKeyCode(k);
    } else {
      code = characterCode(k);
    }
    if (code != 0) return code;
  }
}

}  // namespace keda
