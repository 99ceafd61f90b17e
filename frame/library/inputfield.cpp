// One input field on the prompt line. The prompt's six-character field code
// (a type letter and five digits n) says what may be typed and how wide the edit
// area is:
//   A  text of at most n characters                       width n
//   F  reference of at most n characters, upper-cased,    width n
//      made of blanks, "-", "/", ".", digits and letters
//   H  hidden text (shown as "*"), 1 to n characters      width n
//   I  whole number 1..n                                  width: digits of n
//   R  number not above n, minus allowed, two decimals    width: digits of n + 4
//   D  date typed DDMMYY, a real calendar date            width 6
// The prompt text stands on row 2 followed by the edit area, the two centred on
// column 40. A refused answer is explained on row 1 and editing goes on; so is
// a digit that would take a whole number beyond its field's range.
// While a field is typed the label bar offers what the field takes, Restart
// alone, whatever menu or page stood under it; that bar, with its keys, is put
// back once the field is answered.
#include <optional>
#include <stdexcept>

#include "frame/base/text.h"
#include "frame/library/clock.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"

namespace keda {

namespace {

constexpr int kPromptRow = 2;
constexpr int kPromptColour = 4;
constexpr int kFieldColour = 7;            // also the colour of the blanked rows
constexpr unsigned char kTypedMark = 175;  // a default starting with it counts as typed
constexpr std::string_view kFieldLabels = "*|*|*|*|*|*|*|*|Restart|*|";

struct FieldCode {
  char type;
  int limit;
};

FieldCode parseFieldCode(std::string_view prompt) {
  const std::string_view types = "ADFHIR";
  bool ok = prompt.size() >= 6 && types.find(prompt[0]) != std::string_view::npos;
  for (size_t i = 1; ok && i < 6; ++i) ok = prompt[i] >= '0' && prompt[i] <= '9';
  if (!ok)
    throw std::invalid_argument("inputField: no field code in prompt '" + std::string(prompt) +
                                "'");
  return {prompt[0], std::stoi(std::string(prompt.substr(1, 5)))};
}

int fieldWidth(FieldCode f) {
  const int digits = static_cast<int>(std::to_string(f.limit).size());
  switch (f.type) {
    case 'D': return 6;
    case 'I': return digits;
    case 'R': return digits + 1 + 3;  // minus sign, point and two decimals
    default: return std::max(f.limit, 1);
  }
}

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isDate(std::string_view ddmmyy) {
  const int day = std::stoi(std::string(ddmmyy.substr(0, 2)));
  const int month = std::stoi(std::string(ddmmyy.substr(2, 2)));
  const int year = std::stoi(std::string(ddmmyy.substr(4, 2)));
  return isCalendarDate(2000 + year, month, day);
}

// A signed number with at most two decimals; empty counts as 0.
std::optional<double> parseAmount(std::string_view s) {
  if (s.empty()) return 0.0;
  std::string_view digits = s;
  if (digits.front() == '-') digits.remove_prefix(1);
  const size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? "" : digits.substr(point + 1);
  if (whole.empty() && decimals.empty()) return std::nullopt;
  if ((!whole.empty() && !isDigits(whole)) || (!decimals.empty() && !isDigits(decimals)) ||
      decimals.size() > 2)
    return std::nullopt;
  return std::stod(std::string(s));
}

// What a whole-number field takes.
std::string wholeNumberRange(FieldCode f) {
  return "Please enter a whole number from 1 to " + std::to_string(f.limit);
}

// Why the answer is refused, or nothing when it is accepted.
std::optional<std::string> refusal(FieldCode f, const std::string& answer) {
  const std::string n = std::to_string(f.limit);
  const std::string value = trimBoth(answer);
  switch (f.type) {
    case 'A':
      if (answer.size() > static_cast<size_t>(f.limit))
        return "Please type no more than " + n + " characters";
      return std::nullopt;
    case 'F':
      if (answer.size() > static_cast<size_t>(f.limit))
        return "A reference has no more than " + n + " characters";
      for (char c : answer)
        if (std::string_view(" -/.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ").find(c) ==
            std::string_view::npos)
          return "A reference holds only letters, digits, blanks and - / .";
      return std::nullopt;
    case 'H':
      if (answer.empty() || answer.size() > static_cast<size_t>(f.limit))
        return "Please type 1 to " + n + " characters";
      return std::nullopt;
    case 'I':
      if (!isDigits(value) || value.size() > 5 || std::stoi(value) < 1 ||
          std::stoi(value) > f.limit)
        return wholeNumberRange(f);
      return std::nullopt;
    case 'R': {
      const std::optional<double> v = parseAmount(value);
      if (!v) return std::string("Please enter a number, with no more than two decimals");
      if (*v > f.limit) return "Please enter a number not above " + n;
      return std::nullopt;
    }
    case 'D':
      if (!isDigits(value) || value.size() != 6)
        return std::string("Please enter the date as DDMMYY");
      if (!isDate(value)) return std::string("There is no such date");
      return std::nullopt;
  }
  return std::nullopt;
}

// The field being edited. `proposed` is true while the default is shown
// untouched: a typed character replaces it.
struct Edit {
  std::string text;
  size_t cursor = 0;
  bool proposed = false;
};

struct Layout {
  int promptCol, fieldCol, width;
  std::string promptText;
};

Layout layoutField(std::string_view promptText, int width) {
  const int room = Screen::kCols - 1 - width;
  std::string shown(promptText.substr(0, static_cast<size_t>(std::max(room, 0))));
  const int total = static_cast<int>(shown.size()) + 1 + width;
  int start = std::max(1, 40 - total / 2);
  if (start + total - 1 > Screen::kCols) start = std::max(1, Screen::kCols + 1 - total);
  return {start, start + static_cast<int>(shown.size()) + 1, width, shown};
}

void drawField(Library& lib, const Layout& l, const Edit& e, bool hidden) {
  std::string shown = hidden ? std::string(e.text.size(), '*') : e.text;
  shown.resize(static_cast<size_t>(l.width), ' ');
  lib.screen.put(kPromptRow, l.fieldCol, shown, kFieldColour, true);
  const size_t cursor = std::min(e.cursor, static_cast<size_t>(l.width - 1));
  lib.screen.setCursor(kPromptRow, l.fieldCol + static_cast<int>(cursor));
}

bool isPrintable(int code) { return code >= 32 && code <= 255 && code != 127; }

// Applies one editing key; false when the key does nothing here (a beep).
bool editKey(Edit& e, int code, FieldCode f, int width) {
  if (isPrintable(code)) {
    if (e.proposed) e = Edit{};
    if (e.text.size() >= static_cast<size_t>(width)) return false;
    char c = static_cast<char>(code);
    if (f.type == 'F' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    e.text.insert(e.cursor++, 1, c);
    return true;
  }
  const bool wasProposed = e.proposed;
  e.proposed = false;
  switch (code) {
    case key::Backspace:
      if (e.cursor == 0) return wasProposed;
      e.text.erase(--e.cursor, 1);
      return true;
    case key::Del:
      if (e.cursor >= e.text.size()) return wasProposed;
      e.text.erase(e.cursor, 1);
      return true;
    case key::Left:
      if (e.cursor > 0) --e.cursor;
      return true;
    case key::Right:
      if (e.cursor < e.text.size()) ++e.cursor;
      return true;
    case key::Home: e.cursor = 0; return true;
    case key::End: e.cursor = e.text.size(); return true;
    default: e.proposed = wasProposed; return false;
  }
}

}  // namespace

std::string inputField(Library& lib, std::string_view prompt, std::string_view defaultText) {
  const FieldCode code = parseFieldCode(prompt);
  const Layout layout = layoutField(prompt.substr(6), fieldWidth(code));

  Edit edit;
  if (!defaultText.empty() && static_cast<unsigned char>(defaultText.front()) == kTypedMark) {
    edit.text = std::string(defaultText.substr(1));
  } else {
    edit.text = std::string(defaultText);
    edit.proposed = !edit.text.empty();
  }
  edit.cursor = edit.text.size();

  const KeyBarPicture barBefore = saveKeyBar(lib);
  showKeyBar(lib, kFieldLabels);
  lib.screen.fill(kPromptRow, kPromptRow, 1, Screen::kCols, kFieldColour);
  lib.screen.put(kPromptRow, layout.promptCol, layout.promptText, kPromptColour, false);
  lib.ctx.lastPrompt = std::string(prompt);
  lib.screen.cursorVisible = true;
  bool messageShown = false;

  std::string result;
  for (;;) {
    drawField(lib, layout, edit, code.type == 'H');
    const int k = readKey(lib, -1);
    if (k == key::Esc || k == key::F(9)) {
      result = "RESTART";
      break;
    }
    if (k == key::Enter) {
      std::string answer = trimRight(edit.text);
      if (code.type == 'F') answer = upperCase(answer);
      if (const auto why = refusal(code, answer)) {
        showMessage(lib, *why);
        messageShown = true;
        beep(lib);
        continue;
      }
      result = answer;
      break;
    }
    if (!editKey(edit, k, code, layout.width)) {
      // A whole-number field is as wide as its largest number: one more digit
      // would be out of its range, and the user is told the range.
      if (code.type == 'I' && isPrintable(k)) {
        showMessage(lib, wholeNumberRange(code));
        messageShown = true;
      }
      beep(lib);
    }
  }

  if (messageShown) lib.screen.fill(1, 1, 1, Screen::kCols, kFieldColour);
  restoreKeyBar(lib, barBefore);
  lib.screen.cursorVisible = false;
  lib.ctx.resultText = result;
  return result;
}

}  // namespace keda
