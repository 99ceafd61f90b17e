// Keys, key sources and the input routines built on them: readKey, menu,
// inputField and askYesRestartNo. A key source is the terminal or a key script;
// before it blocks waiting for the user the library refreshes the screen and
// commits the record store, so what a finished operation wrote is on disk before
// the user is asked anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keda {

class Library;

// Key codes. Printable characters are their own codes; the function keys follow
// the PC's scan codes + 256 so that a shifted function key is its key + 25.
namespace key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
constexpr int F1 = 315;           // F1..F10 = 315..324
constexpr int ShiftF1 = F1 + 25;  // 340..349
constexpr int Home = 327, Up = 328, PgUp = 329, Left = 331, Right = 333;
constexpr int End = 335, Down = 336, PgDn = 337, Ins = 338, Del = 339;
constexpr int F(int n) { return F1 + n - 1; }
constexpr int ShiftF(int n) { return ShiftF1 + n - 1; }
}  // namespace key

// Resolves a key name of the key script ("F1", "S-F3", "Up", "Enter" ...) to
// its code; 0 when unknown.
int keyCodeForName(std::string_view name);
// The name of a key code ("F1", "a", "Enter"); used in messages and tests.
std::string keyName(int code);

// Thrown by a key source when no key will ever come (the key script ran out).
struct KeysExhausted {};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // wait = true blocks until a key arrives; wait = false answers 0 at once when
  // none is waiting.
  virtual int next(bool wait) = 0;
  // The program has done visible work (a report line went out) since it last
  // looked at the keys: its looks are not a wait.
  virtual void noteProgress() {}
};

// The keyboard flag of the PC (Num Lock). A terminal has no such flag: the
// callers switch it as the programs say, the state is kept here, and it has no
// visible effect.
struct KeyboardFlags {
  bool numLock = true;
};

// mode 0: 0 at once when no key waits; mode -1: wait for a key.
int readKey(Library& lib, int mode);
// Puts a key back: the next readKey returns it.
void pushBackKey(Library& lib, int code);
// A look without waiting for Esc, as work that can be stopped makes between
// its steps: true when the key waiting is Esc (it is taken); any other key
// typed ahead is left for what follows. The look is work, not a wait.
bool escPressed(Library& lib);

// Shows the labels and the prompt and waits for an offered function key: answers
// 1..10. A prompt beginning "#" or "~" also answers 11 up, 12 down, 13 page down,
// 14 page up, 15 home; "~" also 19 insert, 20 delete. Other keys beep.
int menu(Library& lib, std::string_view labels, std::string_view prompt);

// One function key a menu offers: its number (1..10), its label and what
// choosing it answers. The label bar is built from the same table as the
// answers, so that the two cannot drift apart.
template <class Answer>
struct MenuChoice {
  int key;
  std::string label;
  Answer answer;
};

// The label bar of the choices ("*" for every key not among them).
template <class Answer>
std::string menuLabels(const std::vector<MenuChoice<Answer>>& choices) {
  std::string labels;
  for (int n = 1; n <= 10; ++n) {
    std::string label = "*";
    for (const MenuChoice<Answer>& c : choices)
      if (c.key == n) label = c.label;
    labels += label + "|";
  }
  return labels;
}

// Shows the choices' labels and the prompt, waits for one of their keys and
// answers what it stands for.
template <class Answer>
Answer chooseFrom(Library& lib, const std::vector<MenuChoice<Answer>>& choices,
                  std::string_view prompt) {
  const std::string labels = menuLabels(choices);
  for (;;) {
    const int k = menu(lib, labels, prompt);
    for (const MenuChoice<Answer>& c : choices)
      if (c.key == k) return c.answer;
  }
}

// One input field on the prompt line. The prompt starts with a field code (a
// letter A, D, F, H, I or R and five digits n): A text of at most n characters;
// F a reference of at most n characters, upper-cased, of blanks, "-", "/", ".",
// digits and letters; H hidden text of 1..n characters; I a whole number 1..n;
// R a number not above n, minus allowed, at most two decimals, empty allowed;
// D a calendar date typed DDMMYY. Editing keys: printable characters, Backspace,
// Del, Left, Right, Home, End. Enter accepts (a refused answer is explained on
// row 1 and editing goes on); Esc and F9 answer "RESTART". The answer, trimmed
// on the right, is returned and left in ctx.resultText. A default is shown and
// accepted by Enter; typing a character replaces it, an editing key edits it. A
// default beginning with character 175 counts its rest as typed.
std::string inputField(Library& lib, std::string_view prompt, std::string_view defaultText);

// "*|*|*|*|*|*|*|Yes|Restart|No|": F8 -> 1, F10 -> 2, F9 -> 3.
int askYesRestartNo(Library& lib, std::string_view prompt);

}  // namespace keda
