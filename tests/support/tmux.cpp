// Test support: a program in a real terminal under tmux.
#include "tests/support/tmux.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace keda::test {

namespace {

// Drives a terminal program by running one tmux command after another through the shell and
// reading back the text they print. Each Tmux names its own socket, so its commands reach only its
// own server, which the destructor ends. The waiting methods poll the captured screen until a
// deadline, and paging is built on them.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string quote(const std::string& s) {
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one and
  // opens them again: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

void pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace

bool Tmux::available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

Tmux::Tmux(const std::string& command) {
  static int counter = 0;
  socket_ = "keda-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // The status is printed for waitForExit to find, and the sleep keeps the window open long enough
  // for it to be read.
  tmux("new-session -d -x 80 -y 25 -s t " + quote(command + "; echo EXIT=$?; sleep 30"));
}

Tmux::~Tmux() { tmux("kill-server"); }

std::string Tmux::tmux(const std::string& args) {
  return run("TERM=xterm tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1");
}

void Tmux::send(const std::string& keys, bool literal) {
  // Key names go unquoted, so several separated by blanks are sent as separate keys; literal text
  // is quoted to stay one argument.
  tmux("send-keys -t t " + std::string(literal ? "-l " : "") + (literal ? quote(keys) : keys));
}

std::string Tmux::screen() { return tmux("capture-pane -p -t t"); }

std::string Tmux::screenWithAttributes() { return tmux("capture-pane -e -p -t t"); }

bool Tmux::waitFor(const std::string& text, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (screen().find(text) != std::string::npos) return true;
    pause();
  }
  return false;
}

bool Tmux::waitForChange(const std::string& shown, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string last = shown;
  bool changed = false;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string now = screen();
    // Two equal captures 100 ms apart, after a change was seen, count as a settled screen.
    if (changed && now == last) return true;
    changed = changed || now != shown;
    last = now;
  }
  return false;
}

int Tmux::pageToEndOfReport(int most, const std::function<void(const std::string&)>& look) {
  std::string shown = screen();
  for (int screens = 1;; ++screens) {
    if (look) look(shown);
    if (shown.find("End of report") != std::string::npos) return screens;
    // The end is looked for before the limit, so with most = 3 a report may show 4 screens after 3
    // presses of PgDn.
    if (screens > most) return -1;
    send("PgDn");
    if (!waitForChange(shown)) return -1;
    shown = screen();
  }
}

int Tmux::waitForExit(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::string s = screen();
    size_t at = s.find("EXIT=");
    if (at != std::string::npos) return std::atoi(s.c_str() + at + 5);
    pause();
  }
  return -1;
}

}  // namespace keda::test
