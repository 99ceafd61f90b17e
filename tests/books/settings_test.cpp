// SETTINGS.INI: values reach the context; every fault names the file and line.
#include <gtest/gtest.h>

#include "books/settings.h"
#include "frame/base/context.h"

namespace keda {
namespace {

// One text goes through parseSettings into a Settings, then through applySettings into a
// ChainContext, so a value lost at either step shows up. The input mixes a comment, an empty line,
// a CRLF ending and an equals sign without blanks.
TEST(Settings, ValuesAndDefaults) {
  Settings s = parseSettings(
      "# comment\n"
      "country = aust\n"
      "\n"
      "displayClass=1\r\n"
      "strictBalance = yes\n"
      "printerReset = \\e@\\x0F\n"
      "printerCommand = lpr -P office\n"
      "printerTimeLimit = 5\n",
      "SETTINGS.INI");
  // The text gives "aust"; the country is folded to upper case on reading.
  EXPECT_EQ(s.country, "AUST");
  EXPECT_EQ(s.taxName, "GST");  // the country's tax when none is given
  EXPECT_EQ(s.displayClass, 1);
  EXPECT_TRUE(s.strictBalance);
  // The doubled backslashes in the literal hand the parser the escapes \e and \x0F as text, which
  // become single bytes: three bytes in all.
  EXPECT_EQ(s.printerReset, "\x1b@\x0f");
  EXPECT_EQ(s.printerCommand, "lpr -P office");

  ChainContext ctx;
  applySettings(s, ctx);
  EXPECT_EQ(ctx.country, "AUST");
  EXPECT_EQ(ctx.strictBalance, kTrue);
  EXPECT_EQ(ctx.displayClass, 1);
  EXPECT_EQ(ctx.printerSetupText, "\x1b@\x0f");
  EXPECT_EQ(ctx.printerTimeLimit, 5);
  // Empty text is accepted, and the limit falls back to 60.
  EXPECT_EQ(parseSettings("", "SETTINGS.INI").printerTimeLimit, 60);
}

TEST(Settings, WrittenTextReadsBackTheSame) {
  Settings s;
  s.country = "US";
  s.taxName = "Sales Tax";
  s.jobCardsEnabled = true;
  s.condensedOn = "\x1b\x0f";
  // condensedOn holds raw control bytes, so settingsText must write them in a form that
  // parseSettings turns back into the same bytes.
  Settings back = parseSettings(settingsText(s), "SETTINGS.INI");
  EXPECT_EQ(back.country, "US");
  EXPECT_EQ(back.taxName, "Sales Tax");
  EXPECT_TRUE(back.jobCardsEnabled);
  EXPECT_EQ(back.condensedOn, "\x1b\x0f");
  // printerReset was left at its default, which must survive the round trip too.
  EXPECT_EQ(back.printerReset, s.printerReset);
}

TEST(Settings, FaultsNameFileLineAndProblem) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"country = UK\ncolour = yes\n", "S.INI line 2: unknown key 'colour'"},
      {"country = FR\n",
       "S.INI line 1: bad value 'FR' for country: expected one of AUST, NZ, UK, US"},
      {"\n\ndisplayClass = 9\n", "S.INI line 3: bad value '9' for displayClass"},
      {"strictBalance = maybe\n",
       "S.INI line 1: bad value 'maybe' for strictBalance: expected yes or no"},
      {"printerReset = \\q\n",
       "S.INI line 1: bad value '\\q' for printerReset: unknown escape \\q"},
      {"just words\n", "S.INI line 1: expected key = value"},
      {"printerTimeLimit = 0\n",
       "S.INI line 1: bad value '0' for printerTimeLimit: expected a whole number from 1 to 3600"},
      {"taxName = VAT\n# the tax\ncountry = UK\ntaxName = GST\n",
       "S.INI line 4: taxName is given twice (first on line 1)"},
      {"country = UK\ncountry = US\n", "S.INI line 2: country is given twice (first on line 1)"},
      {"country = NZ\ntaxName =\n", "S.INI line 2: bad value '' for taxName: the tax needs a name"},
  };
  for (const Case& c : cases) {
    try {
      parseSettings(c.text, "S.INI");
      // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const SettingsError& e) {
      // Only the start of what() is compared, so the displayClass case leaves open what follows
      // its name.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message);
    }
  }
}

}  // namespace
}  // namespace keda
