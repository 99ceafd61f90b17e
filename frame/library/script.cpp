// The key-script backend: the script is parsed whole into a list of keys and
// snap marks, then handed out one key at a time.
#include "frame/library/script.h"

#include "frame/library/screen.h"

namespace keda {

namespace {

[[noreturn]] void fail(int line, const std::string& what) {
  throw ScriptError("key script line " + std::to_string(line) + ": " + what);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Reads one UTF-8 character at s[i] (advancing i) and answers its code page 437
// byte; a character the code page lacks, or a broken sequence, fails.
int nextTextChar(std::string_view s, size_t& i, int line) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) fail(line, "bad UTF-8 in text");
  char32_t u = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto cont = static_cast<unsigned char>(s[i++]);
    if ((cont & 0xC0) != 0x80) fail(line, "bad UTF-8 in text");
    u = (u << 6) | (cont & 0x3F);
  }
  const int c = unicodeToCp437(u);
  if (c < 0) fail(line, "a character in the text has no key");
  return c;
}

}  // namespace

ScriptKeys::ScriptKeys(std::string_view script) {
  int line = 1;
  size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (isBlank(c)) {
      ++i;
    } else if (c == '#') {
      while (i < script.size() && script[i] != '\n') ++i;
    } else if (c == '"') {
      const int startLine = line;
      ++i;
      for (;;) {
        if (i >= script.size() || script[i] == '\n') fail(startLine, "text not closed by '\"'");
        if (script[i] == '"') break;
        if (script[i] == '\0') fail(line, "a NUL character in the text");
        if (script[i] == '\\' && i + 1 < script.size() &&
            (script[i + 1] == '"' || script[i + 1] == '\\'))
          ++i;
        items_.push_back({nextTextChar(script, i, line)});
      }
      ++i;  // the closing quote
    } else {
      const size_t start = i;
      while (i < script.size() && !isBlank(script[i])) ++i;
      const std::string_view token = script.substr(start, i - start);
      if (token == "snap") {
        items_.push_back({0});
      } else if (const int code = keyCodeForName(token)) {
        items_.push_back({code});
      } else {
        fail(line, "unknown token '" + std::string(token) + "'");
      }
    }
  }
}

int ScriptKeys::next(bool wait) {
  for (;;) {
    // A look without waiting finds nothing at a snap or at the end of the script:
    // the typist has stopped there, so the program goes on to its next wait. A
    // program that keeps looking is waiting all the same.
    const bool stopped = pos_ >= items_.size() || items_[pos_].code == 0;
    if (!wait && stopped && ++idleLooks_ < kLooksBeforeWait) return 0;
    idleLooks_ = 0;
    if (pos_ >= items_.size()) throw KeysExhausted{};
    const int code = items_[pos_++].code;
    if (code != 0) return code;
    if (onSnap) onSnap();
  }
}

}  // namespace keda
