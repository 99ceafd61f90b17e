// Choosing what to dump: the list of items of the Book (its number, title and
// transactions, and the account fields the schema offers), the list screen
// with its keys, the dates of the transactions, the explanation of the
// formats and the file's name.
#include <algorithm>
#include <array>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/files.h"
#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"
#include "frame/records/ageing.h"
#include "frame/records/book.h"
#include "frame/records/schemafile.h"
#include "frame/records/system.h"
#include "frame/reports/report_frame.h"
#include "programs/dump/kedadump.h"

namespace keda::dump {

namespace {

// Five words of exactly 8 characters, cut out by Book number: Book 3 takes the 8 from offset 16,
// "Account ". A shorter word must keep its padding or the words after it shift.
constexpr std::string_view kBookWords = "SupplierCustomerAccount Product Job Card";
// The labels stand for F1 to F10 in order, "*" being a key without a use. Help, Include, Cancel
// and Proceed must stay in places 5, 8, 9 and 10, the keys runList tests.
constexpr std::string_view kListLabels = "*|*|*|*|Help|*|*|Include|Cancel|Proceed|";
constexpr std::string_view kListPrompt =
    "Use the Up or Down Arrow Keys to move the Selection Cursor Bar";
constexpr int kPerColumn = 18;
constexpr int kFirstRow = 5;
constexpr char kVertical = static_cast<char>(179);
constexpr char kDoubleLine = static_cast<char>(205);

// The files of the Books themselves and the files they read, which a dump
// must never replace (the help files, *.SOS, are refused by their ending).
constexpr std::array<std::string_view, 10> kBooksFiles = {
    "BOOKS.DB",   "BOOKS.DB-WAL", "BOOKS.DB-SHM", "BOOKS.DB-JOURNAL", "BOOKS.LOCK",
    "SCHEMA.KEY", "SETTINGS.INI", "SPOOL.TXT",    "PRICES.TXT",       "CLIPSAL.TXT"};

// The length is compared first, because the unsigned subtraction would wrap round for a text
// shorter than the ending.
bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Element 0 of the list is a placeholder, so the items are numbered from 1 to this count.
int itemCount(const Choice& c) { return static_cast<int>(c.items.size()) - 1; }

// ---- The list --------------------------------------------------------------

struct ListPlace {
  int row, numberColumn, nameColumn;
};

// Items run down a column of 18 and then on to the next, 24 places to the right. Item 20 gives
// column 1, so row 6, its order at 29 and its name at 32. The frame has room for three columns, 54
// items.
ListPlace placeOf(int item) {
  const int column = (item - 1) / kPerColumn;
  return {kFirstRow + (item - 1) % kPerColumn, 5 + 24 * column, 8 + 24 * column};
}

// Both forms are three characters wide, so that blanks fully erase an order shown before.
std::string orderField(int order) { return order == 0 ? "   " : formatNumber(order, 2, 0) + " "; }

void showOrder(Library& lib, const Choice& c, int item, bool current) {
  const ListPlace p = placeOf(item);
  const std::string field = orderField(c.items[static_cast<size_t>(item)].order);
  // A negative row marks the item under the cursor bar; the same row given positive shows it
  // plain.
  printAt(lib, field, current ? -p.row : p.row, p.numberColumn);
}

void drawList(Library& lib, const Choice& c, int current) {
  // The rows of the list are cleared across the screen, not only inside its
  // frame: the section tabs of the page behind stand beside it.
  fillBox(lib, 4, 23, 1, 80);
  drawFrame(lib, 4, 23, 4, 76, 0);
  for (int row = kFirstRow; row < kFirstRow + kPerColumn; ++row) {
    printAt(lib, std::string(1, kVertical), row, 28);
    printAt(lib, std::string(1, kVertical), row, 52);
  }
  for (int i = 1; i <= itemCount(c); ++i) {
    const ListPlace p = placeOf(i);
    printAt(lib, c.items[static_cast<size_t>(i)].name, p.row, p.nameColumn);
    showOrder(lib, c, i, i == current);
  }
}

// An order of 0 means not chosen, so this drops the whole selection but keeps the names and schema
// lines.
void clearChoices(Choice& c) {
  for (Item& item : c.items) item.order = 0;
}

// One more than the largest order in use, so items are dumped in the order they were included. A
// result of 1 means that nothing is chosen, which is how Proceed tests for an empty selection.
int nextOrder(const Choice& c) {
  int largest = 0;
  for (const Item& item : c.items) largest = std::max(largest, item.order);
  return largest + 1;
}

void showHelp(Library& lib, const Choice& c, int current) {
  fillBox(lib, 7, 21, 18, 63);
  drawFrame(lib, 7, 21, 18, 63, 0);
  showHelpFile(lib, "KEDADUMP", 7, false);
  clearMessages(lib);
  // The list has to be drawn before the two captions, since drawing it clears rows 4 to 23. The
  // captions lie over its first two rows until the list is drawn again.
  drawList(lib, c, current);
  printAt(lib, "   Position the Cursor Bar  ", 5, 12);
  printAt(lib, " on an Item & Press Include ", 5, 41);
  printAt(lib, std::string(28, kDoubleLine), 6, 12);
  printAt(lib, std::string(28, kDoubleLine), 6, 41);
}

// The first day of the working month, and the working date, as typed.
std::string monthStartDigits(const ChainContext& ctx) {
  // The digits are day, month and year, so replacing the first two gives the month's start: 150324
  // becomes 010324.
  return "01" + reports::todayDigits(ctx).substr(2);
}

// Asks the dates of the transactions. False on Restart at the first date.
bool askDates(Library& lib, Choice& c) {
  for (;;) {
    const std::string earliest =
        inputField(lib, "D00006Earliest Transaction Date", monthStartDigits(lib.ctx));
    if (earliest == "RESTART") return false;
    const std::string latest =
        inputField(lib, "D00006Latest Transaction Date", reports::todayDigits(lib.ctx));
    // Restart at the second date goes back to the first. The choice is changed only when both
    // dates have been answered.
    if (latest == "RESTART") continue;
    c.earliest = dateCodeOfTyped(earliest);
    c.latest = dateCodeOfTyped(latest);
    return true;
  }
}

enum class ListEnd { Proceed, Cancel };

// Shows the list and handles its keys until Proceed or Cancel. The movement keys only set moveTo
// and fall through to the redrawing at the foot of the loop; every other key either continues,
// leaving the bar where it is, or returns.
ListEnd runList(Library& lib, Choice& c) {
  int current = 1;
  drawList(lib, c, current);
  for (;;) {
    showKeyBar(lib, kListLabels);
    showPrompt(lib, kListPrompt);
    const int key = readKey(lib, -1);
    const int last = itemCount(c);
    int moveTo = current;
    if (key == key::Up) {
      // The arrow keys wrap round at the ends, while the page keys stop there: with 30 items, Page
      // Down goes from 5 to 23 and then to 30.
      moveTo = current == 1 ? last : current - 1;
    } else if (key == key::Down) {
      moveTo = current == last ? 1 : current + 1;
    } else if (key == key::Home) {
      moveTo = 1;
    } else if (key == key::End) {
      moveTo = last;
    } else if (key == key::PgDn) {
      moveTo = std::min(last, current + kPerColumn);
    } else if (key == key::PgUp) {
      moveTo = std::max(1, current - kPerColumn);
    } else if (key == key::F(5)) {
      showHelp(lib, c, current);
      continue;
    } else if (key == key::F(8)) {
      Item& item = c.items[static_cast<size_t>(current)];
      if (item.order != 0) {
        showMessageAWhile(lib, "Already Included");
        clearMessageRow(lib);
        continue;
      }
      // The order is set and shown before the dates are asked, so the item appears as chosen while
      // the user answers.
      item.order = nextOrder(c);
      showOrder(lib, c, current, true);
      if (current == kTransactionsItem && !askDates(lib, c)) {
        // Giving up the dates clears all the choices, not just the transactions, so the whole list
        // is drawn again to remove their numbers.
        clearChoices(c);
        drawList(lib, c, current);
      }
      continue;
    } else if (key == key::F(9)) {
      return ListEnd::Cancel;
    } else if (key == key::F(10)) {
      if (nextOrder(c) == 1) {
        showMessageAWhile(lib, "No Items have been selected to be dumped");
        clearMessageRow(lib);
        continue;
      }
      return ListEnd::Proceed;
    } else {
      beep(lib);
      continue;
    }
    // The old place is shown plain before the new one is marked. In this order a move that ends
    // where it began, such as Home on item 1, still leaves the bar visible.
    showOrder(lib, c, current, false);
    current = moveTo;
    showOrder(lib, c, current, true);
  }
}

// ---- The file name -----------------------------------------------------------

void showExplanation(Library& lib) {
  static constexpr std::array<std::string_view, 9> kText = {
      "The book contents will be  dumped into a", "file of the specified name. Any existing",
      "file with the same name will be  erased.", "If the file extension is .WKS then the  ",
      "information is dumped in a format which ", "allows the file to be read directly by  ",
      "Lotus 1-2-3. Any other file extension   ", "produces an ASCII file which can be read",
      "by most other software packages.        "};
  static constexpr std::array<std::string_view, 7> kSolution6 = {
      "",
      "A special format is provided to dump    ",
      "into the Solution 6 package which your  ",
      "external accountant may be using. To do ",
      "this, select transactions alone to be   ",
      "dumped and enter .MAS as the file       ",
      "extension.                              "};
  const bool aust = lib.ctx.country == "AUST";
  // The nine lines take rows 6 to 14, so the frame closes at 15; the seven Solution 6 lines add
  // rows 15 to 21 and move it to 22. A line added to either text must move its bottom row too.
  const int bottom = aust ? 22 : 15;
  fillBox(lib, 5, bottom, 19, 62);
  drawFrame(lib, 5, bottom, 19, 62, 0);
  int row = 6;
  for (std::string_view line : kText) printAt(lib, line, row++, 21);
  if (aust)
    for (std::string_view line : kSolution6) printAt(lib, line, row++, 21);
}

enum class NameAnswer { Named, Restart, Finish };

// Asks until a name is accepted, and for a Solution 6 file also asks the control code and posting
// number. The name and format are stored before those two questions, so the caller may rely on the
// choice only when the answer is Named.
NameAnswer askFileName(Library& lib, Choice& c) {
  for (;;) {
    showExplanation(lib);
    const std::string answer = inputField(lib, "A00012Enter the File Name", "DUMP.TXT");
    if (answer == "RESTART") return NameAnswer::Restart;
    // The answer is put in capitals before it is compared, so "finish" ends the dialogue as well,
    // and the checks on endings and the Books' own names need only capitals.
    const std::string name = upperCase(trimBoth(answer));
    if (name == "FINISH") return NameAnswer::Finish;
    const std::string refused = refusedName(lib, name);
    if (!refused.empty()) {
      showMessageAWhile(lib, refused);
      clearMessageRow(lib);
      continue;
    }
    c.fileName = name;
    c.format = formatOfName(name);
    if (c.format != Format::Solution6) return NameAnswer::Named;
    for (;;) {
      const std::string code = inputField(lib, "A00008Ledger Control Code", "");
      // Restart goes back one question at a time: from the control code to the file name, and from
      // the posting number to the control code.
      if (code == "RESTART") break;
      const std::string number = inputField(lib, "R99999Integration Posting Number", "");
      if (number == "RESTART") continue;
      c.controlCode = fitText(code, 8);
      // A blank answer counts as 0 and has to be caught first, because std::stod throws on a text
      // without a number.
      c.postingNumber = trimBoth(number).empty() ? 0 : std::stod(number);
      return NameAnswer::Named;
    }
  }
}

}  // namespace

// Gives the item numbers in the order of inclusion, leaving out those with order 0. If item 3 was
// included first and item 1 second, the result is 3, 1.
std::vector<int> Choice::ordered() const {
  std::vector<int> out;
  for (int i = 1; i < static_cast<int>(items.size()); ++i)
    if (items[static_cast<size_t>(i)].order != 0) out.push_back(i);
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) {
    return items[static_cast<size_t>(a)].order < items[static_cast<size_t>(b)].order;
  });
  return out;
}

// The name must already be in capitals. Any other ending, or none, gives the text format.
Format formatOfName(const std::string& upperName) {
  if (endsWith(upperName, ".WKS")) return Format::Worksheet;
  if (endsWith(upperName, ".MAS")) return Format::Solution6;
  return Format::Text;
}

// Returns the message to show, or an empty text when the name may be used.
std::string refusedName(Library& lib, const std::string& upperName) {
  if (upperName.empty()) return "Enter a File Name";
  const std::string path = dataFilePath(lib, upperName);
  if (path.empty()) return "The File Name may not contain a Path or ..";
  // The file part of the resolved path is compared, not the name as typed, so the test is made on
  // the file that would really be replaced. Without a slash, npos + 1 is 0 and the whole path is
  // taken.
  const std::string file = path.substr(path.find_last_of('/') + 1);
  for (std::string_view own : kBooksFiles)
    if (file == own) return "That File belongs to the Books ... Enter another Name";
  // A leading "~" is refused because the dump's temporary files are named that way.
  if (endsWith(file, ".SOS") || file.front() == '~')
    return "That File belongs to the Books ... Enter another Name";
  return "";
}

std::vector<Item> dumpItems(ChainContext& ctx, Library& lib) {
  // Four elements are the placeholder at 0 and the three fixed items; the schema's fields are
  // appended after them.
  std::vector<Item> items(4);
  const size_t b = static_cast<size_t>(ctx.currentBook - 1) * 8;
  items[kNumberItem].name = std::string(kBookWords.substr(b, 8)) + " Number" + ".....";
  items[kTitleItem].name = "Description.........";
  items[kTransactionsItem].name = "Transactions........";

  // The Book's schema lines, read again only when another Book's are held.
  const char letter = kSchemaBookLetters[static_cast<size_t>(ctx.currentBook - 1)];
  // The first letter of the held lines tells whose they are. When a faulty file leaves them empty,
  // the file is read again at the next call.
  if (ctx.fieldSchema.empty() || ctx.fieldSchema[0] != letter) {
    const FieldSchema schema = readFieldSchema(lib);
    // A file with a fault gives no fields: a field it describes wrongly would
    // be read from the wrong characters.
    ctx.fieldSchema = schema.joinedLinesOf(ctx.currentBook);
    if (!schema.sound())
      showMessage(lib, schema.problems.front() + ". The account fields are not offered");
  }
  const bool weekly = agesWeekly(ctx, ctx.currentBook);
  // The lines are joined without separators, so each starts a fixed length after the last, and an
  // incomplete piece at the end is ignored. Since element 0 is no item, testing the size with <=
  // lets in exactly kMaxItems items.
  for (size_t at = 0; at + kSchemaLineLength <= ctx.fieldSchema.size() &&
                      static_cast<int>(items.size()) <= kMaxItems;
       at += kSchemaLineLength) {
    const std::string line = ctx.fieldSchema.substr(at, kSchemaLineLength);
    if (textAt(line, schemaitem::dumped) != "U") continue;
    Item item;
    item.schema = line;
    item.name = textAt(line, schemaitem::caption);
    // A Book aged by the week has its 30, 60 and 90 captions changed to 7, 14 and 21. The 7 has a
    // leading blank so that two characters replace two and the caption keeps its width.
    if (weekly) {
      const std::string age = item.name.substr(0, 2);
      if (age == "30") item.name.replace(0, 2, " 7");
      if (age == "60") item.name.replace(0, 2, "14");
      if (age == "90") item.name.replace(0, 2, "21");
    }
    items.push_back(item);
  }
  return items;
}

// Restart at the file name begins again with an empty selection. On false the choice may be partly
// filled and is not to be used.
bool chooseDump(Library& lib, Choice& c) {
  for (;;) {
    clearChoices(c);
    if (runList(lib, c) == ListEnd::Cancel) return false;
    switch (askFileName(lib, c)) {
      case NameAnswer::Named: return true;
      case NameAnswer::Finish: return false;
      case NameAnswer::Restart: break;
    }
  }
}

}  // namespace keda::dump
