// Reading, writing and applying SETTINGS.INI.
#include "books/settings.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "frame/base/context.h"
#include "frame/base/text.h"

namespace keda {

namespace {

using Setter = std::function<std::string(Settings&, const std::string&)>;

// Each setter answers "" or what is wrong with the value.
std::string setChoice(std::string& out, const std::string& v,
                      std::initializer_list<const char*> allowed) {
  // Only the value is put in upper case, so the allowed words must be given in capitals.
  std::string u = upperCase(v);
  std::string list;
  for (const char* a : allowed) {
    if (u == a) {
      // The spelling kept is that of the list, not the user's: "hard disk" is stored as "HARD
      // DISK", so later comparisons can be exact.
      out = a;
      return "";
    }
    // Every word passed over is gathered, so after a failed search the message names them all, as
    // in "expected one of AUST, NZ, UK, US".
    list += list.empty() ? a : std::string(", ") + a;
  }
  return "expected one of " + list;
}

// Takes four spellings of each answer in either case. The comma in the returns sets out first and
// then answers "", the sign of success; a refused value leaves out as it was.
std::string setBool(bool& out, const std::string& v) {
  std::string u = upperCase(v);
  if (u == "YES" || u == "TRUE" || u == "1" || u == "Y") return out = true, "";
  if (u == "NO" || u == "FALSE" || u == "0" || u == "N") return out = false, "";
  return "expected yes or no";
}

std::string setInt(int& out, const std::string& v, int lo, int hi) {
  try {
    size_t used = 0;
    int n = std::stoi(v, &used);
    // The count of characters used must be the whole length, since stoi stops quietly at the first
    // character that is no digit: "12x" gives 12 with 2 of 3 used and is refused. Text without a
    // number, or a number too large for an int, makes stoi throw and ends in the same message.
    if (used == v.size() && n >= lo && n <= hi) return out = n, "";
  } catch (const std::exception&) {
  }
  return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
}

// The length is counted in bytes, and a text that is too long is refused rather than cut, leaving
// the old value in place.
std::string setText(std::string& out, const std::string& v, size_t maxLen) {
  if (v.size() > maxLen) return "at most " + std::to_string(maxLen) + " characters";
  out = v;
  return "";
}

// Control strings are written with escapes: \e (Esc), \xNN, \\, \n, \r, \f.
std::string unescape(const std::string& v, std::string& error) {
  // An empty result can be a valid value, so the caller tells failure by error alone, which must
  // be empty on entry.
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\') {
      out += v[i];
      continue;
    }
    // Steps from the backslash to the character that names the escape; a backslash with nothing
    // after it is an error.
    if (++i >= v.size()) return error = "a lone \\ at the end", "";
    switch (v[i]) {
      case 'e': out += '\x1b'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'f': out += '\f'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        // Exactly two digits belong to the escape: "\x41B" is the character 41 hex followed by the
        // letter B. The check before stoi also keeps out signs and blanks, which stoi alone would
        // accept.
        std::string hex = v.substr(i + 1, 2);
        if (hex.size() != 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
          return error = "\\x needs two hex digits", "";
        out += static_cast<char>(std::stoi(hex, nullptr, 16));
        // Moves to the second digit; the loop's own step then goes past it.
        i += 2;
        break;
      }
      default: return error = std::string("unknown escape \\") + v[i], "";
    }
  }
  return out;
}

// The counterpart of unescape for settingsText. A line feed comes out as "\x0A", which keeps the
// value on one line, as parseSettings needs; a backslash is doubled so that it is not read as the
// start of an escape.
std::string escape(const std::string& v) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  // The bytes are taken as unsigned so that the two halves index the digits properly: 200 gives 12
  // and 8, written "\xC8". As a negative char the shift would give an index below zero.
  for (unsigned char c : v) {
    if (c == 27)
      out += "\\e";
    else if (c == '\\')
      out += "\\\\";
    else if (c < 32 || c > 126)
      out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else
      out += static_cast<char>(c);
  }
  return out;
}

// The result is stored only when the whole string could be read, so a bad escape does not leave
// half a control string behind.
std::string setControl(std::string& out, const std::string& v) {
  std::string error;
  std::string s = unescape(v, error);
  if (error.empty()) out = s;
  return error;
}

// The invoice stationery by its number 0..3. Books made before the styles were
// numbered name theirs by a word, which is still understood.
std::string setFormStyle(Settings& s, const std::string& v) {
  static const std::map<std::string, int> kWords = {
      {"PREPRINTED", 1}, {"LETTERHEAD", 2}, {"RULED", 3}, {"PLAIN", 3}};
  // The words are tried first, in either case: "letterhead" gives 2, while "ruled" and "plain"
  // both give 3. Anything else must be a number from 0 to 3, so the refusal message speaks of
  // numbers only.
  const auto word = kWords.find(upperCase(v));
  if (word != kWords.end()) return s.invoiceFormStyle = word->second, "";
  return setInt(s.invoiceFormStyle, v, 0, 3);
}

// Maps each key to the function that checks and stores its value. Keys are matched exactly, so
// "Country" is unknown. A new setting needs an entry here, a line in settingsText and an
// assignment in applySettings.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = {
      {"country",
       [](Settings& s, const std::string& v) {
         return setChoice(s.country, v, {"AUST", "NZ", "UK", "US"});
       }},
      {"taxName",
       [](Settings& s, const std::string& v) {
         // Every screen and report that speaks of the tax names it.
         if (v.empty()) return std::string("the tax needs a name");
         // Ten bytes at most; the longest default, "Sales Tax", takes nine.
         return setText(s.taxName, v, 10);
       }},
      {"storageType",
       [](Settings& s, const std::string& v) {
         return setChoice(s.storageType, v, {"HARD DISK", "FLOPPY DISK"});
       }},
      {"displayClass",
       [](Settings& s, const std::string& v) { return setInt(s.displayClass, v, 0, 3); }},
      {"colourScreen",
       [](Settings& s, const std::string& v) { return setBool(s.colourScreen, v); }},
      {"printerCommand",
       [](Settings& s, const std::string& v) { return setText(s.printerCommand, v, 200); }},
      {"printerTimeLimit",
       [](Settings& s, const std::string& v) { return setInt(s.printerTimeLimit, v, 1, 3600); }},
      {"printerWidth",
       [](Settings& s, const std::string& v) { return setInt(s.printerWidth, v, 40, 255); }},
      {"printerReset",
       [](Settings& s, const std::string& v) { return setControl(s.printerReset, v); }},
      {"condensedOn",
       [](Settings& s, const std::string& v) { return setControl(s.condensedOn, v); }},
      {"condensedOff",
       [](Settings& s, const std::string& v) { return setControl(s.condensedOff, v); }},
      {"invoiceFormStyle", [](Settings& s, const std::string& v) { return setFormStyle(s, v); }},
      {"statementForm",
       [](Settings& s, const std::string& v) {
         return setChoice(s.statementForm, v, {"PLAIN", "LETTERHEAD", "PREPRINTED"});
       }},
      {"jobCardsEnabled",
       [](Settings& s, const std::string& v) { return setBool(s.jobCardsEnabled, v); }},
      {"strictBalance",
       [](Settings& s, const std::string& v) { return setBool(s.strictBalance, v); }},
      {"productWord",
       [](Settings& s, const std::string& v) { return setText(s.productWord, v, 12); }},
      {"labourUnitWord",
       [](Settings& s, const std::string& v) { return setText(s.labourUnitWord, v, 12); }},
  };
  // The table is built on the first call and shared after that, which lets parseSettings compare
  // an iterator from one call with the end from another.
  return table;
}

}  // namespace

// Expects the country in capitals, as setChoice stores it. AUST and NZ both fall through to GST,
// and so would a country added without a case here.
std::string defaultTaxName(std::string_view country) {
  if (country == "UK") return "VAT";
  if (country == "US") return "Sales Tax";
  return "GST";
}

Settings parseSettings(std::string_view text, const std::string& fileName) {
  // A key the text does not mention keeps the default it has in Settings, apart from the tax name,
  // which is settled after the loop.
  Settings s;
  std::map<std::string, int> given;  // key -> the line that set it
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in a message is the line as an editor
    // shows it.
    ++number;
    // getline leaves the carriage return of a line ended in the DOS manner, and it would otherwise
    // hang on the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trimBoth(line);
    // A comment has to start its line; a '#' or ';' after a value is part of the value.
    if (t.empty() || t[0] == '#' || t[0] == ';') continue;
    auto where = [&] { return fileName + " line " + std::to_string(number) + ": "; };
    // Only the first '=' divides the line, so "printerCommand = lpr -o sides=one" keeps "lpr -o
    // sides=one" as its value.
    size_t eq = t.find('=');
    if (eq == std::string::npos) throw SettingsError(where() + "expected key = value");
    std::string k = trimBoth(t.substr(0, eq));
    std::string v = trimBoth(t.substr(eq + 1));
    auto it = setters().find(k);
    if (it == setters().end()) throw SettingsError(where() + "unknown key '" + k + "'");
    // A key set twice leaves the reader unsure which line holds.
    auto [first, isNew] = given.emplace(k, number);
    // emplace leaves an existing entry alone, so first still points at the line that set the key
    // earlier, and the message can name both lines.
    if (!isNew)
      throw SettingsError(where() + k + " is given twice (first on line " +
                          std::to_string(first->second) + ")");
    // The setter writes straight into s. A refusal throws, and the settings read so far are
    // dropped with it.
    std::string problem = it->second(s, v);
    if (!problem.empty())
      throw SettingsError(where() + "bad value '" + v + "' for " + k + ": " + problem);
  }
  // Has to wait for the end of the text, since the country may stand on any line: a file with
  // "country = US" and no tax name gets "Sales Tax".
  if (given.count("taxName") == 0) s.taxName = defaultTaxName(s.country);
  return s;
}

Settings readSettings(const std::string& dataDir) {
  // The directory must end in '/', as the name is simply appended; rebuildBooksIn adds the slash
  // before it calls.
  std::string path = dataDir + "SETTINGS.INI";
  std::ifstream f(path, std::ios::binary);
  if (!f) throw SettingsError("Cannot read " + path);
  std::stringstream buf;
  buf << f.rdbuf();
  // The full path goes along as the file name, so messages say which Books the bad line belongs
  // to. An empty file is accepted and gives the defaults.
  return parseSettings(buf.str(), path);
}

// Writes what parseSettings reads: the keys must be spelt as in setters(), each given once, and
// every line of explanation must start with '#'. The yes and no of yn are words setBool
// understands, and the three control strings go through escape.
std::string settingsText(const Settings& s) {
  auto yn = [](bool b) { return b ? "yes" : "no"; };
  std::ostringstream o;
  o << "# Installation settings of these Books. Lines are key = value; '#' starts a comment.\n"
    << "\n# The country: AUST, NZ, UK or US. It selects wording, report titles and tax rules.\n"
    << "country = " << s.country << "\n"
    << "\n# The name of the sales tax as the user sees it.\n"
    << "taxName = " << s.taxName << "\n"
    << "\n# HARD DISK or FLOPPY DISK. Goods-out transactions of invoices are kept on a hard disk "
       "only.\n"
    << "storageType = " << s.storageType << "\n"
    << "\n# 0 or 1 shows the page-turning animations; 1 also switches Num Lock off at each new\n"
    << "# prompt (no visible effect in a terminal); 2 or 3 shows no animations.\n"
    << "displayClass = " << s.displayClass << "\n"
    << "\n# yes on a colour display: the cursor line is shown in the highlight colour.\n"
    << "colourScreen = " << yn(s.colourScreen) << "\n"
    << "\n# The command that receives each print job on its standard input (for example lpr).\n"
    << "# Empty: each job is written as a numbered file in the PRINTS folder of the Books.\n"
    << "printerCommand = " << s.printerCommand << "\n"
    << "\n# Seconds the printer command may take over a job (1 to 3600). A command still at\n"
    << "# work then is ended, and so is one given up with Esc while keda waits for it; the\n"
    << "# job it did not take is kept as a numbered file in the PRINTS folder.\n"
    << "printerTimeLimit = " << s.printerTimeLimit << "\n"
    << "\n# Columns of the printer.\n"
    << "printerWidth = " << s.printerWidth << "\n"
    << "\n# Printer control strings; \\e is Esc, \\xNN a character by its code.\n"
    << "printerReset = " << escape(s.printerReset) << "\n"
    << "condensedOn = " << escape(s.condensedOn) << "\n"
    << "condensedOff = " << escape(s.condensedOff) << "\n"
    << "\n# Invoice stationery: 0 pre-printed forms with the invoice number on the address\n"
    << "# lines, 1 pre-printed forms, 2 ruled on letterhead paper (the letterhead is not\n"
    << "# printed), 3 ruled on plain paper. The test print for lining up the forms is\n"
    << "# offered with 0 and 1.\n"
    << "invoiceFormStyle = " << s.invoiceFormStyle << "\n"
    << "\n# Statement stationery: PREPRINTED continuous forms of 51 lines with a remittance\n"
    << "# part and an ageing panel; LETTERHEAD sheets with the letterhead already printed;\n"
    << "# PLAIN sheets (the letterhead is printed).\n"
    << "statementForm = " << s.statementForm << "\n"
    << "\n# yes when the Job Cards Book is in use.\n"
    << "jobCardsEnabled = " << yn(s.jobCardsEnabled) << "\n"
    << "\n# yes: operations that would leave the journal or an account out of balance are\n"
    << "# refused instead of confirmed.\n"
    << "strictBalance = " << yn(s.strictBalance) << "\n"
    << "\n# The words used for a product and for a unit of labour.\n"
    << "productWord = " << s.productWord << "\n"
    << "labourUnitWord = " << s.labourUnitWord << "\n";
  return o.str();
}

// Copies the values without checking them, relying on the setters for their ranges. The switches
// become kTrue or kFalse, the form the context uses, and printerReset arrives under the name
// printerSetupText.
void applySettings(const Settings& s, ChainContext& ctx) {
  ctx.country = s.country;
  ctx.taxName = s.taxName;
  ctx.storageType = s.storageType;
  ctx.displayClass = s.displayClass;
  ctx.colourScreen = s.colourScreen ? kTrue : kFalse;
  ctx.printerCommand = s.printerCommand;
  ctx.printerTimeLimit = s.printerTimeLimit;
  ctx.printerWidth = s.printerWidth;
  ctx.printerSetupText = s.printerReset;
  ctx.condensedOnText = s.condensedOn;
  ctx.condensedOffText = s.condensedOff;
  ctx.invoiceFormStyle = s.invoiceFormStyle;
  ctx.statementForm = s.statementForm;
  ctx.jobCardsEnabled = s.jobCardsEnabled ? kTrue : kFalse;
  ctx.strictBalance = s.strictBalance ? kTrue : kFalse;
  ctx.productWord = s.productWord;
  ctx.labourUnitWord = s.labourUnitWord;
}

}  // namespace keda
