// Test support: a program run in a real terminal under tmux (80 x 25), typed to
// with send-keys and read with capture-pane. Each Tmux has its own server.
#pragma once

#include <functional>
#include <string>

namespace keda::test {

class Tmux {
 public:
  static bool available();
  // Starts `command` (run by sh) in a new 80 x 25 window.
  explicit Tmux(const std::string& command);
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // tmux key names ("F10", "Enter", "Up") or literal text with literal = true.
  void send(const std::string& keys, bool literal = false);
  std::string screen();
  // The screen with its colours and attributes as terminal escape sequences.
  std::string screenWithAttributes();
  // Waits up to `seconds` for the text to appear on the screen.
  bool waitFor(const std::string& text, double seconds = 30);
  // Waits up to `seconds` for the screen to differ from `shown`, and then to
  // stay as it is for a moment (the terminal has the whole new screen).
  bool waitForChange(const std::string& shown, double seconds = 30);
  // A report on the Display paged on with PgDn until its last screen ("End of
  // report"), at most `most` times; `look` sees every screen, the first one
  // included. Answers the number of screens seen, or -1 when the report did
  // not end (or a PgDn changed nothing).
  int pageToEndOfReport(int most, const std::function<void(const std::string&)>& look = {});
  // Waits for the program to end; answers its exit status, or -1.
  int waitForExit(double seconds = 30);

 private:
  std::string tmux(const std::string& args);
  std::string socket_;
};

}  // namespace keda::test
