// The key-script backend: keys read from a text of tokens separated by blanks or
// new lines - key names F1..F10, S-F1..S-F10, Up Down Left Right PgUp PgDn Home
// End Ins Del Enter Esc Backspace Tab, a double-quoted text typed character by
// character, "snap" (append the current screen, 25 lines and a line "----", to
// the output), and "#" comments to the end of a line. Inside a text, \" stands
// for a quote and \\ for a backslash; UTF-8 characters are typed as their code
// page 437 keys.
//
// next(true) hands out the keys in order; a snap is taken (onSnap) when it is
// reached and the keys after it follow; at the end of the script it throws
// KeysExhausted. next(false), a look without waiting, finds no key (0) when the
// script stands at a snap or at its end - the typist has paused there - so that
// the program finishes its drawing and reaches its wait first. A program that
// keeps looking is waiting just the same: after 1000 looks in a row the snap is
// taken, or KeysExhausted thrown.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frame/library/keyboard.h"

namespace keda {

// A bad script: the message names the line number and the token.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptKeys : public KeySource {
 public:
  // Parses the whole script first; throws ScriptError.
  explicit ScriptKeys(std::string_view script);
  // Called for each "snap" when it is reached.
  std::function<void()> onSnap;
  int next(bool wait) override;
  // A report that looks for Esc after every line it prints is working, not
  // waiting: its looks start counting again.
  void noteProgress() override { idleLooks_ = 0; }
  bool exhausted() const { return pos_ >= items_.size(); }

 private:
  struct Item {
    int code;  // 0 = snap
  };
  static constexpr int kLooksBeforeWait = 1000;
  std::vector<Item> items_;
  size_t pos_ = 0;
  int idleLooks_ = 0;  // looks without waiting in a row that found nothing
};

}  // namespace keda
