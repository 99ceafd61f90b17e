// The key script: parsing of key names, texts and comments, its errors, the snap
// marks and the end of the keys.
#include "frame/library/script.h"

#include <gtest/gtest.h>

namespace keda {
namespace {

// Every key of the script, waiting for each.
std::vector<int> allKeys(ScriptKeys& keys) {
  std::vector<int> out;
  try {
    // At the end of the script next(true) throws instead of returning, which is the loop's way
    // out; the keys gathered so far are kept.
    for (;;) out.push_back(keys.next(true));
  } catch (const KeysExhausted&) {
  }
  return out;
}

std::vector<int> parse(std::string_view script) {
  ScriptKeys keys(script);
  return allKeys(keys);
}

TEST(Script, EveryKeyName) {
  const std::vector<int> expected = {
      key::F(1),      key::F(2),      key::F(3),      key::F(4),      key::F(5),
      key::F(6),      key::F(7),      key::F(8),      key::F(9),      key::F(10),
      key::ShiftF(1), key::ShiftF(2), key::ShiftF(3), key::ShiftF(4), key::ShiftF(5),
      key::ShiftF(6), key::ShiftF(7), key::ShiftF(8), key::ShiftF(9), key::ShiftF(10),
      key::Up,        key::Down,      key::Left,      key::Right,     key::PgUp,
      key::PgDn,      key::Home,      key::End,       key::Ins,       key::Del,
      key::Enter,     key::Esc,       key::Backspace, key::Tab,
  };
  EXPECT_EQ(parse("F1 F2 F3 F4 F5 F6 F7 F8 F9 F10\n"
                  "S-F1 S-F2 S-F3 S-F4 S-F5 S-F6 S-F7 S-F8 S-F9 S-F10\n"
                  "\tUp Down Left Right PgUp PgDn Home End Ins Del\r\n"
                  "Enter Esc Backspace Tab"),
            expected);
}

TEST(Script, QuotedTextIsTypedCharacterByCharacter) {
  EXPECT_EQ(parse(R"("ACME LTD" Enter)"),
            (std::vector<int>{'A', 'C', 'M', 'E', ' ', 'L', 'T', 'D', key::Enter}));
  // Inside quotes a backslash makes the next quote or backslash plain text, "#" starts no comment,
  // and the empty text adds no key.
  EXPECT_EQ(parse(R"("say \"hi\" \\ #" "")"),
            (std::vector<int>{'s', 'a', 'y', ' ', '"', 'h', 'i', '"', ' ', '\\', ' ', '#'}));
  // UTF-8 characters are typed as their code page 437 keys.
  EXPECT_EQ(parse("\"Café £5\""), (std::vector<int>{'C', 'a', 'f', 130, ' ', 156, '5'}));
}

TEST(Script, CommentsRunToTheEndOfTheLine) {
  EXPECT_EQ(parse("# open the Sales Book\nF4 # F5 F6\n  #\nF10"),
            (std::vector<int>{key::F(4), key::F(10)}));
}

TEST(Script, ErrorsNameTheLineAndAreFoundBeforeAnyKeyIsUsed) {
  // Key names are case-sensitive, so "enter" and "Snap" are refused. A text may not cross a line
  // end and is reported on the line where it opens. The lone byte E9 is not valid UTF-8, while the
  // euro sign is valid but has no code page 437 character.
  const std::pair<const char*, const char*> cases[] = {
      {"F1\n\nF11 Enter", "key script line 3: unknown token 'F11'"},
      {"F1 enter", "key script line 1: unknown token 'enter'"},
      {"# \"quoted\" in a comment\n\"ok\"\nSnap", "key script line 3: unknown token 'Snap'"},
      {"F1\n\"ACME\nLTD\"", "key script line 2: text not closed by '\"'"},
      {"\"trailing", "key script line 1: text not closed by '\"'"},
      {"\"\xE9\"", "key script line 1: bad UTF-8 in text"},
      {"\"\u20AC\"", "key script line 1: a character in the text has no key"},
  };
  for (const auto& [script, message] : cases) {
    try {
      // Nothing asks for a key here, so the constructor itself must read the whole script and
      // throw.
      ScriptKeys keys(script);
      ADD_FAILURE() << "no error for " << script;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

TEST(Script, SnapIsTakenWhenReachedAndTheKeysGoOn) {
  ScriptKeys keys("F1 snap snap F2 snap");
  int snaps = 0;
  keys.onSnap = [&] { ++snaps; };
  EXPECT_EQ(keys.next(true), key::F(1));
  EXPECT_EQ(snaps, 0);
  EXPECT_EQ(keys.next(true), key::F(2));
  EXPECT_EQ(snaps, 2);
  // Both keys are used, but the last mark is still pending, so the script is not exhausted yet;
  // the next wait takes the mark and then throws.
  EXPECT_FALSE(keys.exhausted());
  EXPECT_THROW(keys.next(true), KeysExhausted);
  EXPECT_EQ(snaps, 3);
  EXPECT_TRUE(keys.exhausted());
  EXPECT_THROW(keys.next(true), KeysExhausted);
}

TEST(Script, ALookWithoutWaitingStopsAtASnapAndAtTheEnd) {
  ScriptKeys keys("F1 snap F2");
  int snaps = 0;
  keys.onSnap = [&] { ++snaps; };
  EXPECT_EQ(keys.next(false), key::F(1));
  // A look answers 0 at the mark and leaves it there, so neither look counts a snap; only the wait
  // below takes it and goes on to F2. At the end a look again answers 0 where a wait throws.
  EXPECT_EQ(keys.next(false), 0);
  EXPECT_EQ(keys.next(false), 0);
  EXPECT_EQ(snaps, 0);
  EXPECT_EQ(keys.next(true), key::F(2));
  EXPECT_EQ(snaps, 1);
  EXPECT_EQ(keys.next(false), 0);
  EXPECT_THROW(keys.next(true), KeysExhausted);
}

TEST(Script, AProgramThatKeepsLookingIsWaiting) {
  ScriptKeys keys("snap Enter");
  int snaps = 0;
  keys.onSnap = [&] { ++snaps; };
  // After enough fruitless looks in a row a look acts as a wait: it takes the mark and returns
  // Enter. The test fixes only that this needs more than ten looks, not the exact number.
  int looks = 0, code = 0;
  while ((code = keys.next(false)) == 0) ++looks;
  EXPECT_EQ(code, key::Enter);
  EXPECT_EQ(snaps, 1);
  EXPECT_GT(looks, 10);

  bool ended = false;
  try {
    // The same holds at the end, where the repeated looks finally throw; the bound keeps the test
    // from running for ever if they do not.
    for (int i = 0; i < 100000; ++i) keys.next(false);
  } catch (const KeysExhausted&) {
    ended = true;
  }
  EXPECT_TRUE(ended);
}

TEST(Script, EmptyScriptHasNoKeys) {
  ScriptKeys keys("  # nothing\n\n");
  EXPECT_TRUE(keys.exhausted());
  EXPECT_THROW(keys.next(true), KeysExhausted);
}

}  // namespace
}  // namespace keda
