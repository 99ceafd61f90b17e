// SETTINGS.INI: the installation settings of one set of Books, plain
// "key = value" lines with "#" or ";" comments. An unknown key, a key given
// twice or a bad value (an empty tax name among them) is reported with the file
// name and line number, never ignored.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace keda {

struct ChainContext;

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Settings {
  std::string country = "UK";
  std::string taxName = "VAT";
  std::string storageType = "HARD DISK";
  int displayClass = 2;
  bool colourScreen = true;
  std::string printerCommand;
  int printerTimeLimit = 60;  // seconds
  int printerWidth = 132;
  std::string printerReset = "\x1b@";
  std::string condensedOn = "\x0f";
  std::string condensedOff = "\x12";
  int invoiceFormStyle = 3;  // 0..3, see settingsText
  std::string statementForm = "PLAIN";
  bool jobCardsEnabled = false;
  bool strictBalance = false;
  std::string productWord = "PRODUCT";
  std::string labourUnitWord = "HOUR";  // singular: headings add the "S"
};

// The name of the tax in each country: GST (AUST, NZ), VAT (UK), Sales Tax (US).
std::string defaultTaxName(std::string_view country);

// Parses the text of a settings file; `fileName` names it in messages.
Settings parseSettings(std::string_view text, const std::string& fileName);
// Reads DIR/SETTINGS.INI (a missing file is an error).
Settings readSettings(const std::string& dataDir);
// The text of a settings file with every setting written out and documented.
std::string settingsText(const Settings& s);
// Puts the settings into the chain context.
void applySettings(const Settings& s, ChainContext& ctx);

}  // namespace keda
