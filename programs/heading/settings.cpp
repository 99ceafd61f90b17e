// The settings that head the Books: the title, the two passwords, the
// letterhead printed on invoices and statements, the trading terms, the next
// invoice number and the yes/no options (the discount column and the sales
// analysis codes on invoices, the sales-tax analysis of the Sales Book).
//
// Anybody may look at them; only the Supervisor may change them. The answers
// are collected in copies of the SYSTEM and Sales Book records and stored
// together, in one operation, after the last question: Restart at the title
// leaves with nothing changed, and nothing is half stored.
//
// Passwords are kept only as salted hashes: an answer is compared with the
// hash (case does not count), and a new password is stored as its hash; the
// three-character fields of the SYSTEM record stay blank.
#include <string>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/passwordhash.h"
#include "frame/library/recordio.h"
#include "frame/library/screen.h"
#include "frame/records/book.h"
#include "frame/records/centredtitle.h"
#include "frame/records/invoicenumber.h"
#include "frame/records/passwords.h"
#include "frame/records/period.h"
#include "frame/records/system.h"
#include "frame/records/updates.h"
#include "programs/heading/heading.h"

namespace keda::heading {

namespace {

constexpr int kLabelColumn = 14;
constexpr int kValueColumn = 36;
constexpr int kLabelColour = 10;
constexpr int kYes = 1, kRestart = 3;  // askYesRestartNo: F8 Yes, F9 Restart

constexpr const char* kNeedSupervisor = "The Supervisor's Password is needed to change these items";
constexpr const char* kFirstAndLast = "The First & Last characters must be different";
constexpr const char* kCashAccountingMark = "(CASH ACCOUNTING)";
constexpr Field kCashAccountingSlot{155, 17};

// The rows of the screen.
constexpr int kTitleRow = 9, kOperatorRow = 10, kSupervisorRow = 11, kLetterheadRow = 12;
constexpr int kTermsRow = 16, kSeparatorRow = 17, kInvoiceRow = 18, kDiscountRow = 19;
constexpr int kAnalysisRow = 20, kTaxRow = 21, kYearRow = 22;

// A new password is taken in the clear only long enough to hash it.
struct NewPassword {
  bool changed = false;
  std::string clear;
};

struct Settings {
  Settings(ChainContext& c, Library& l) : ctx(c), lib(l) {}
  ChainContext& ctx;
  Library& lib;
  std::string system;     // the SYSTEM record as it will be stored
  std::string salesBook;  // the Sales Book record as it will be stored
  NewPassword operatorPassword, supervisorPassword;
};

enum class Step {
  Screen,
  Title,
  OperatorPassword,
  SupervisorPassword,
  Letterhead1,
  Letterhead2,
  Letterhead3,
  Letterhead4,
  Terms,
  InvoiceNumber,
  Discount,
  SalesAnalysis,
  TaxAnalysis,
  YearMonth,
  Store,
  Leave,
};

bool registrationLine(const ChainContext& ctx) {
  return ctx.country == "UK" || ctx.country == "NZ";
}

std::string line4Label(const ChainContext& ctx) {
  return registrationLine(ctx) ? ctx.taxName + " Registration No." : "Letterhead Line 4...";
}

std::string yesNo(bool on) { return on ? "YES" : "NO"; }

std::string monthName(int m) {
  static const char* const kNames[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                       "MAY",       "JUNE",     "JULY",     "AUGUST",
                                       "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
  return kNames[m - 1];
}

Field letterheadField(int i) { return Field{30 * i + 24, 30}; }

// ---- The screen ------------------------------------------------------------------

void showValue(Settings& s, int row, const std::string& value) {
  printAt(s.lib, fitText(value, 30), kLabelColour * 100 + row, kValueColumn);
}

void showLabel(Settings& s, int row, const std::string& label, const std::string& value) {
  printAt(s.lib, fitText(label, 20) + "\xb3 ", kLabelColour * 100 + row, kLabelColumn);
  showValue(s, row, value);
}

void drawScreen(Settings& s) {
  Library& lib = s.lib;
  const std::string& sys = s.system;
  fillBox(lib, 200 + 8, 23, 1, 80);
  drawFrame(lib, 8, 23, 12, 67, 0);
  showLabel(s, kTitleRow, "Database Title......", trimBoth(textAt(sys, sys::title)));
  showLabel(s, kOperatorRow, "Operator's Password.", "***");
  showLabel(s, kSupervisorRow, "Supervisor Password.", "***");
  for (int i = 1; i <= 3; ++i)
    showLabel(s, kLetterheadRow + i - 1, "Letterhead Line " + std::to_string(i) + "...",
              trimBoth(textAt(sys, letterheadField(i))));
  showLabel(s, kLetterheadRow + 3, line4Label(s.ctx), trimBoth(textAt(sys, letterheadField(4))));
  showLabel(s, kTermsRow, "Trading Terms.......", trimBoth(textAt(sys, sys::tradingTerms)));
  printAt(lib, s.ctx.separatorLine.substr(0, 54), kLabelColour * 100 + kSeparatorRow, 13);
  showLabel(s, kInvoiceRow, "Next Invoice Number.", nextInvoiceNumber(sys));
  showLabel(s, kDiscountRow, "Show Discount Column", yesNo(smallAt(sys, sys::discountColumn) == 1));
  showLabel(s, kAnalysisRow, "Sales Analysis Codes",
            yesNo(smallAt(sys, sys::salesAnalysisCodes) == 1));
  showLabel(s, kTaxRow, "Sales " + s.ctx.taxName + " Applies...",
            yesNo(textAt(s.salesBook, book::salesTaxApplies) == "Y"));
  showLabel(s, kYearRow, "Year's First Month..", monthName(yearFirstMonth(sys)));
  refreshScreen(lib);
}

// ---- The questions ---------------------------------------------------------------

Step askTitle(Settings& s) {
  const std::string answer =
      inputField(s.lib, "A00030Title for this Database", trimBoth(textAt(s.system, sys::title)));
  if (answer == "RESTART") return Step::Leave;
  setText(s.system, sys::title, centredTitle(answer));
  showValue(s, kTitleRow, answer);
  return Step::OperatorPassword;
}

// The first three characters of the answer, blank-padded. The stored password
// typed again (in any case) keeps it; a new one must keep the password rules
// and differ from the other password.
enum class PasswordAnswer { Kept, Changed, Refused, Restart };

PasswordAnswer askPassword(Settings& s, const char* prompt, Field hash, NewPassword& chosen,
                           Field otherHash, const NewPassword& other) {
  const std::string answer = inputField(s.lib, prompt, "");
  if (answer == "RESTART") return PasswordAnswer::Restart;
  const std::string typed = fitText(answer.substr(0, kPasswordLength), kPasswordLength);
  if (passwordMatches(textAt(s.system, hash), typed)) {
    chosen = {};
    clearMessageRow(s.lib);
    return PasswordAnswer::Kept;
  }
  std::string problem;
  if (upperCase(typed.substr(0, 1)) == upperCase(typed.substr(kPasswordLength - 1)))
    problem = kFirstAndLast;
  else
    problem = passwordProblem(typed);
  if (problem.empty()) {
    const bool sameAsOther = other.changed ? upperCase(other.clear) == upperCase(typed)
                                           : passwordMatches(textAt(s.system, otherHash), typed);
    if (sameAsOther) problem = passwordPairProblem(typed, typed);
  }
  if (!problem.empty()) {
    showMessage(s.lib, problem);
    beep(s.lib);
    return PasswordAnswer::Refused;
  }
  clearMessageRow(s.lib);
  chosen = {true, typed};
  return PasswordAnswer::Changed;
}

Step askOperatorPassword(Settings& s) {
  switch (askPassword(s, "H00003Operator's Password", sys::operatorHash, s.operatorPassword,
                      sys::supervisorHash, s.supervisorPassword)) {
    case PasswordAnswer::Restart: return Step::Screen;
    case PasswordAnswer::Refused: return Step::OperatorPassword;
    default: return Step::SupervisorPassword;
  }
}

Step askSupervisorPassword(Settings& s) {
  switch (askPassword(s, "H00003Supervisor's Password", sys::supervisorHash, s.supervisorPassword,
                      sys::operatorHash, s.operatorPassword)) {
    case PasswordAnswer::Restart: return Step::OperatorPassword;
    case PasswordAnswer::Refused: return Step::SupervisorPassword;
    default: return Step::Letterhead1;
  }
}

// Lines 2 and 3 (and line 4 where it is not the registration line) are
// centred; line 1 is stored as typed.
Step askLetterhead(Settings& s, int i) {
  const Field field = letterheadField(i);
  const std::string answer =
      inputField(s.lib, "A00030Letterhead Line" + numberText(i), trimBoth(textAt(s.system, field)));
  if (answer == "RESTART") return Step::Screen;
  setText(s.system, field, i == 1 ? fitText(answer, 30) : centredTitle(answer));
  showValue(s, kLetterheadRow + i - 1, answer);
  return static_cast<Step>(static_cast<int>(Step::Letterhead1) + i);
}

// The tax registration number, stored as typed; in the UK followed by the
// cash accounting question, which marks the line.
Step askRegistration(Settings& s) {
  const bool uk = s.ctx.country == "UK";
  const size_t width = uk ? 11 : 12;
  const Field field = letterheadField(4);
  const std::string current = trimBoth(textAt(s.system, field).substr(0, width));
  const std::string answer =
      inputField(s.lib, (uk ? "A00011" : "A00012") + line4Label(s.ctx), current);
  if (answer == "RESTART") return Step::Letterhead1;
  std::string line = fitText(answer, 30);
  if (uk) {
    const int cash =
        askYesRestartNo(s.lib, "Does the " + s.ctx.taxName + " Cash Accounting Scheme apply ?");
    if (cash == kRestart) return Step::Letterhead1;
    line.replace(static_cast<size_t>(kCashAccountingSlot.pos - field.pos),
                 static_cast<size_t>(kCashAccountingSlot.len),
                 cash == kYes ? kCashAccountingMark : std::string(17, ' '));
  }
  setText(s.system, field, line);
  showValue(s, kLetterheadRow + 3, trimRight(line));
  return Step::Terms;
}

Step askLetterhead4(Settings& s) {
  if (registrationLine(s.ctx)) return askRegistration(s);
  const Field field = letterheadField(4);
  const std::string answer =
      inputField(s.lib, "A00030Letterhead Line 4", trimBoth(textAt(s.system, field)));
  if (answer == "RESTART") return Step::Letterhead1;
  setText(s.system, field, centredTitle(answer));
  showValue(s, kLetterheadRow + 3, answer);
  return Step::Terms;
}

Step askTerms(Settings& s) {
  const std::string answer =
      inputField(s.lib, "A00030Trading Terms", trimBoth(textAt(s.system, sys::tradingTerms)));
  if (answer == "RESTART") return Step::Letterhead1;
  setText(s.system, sys::tradingTerms, fitText(answer, 30));
  showValue(s, kTermsRow, answer);
  return Step::InvoiceNumber;
}

// An emptied field keeps the current number: a document is never numbered
// with nothing.
Step askInvoiceNumber(Settings& s) {
  const std::string current = nextInvoiceNumber(s.system);
  const std::string answer = inputField(s.lib, "F00006Next Invoice Number", current);
  if (answer == "RESTART") return Step::Terms;
  const std::string number = trimBoth(answer);
  if (!number.empty() && number != current) {
    setNextInvoiceNumber(s.system, number);
    showValue(s, kInvoiceRow, number);
  }
  return Step::Discount;
}

Step askDiscount(Settings& s) {
  const int answer = askYesRestartNo(s.lib, "Do you wish to show a Discount Column on Invoices ?");
  if (answer == kRestart) return Step::InvoiceNumber;
  setSmall(s.system, sys::discountColumn, answer == kYes ? 1 : 0);
  showValue(s, kDiscountRow, yesNo(answer == kYes));
  setText(s.system, sys::hardDisk, onHardDisk(s.ctx) ? "Y" : "N");
  return Step::SalesAnalysis;
}

Step askSalesAnalysis(Settings& s) {
  bool on = true;
  if (!s.ctx.jobCardsEnabled) {
    const int answer = askYesRestartNo(s.lib, "Do you want Sales Analysis on Invoices ?");
    if (answer == kRestart) return Step::SalesAnalysis;
    on = answer == kYes;
  }
  setSmall(s.system, sys::salesAnalysisCodes, on ? 1 : 0);
  showValue(s, kAnalysisRow, yesNo(on));
  return Step::TaxAnalysis;
}

std::string taxAnalysisQuestion(const ChainContext& ctx) {
  if (registrationLine(ctx)) return "Do you require " + ctx.taxName + " Analysis on Sales ?";
  return "Do you require Sales Tax Analysis ?";
}

Step askTaxAnalysis(Settings& s) {
  bool on = true;
  if (s.ctx.country != "US") {
    const int answer = askYesRestartNo(s.lib, taxAnalysisQuestion(s.ctx));
    if (answer == kRestart) return Step::SalesAnalysis;
    on = answer == kYes;
  }
  setText(s.salesBook, book::salesTaxApplies, on ? "Y" : "N");
  showValue(s, kTaxRow, yesNo(on));
  return Step::YearMonth;
}

// The month the financial year starts with: the period ended before it ends
// the year as well.
Step askYearMonth(Settings& s) {
  const std::string answer = inputField(s.lib, "I00012First Month of the Financial Year (1-12)",
                                        std::to_string(yearFirstMonth(s.system)));
  if (answer == "RESTART") return Step::TaxAnalysis;
  const int month = std::stoi(answer);
  setSmall(s.system, sys::yearFirstMonth, month);
  showValue(s, kYearRow, monthName(month));
  return Step::Store;
}

// ---- Storing ---------------------------------------------------------------------

// The settings in one operation: the Book records and the SYSTEM record. A
// failure keeps nothing of them; the failure mark is then stored.
std::string storeSettings(Settings& s) {
  ChainContext& ctx = s.ctx;
  Library& lib = s.lib;
  std::string system = s.system;
  if (s.operatorPassword.changed)
    setText(system, sys::operatorHash, hashPassword(s.operatorPassword.clear));
  if (s.supervisorPassword.changed)
    setText(system, sys::supervisorHash, hashPassword(s.supervisorPassword.clear));
  s.operatorPassword = {};
  s.supervisorPassword = {};

  Operation op(lib, Operation::Settings);
  ctx.systemRecord = system;
  ctx.bookRecords[kSales] = s.salesBook;
  const bool written = writeRecord(lib, "LEDGER", 0, 2, "") == StoreStatus::Okay &&
                       writeRecord(lib, "SYSTEM", 0, 2, ctx.systemRecord) == StoreStatus::Okay;
  if (written && op.commit()) return leave(ctx, lib);
  if (!markStoreFailed(lib, &op)) return storeFailure(lib, op);
  return leave(ctx, lib);
}

}  // namespace

std::string editSettings(ChainContext& ctx, Library& lib) {
  Settings s(ctx, lib);
  showKeyBar(lib, "");
  clearMessages(lib);
  // Restart back to the start of the screen keeps the answers given so far:
  // they are shown again and proposed again.
  s.system = ctx.systemRecord;
  s.salesBook = ctx.bookRecords[kSales];
  Step step = Step::Screen;
  for (;;) {
    switch (step) {
      case Step::Screen:
        s.operatorPassword = {};
        s.supervisorPassword = {};
        drawScreen(s);
        if (!ctx.supervisorMode) {
          // The settings stay on the screen until the user has read them.
          showMessage(lib, kNeedSupervisor);
          readKey(lib, -1);
          return leave(ctx, lib);
        }
        step = Step::Title;
        break;
      case Step::Title: step = askTitle(s); break;
      case Step::OperatorPassword: step = askOperatorPassword(s); break;
      case Step::SupervisorPassword: step = askSupervisorPassword(s); break;
      case Step::Letterhead1: step = askLetterhead(s, 1); break;
      case Step::Letterhead2: step = askLetterhead(s, 2); break;
      case Step::Letterhead3: step = askLetterhead(s, 3); break;
      case Step::Letterhead4: step = askLetterhead4(s); break;
      case Step::Terms: step = askTerms(s); break;
      case Step::InvoiceNumber: step = askInvoiceNumber(s); break;
      case Step::Discount: step = askDiscount(s); break;
      case Step::SalesAnalysis: step = askSalesAnalysis(s); break;
      case Step::TaxAnalysis: step = askTaxAnalysis(s); break;
      case Step::YearMonth: step = askYearMonth(s); break;
      case Step::Store: return storeSettings(s);
      case Step::Leave: return leave(ctx, lib);
    }
  }
}

}  // namespace keda::heading
