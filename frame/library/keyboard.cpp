// Key names, reading keys, and the function-key menus built on them.
#include "frame/library/keyboard.h"

#include <array>
#include <stdexcept>

#include "frame/library/library.h"

namespace keda {

namespace {

// Translates between key codes and names and delivers keys to the routines that ask for them. Keys
// are taken through readKey, which empties lib.pushedKeys before it turns to the key source.
// escPressed uses that same stack to return a key it does not want, and menu calls readKey until a
// key on offer arrives. askYesRestartNo is a menu with a fixed bar whose key numbers are mapped to
// its own answers.
struct KeyName {
  const char* name;
  int code;
};

// Every named key: what the key script writes and what messages show.
constexpr std::array<KeyName, 34> kKeyNames = {{
    {"F1", key::F(1)},        {"F2", key::F(2)},          {"F3", key::F(3)},
    {"F4", key::F(4)},        {"F5", key::F(5)},          {"F6", key::F(6)},
    {"F7", key::F(7)},        {"F8", key::F(8)},          {"F9", key::F(9)},
    {"F10", key::F(10)},      {"S-F1", key::ShiftF(1)},   {"S-F2", key::ShiftF(2)},
    {"S-F3", key::ShiftF(3)}, {"S-F4", key::ShiftF(4)},   {"S-F5", key::ShiftF(5)},
    {"S-F6", key::ShiftF(6)}, {"S-F7", key::ShiftF(7)},   {"S-F8", key::ShiftF(8)},
    {"S-F9", key::ShiftF(9)}, {"S-F10", key::ShiftF(10)}, {"Up", key::Up},
    {"Down", key::Down},      {"Left", key::Left},        {"Right", key::Right},
    {"PgUp", key::PgUp},      {"PgDn", key::PgDn},        {"Home", key::Home},
    {"End", key::End},        {"Ins", key::Ins},          {"Del", key::Del},
    {"Enter", key::Enter},    {"Esc", key::Esc},          {"Backspace", key::Backspace},
    {"Tab", key::Tab},
}};

// The keys a "#" or "~" menu answers besides its function keys.
struct MovementAnswer {
  int code;
  int answer;
  bool editingOnly;  // only with "~"
};
constexpr std::array<MovementAnswer, 7> kMovementAnswers = {{
    {key::Up, 11, false},
    {key::Down, 12, false},
    {key::PgDn, 13, false},
    {key::PgUp, 14, false},
    {key::Home, 15, false},
    {key::Ins, 19, true},
    {key::Del, 20, true},
}};

}  // namespace

// The match is exact, case included, and covers the table only: "f1" and "a" both give 0.
int keyCodeForName(std::string_view name) {
  for (const KeyName& k : kKeyNames)
    if (name == k.name) return k.code;
  return 0;
}

std::string keyName(int code) {
  for (const KeyName& k : kKeyNames)
    if (code == k.code) return k.name;
  // Codes outside the table that are printable name themselves, so 97 gives "a"; 127 is left out
  // and gives "key 127".
  if (code >= 32 && code <= 255 && code != 127) return std::string(1, static_cast<char>(code));
  return "key " + std::to_string(code);
}

int readKey(Library& lib, int mode) {
  if (!lib.pushedKeys.empty()) {
    // The key pushed back last comes out first, so several keys must be pushed in reverse order to
    // be read in their proper one.
    const int code = lib.pushedKeys.back();
    lib.pushedKeys.pop_back();
    return code;
  }
  if (!lib.keys) throw std::logic_error("readKey: no key source");
  if (mode == 0) return lib.keys->next(false);
  // Runs only when the source is about to be asked to wait; pushed-back keys and looks with mode 0
  // skip it.
  lib.beforeWait();
  return lib.keys->next(true);
}

void pushBackKey(Library& lib, int code) { lib.pushedKeys.push_back(code); }

bool escPressed(Library& lib) {
  if (lib.keys) lib.keys->noteProgress();  // working, not waiting
  const int code = readKey(lib, 0);
  if (code == key::Esc) return true;
  // 0 means that no key was waiting and must not be pushed, or a later waiting read would return
  // it as a key.
  if (code != 0) pushBackKey(lib, code);
  return false;
}

int menu(Library& lib, std::string_view labels, std::string_view prompt) {
  const bool movement = !prompt.empty() && (prompt.front() == '#' || prompt.front() == '~');
  const bool editing = movement && prompt.front() == '~';
  if (movement) prompt.remove_prefix(1);
  showKeyBar(lib, labels);
  showPrompt(lib, prompt);
  for (;;) {
    const int code = readKey(lib, -1);
    // The mask holds F1 in bit 9 down to F10 in bit 0, so F8 is offered when bit 2 (value 4) is
    // set. A function key whose bit is clear falls through to the beep.
    for (int n = 1; n <= 10; ++n)
      if (code == key::F(n) && (lib.ctx.keyMask & (1 << (10 - n)))) return n;
    if (movement)
      for (const MovementAnswer& m : kMovementAnswers)
        if (code == m.code && (editing || !m.editingOnly)) return m.answer;
    beep(lib);
  }
}

int askYesRestartNo(Library& lib, std::string_view prompt) {
  switch (menu(lib, "*|*|*|*|*|*|*|Yes|Restart|No|", prompt)) {
    case 8: return 1;
    case 10: return 2;
    default: return 3;  // F9 Restart
  }
}

}  // namespace keda
