// Reading and checking SCHEMA.KEY.
#include "frame/records/schemafile.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/library/files.h"

namespace keda {

namespace {

// Turns the text of SCHEMA.KEY into five lists of field lines, one per Book, or into a list of
// problems. Lines are first split into items, then each item is judged on its own, and last
// against the fields already accepted for its Book. The checking helpers return an empty string
// for "nothing wrong" and otherwise the words of the message, to which the parser adds the place.
// Reading goes on after a problem so that one run reports as many as it can, but a single problem
// empties all five lists.
constexpr int kFirstFieldPosition = 48;  // 1-47: number, place, title, links
constexpr int kLargestInteger = 26219;
constexpr int kLargestSmall = 228;
constexpr double kLargestAmount = 687462179.99;
constexpr size_t kPackedCharacters = 15;

const char* const kBookWords[] = {"", "Purchases", "Sales", "Ledger", "Inventory", "Job Cards"};
const char* const kAccountWords[] = {"", "supplier", "customer", "Ledger", "product", "job card"};

// One piece of a line between commas, with the place it came from; line, index and alone serve
// only the messages.
struct Item {
  std::string text;
  int line;
  int index;  // 1-based on its line
  bool alone;
};

std::string where(const Item& it) {
  std::string w = std::string(kSchemaFile) + " line " + std::to_string(it.line);
  // An item that has its line to itself needs no item number in its message.
  if (!it.alone) w += ", item " + std::to_string(it.index);
  return w;
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A caption without the dots that pad it.
std::string captionOf(std::string_view s) {
  // Dots and blanks are stripped together, so a caption padded as "Name . . ." comes out as
  // "Name".
  std::string c = trimRight(textAt(s, schemaitem::caption));
  while (!c.empty() && (c.back() == '.' || c.back() == ' ')) c.pop_back();
  return c;
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  // An empty text is not a number, so callers need no separate test for it.
  return !s.empty();
}

// Callers test with allDigits first and pass at most five digits, so the result fits an int and a
// 0 is a real zero.
int digits(std::string_view s) { return std::atoi(std::string(s).c_str()); }

int recordLength(int book) { return book == 1 || book == 2 ? 252 : 126; }

int bookOfLetter(char c) {
  size_t at = kSchemaBookLetters.find(c);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

// Looks through the whole item, not just its caption. It is asked only for type A, where a match
// makes the field a one-position flag and its five-digit width goes unused.
bool isYesNo(std::string_view item) { return item.find("Y/N") != std::string_view::npos; }

// The items of one line; false (with the problem) when a quote is not closed.
bool splitLine(const std::string& line, int number, std::vector<Item>& items,
               std::vector<std::string>& problems) {
  // A quote opens quoting only as the first character of an item; later in an unquoted item it is
  // ordinary text. Blanks are kept, because every part of an item is found by its column: a blank
  // after a comma would shift them all.
  std::vector<std::string> texts;
  std::string item;
  bool quoting = false;
  for (char c : line) {
    if (quoting) {
      if (c == '"')
        quoting = false;
      else
        item += c;
    } else if (c == '"' && item.empty()) {
      quoting = true;
    } else if (c == ',') {
      texts.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  // Nothing of this line has reached items yet, so a line with an open quote contributes a problem
  // and no fields.
  if (quoting) {
    problems.push_back(std::string(kSchemaFile) + " line " + std::to_string(number) +
                       ": a double quote is not closed");
    return false;
  }
  // The last item has no comma after it. A line that ends in a comma therefore yields an empty
  // last item, which is reported later.
  texts.push_back(item);
  for (size_t i = 0; i < texts.size(); ++i)
    items.push_back(Item{texts[i], number, static_cast<int>(i) + 1, texts.size() == 1});
  return true;
}

std::string positionsWord(int n) {
  return n == 1 ? "1 position" : std::to_string(n) + " positions";
}

// What the type stores in how many positions; "" when the field fits.
std::string spanProblem(std::string_view s, int width, int span) {
  // The width is the item's five digits and the span is counted from its positions. Amounts and
  // dates have a fixed span, so their width is not compared.
  switch (textAt(s, schemaitem::type)[0]) {
    case 'R': return span == 5 ? "" : "an amount takes 5 positions, not " + std::to_string(span);
    case 'D': return span == 3 ? "" : "a date takes 3 positions, not " + std::to_string(span);
    case '&':
      if (width < 1 || width > static_cast<int>(kPackedCharacters))
        return "a packed text holds 1 to 15 characters, not " + std::to_string(width);
      return span == 10 ? "" : "a packed text takes 10 positions, not " + std::to_string(span);
    case 'I': {
      if (width > kLargestInteger)
        return "an integer's largest value is at most 26219, not " + std::to_string(width);
      // The largest value decides the storage: 228 still takes one position, 229 takes two.
      const int wanted = width <= kLargestSmall ? 1 : 2;
      return span == wanted ? ""
                            : "an integer up to " + std::to_string(width) + " takes " +
                                  positionsWord(wanted) + ", not " + std::to_string(span);
    }
    default:
      if (isYesNo(s))
        return span == 1 ? "" : "a yes/no field takes 1 position, not " + std::to_string(span);
      return width == span ? ""
                           : "a text of " + std::to_string(width) + " characters takes " +
                                 positionsWord(width) + ", not " + std::to_string(span);
  }
}

bool isAmount(const std::string& d) {
  if (d.empty()) return true;
  const char* start = d.c_str();
  char* end = nullptr;
  const double v = std::strtod(start, &end);
  // strtod must use up the whole text. It would also accept exponents, hexadecimal, "inf" and
  // "nan", which the letter test shuts out; a sign is allowed.
  return end == start + d.size() && std::isfinite(v) && std::fabs(v) <= kLargestAmount &&
         d.find_first_of("eExXnN") == std::string::npos;
}

bool isTypedDate(const std::string& d) {
  if (d.empty()) return true;
  // The six digits are day, month, year: "310402" fails because April has 30 days. The year is not
  // looked at, so February is given 29 days.
  if (d.size() != 6 || !allDigits(d)) return false;
  const int day = digits(d.substr(0, 2)), month = digits(d.substr(2, 2));
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1];
}

// Whether the default can stand in the field; "" when it can.
std::string defaultProblem(std::string_view s, int book, int width) {
  // The 0-based offset of column 44. An item of 40 to 43 characters stops before it and simply has
  // no default.
  const size_t at = schemaitem::kDefaultFrom - 1;
  const std::string d = trimRight(s.size() > at ? s.substr(at) : "");
  const std::string the = "the default " + quoted(d);
  // Tested before the type, so any field may copy part of the account: "#048057" stands for
  // positions 48-57. A text default therefore cannot itself begin with "#".
  if (!d.empty() && d[0] == '#') {
    if (d.size() != 7 || !allDigits(d.substr(1)))
      return the + " is not \"#\" and two three-digit positions";
    const int from = digits(d.substr(1, 3)), to = digits(d.substr(4, 3));
    if (from < 1 || to < from || to > recordLength(book))
      return the + " copies positions " + std::to_string(from) + "-" + std::to_string(to) +
             ", not a part of the " + std::to_string(recordLength(book)) + " characters of a " +
             kAccountWords[book] + " account";
    return "";
  }
  switch (textAt(s, schemaitem::type)[0]) {
    case 'R': return isAmount(d) ? "" : the + " is not an amount";
    case 'I':
      // The length and digit tests come first so that the conversion cannot overflow. With a width
      // of 228, "228" passes and "229" does not.
      return d.empty() || (d.size() <= 5 && allDigits(d) && digits(d) <= width)
                 ? ""
                 : the + " is not a whole number from 0 to " + std::to_string(width);
    case 'D': return isTypedDate(d) ? "" : the + " is not a date of six digits (day, month, year)";
    case '&': {
      if (d.size() > static_cast<size_t>(width))
        return the + " is longer than the field's " + std::to_string(width) + " characters";
      // Lower case is raised first, so small letters are accepted wherever their capitals are in
      // the alphabet.
      for (char c : upperCase(d))
        if (kText40Alphabet.find(c) == std::string_view::npos)
          return the + " holds " + quoted(std::string(1, c)) + ", which packed text cannot hold";
      return "";
    }
    default:
      if (isYesNo(s)) {
        const std::string yn = upperCase(d);
        return yn.empty() || yn == "Y" || yn == "N" ? "" : the + " is neither Y nor N";
      }
      return d.size() <= static_cast<size_t>(width)
                 ? ""
                 : the + " is longer than the field's " + std::to_string(width) + " characters";
  }
}

// What is wrong with one item on its own; "" when it describes a field soundly.
std::string itemProblem(std::string_view s) {
  // The order of the tests matters: the length test guarantees that columns 1-40 exist, and the
  // digit tests must pass before any number is converted. Only the first problem of an item is
  // returned.
  if (s.empty()) return "an empty item";
  if (s.size() < kSchemaShortestItem)
    return "only " + std::to_string(s.size()) + (s.size() == 1 ? " character" : " characters") +
           ": a field takes 40 to 50";
  if (s.size() > kSchemaLineLength)
    return std::to_string(s.size()) + " characters: a field takes 40 to 50";
  for (size_t i = 0; i < s.size(); ++i) {
    // Without the unsigned cast, codes above 127 could turn negative and be taken for control
    // characters.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 32 || c == 127)
      return "the character of code " + std::to_string(c) + " in column " + std::to_string(i + 1) +
             " cannot be shown";
  }
  const std::string letter = textAt(s, schemaitem::book);
  const int book = bookOfLetter(letter[0]);
  if (book == 0) return quoted(letter) + " in column 1 is no Book letter (C, D, G, I or J)";
  const std::string type = textAt(s, schemaitem::type);
  if (std::string_view("ADIR&").find(type) == std::string_view::npos)
    return quoted(type) + " in column 3 is no field type (A, D, I, R or &)";
  if (!allDigits(textAt(s, schemaitem::digits)))
    return "the field code " + quoted(textAt(s, schemaitem::code)) + " does not end in five digits";
  if (trimRight(textAt(s, schemaitem::caption)).empty())
    return "there is no caption in columns 10-29";
  if (!allDigits(textAt(s, schemaitem::positions)))
    return "columns 35-40 " + quoted(textAt(s, schemaitem::positions)) +
           " are not the first and last positions as three digits each";
  const int width = digits(textAt(s, schemaitem::digits));
  const int first = digits(textAt(s, schemaitem::first)),
            last = digits(textAt(s, schemaitem::last));
  const std::string field = "the field " + quoted(captionOf(s)) + " (positions " +
                            std::to_string(first) + "-" + std::to_string(last) + ")";
  if (first < kFirstFieldPosition)
    return field + " lies among the account's number, place, title and links (1-47)";
  if (last < first) return field + " ends before it begins";
  if (last > recordLength(book))
    return field + " lies beyond the " + std::to_string(recordLength(book)) + " characters of a " +
           kAccountWords[book] + " account";
  // Both ends belong to the field, so positions 48-52 make a span of 5, right for an amount.
  if (std::string p = spanProblem(s, width, last - first + 1); !p.empty()) return field + ": " + p;
  if (std::string p = defaultProblem(s, book, width); !p.empty()) return field + ": " + p;
  return "";
}

// An accepted field, remembered so that later fields of the same Book can be tested for overlap
// and the message can name it.
struct Placed {
  int first, last, line;
  std::string caption;
};

}  // namespace

// Each line is padded to the same 50 characters, so line i (from 0) begins at offset 50 x i. The
// Book must be 1 to 5.
std::string FieldSchema::joinedLinesOf(int book) const {
  std::string out;
  for (const std::string& line : linesOf(book)) out += line;
  return out;
}

int schemaNumberAt(std::string_view line, size_t at, size_t n) {
  // substr throws when its start lies past the end, so a short line is answered here.
  if (at >= line.size()) return 0;
  int value = 0;
  bool any = false;
  for (char c : line.substr(at, n)) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : 0;
}

FieldSchema parseFieldSchema(const std::vector<std::string>& fileLines) {
  FieldSchema schema;
  std::vector<Item> items;
  for (size_t i = 0; i < fileLines.size(); ++i) {
    const std::string& line = fileLines[i];
    // Skipped lines still count, since the line number comes from the index.
    if (line.find_first_not_of(' ') == std::string::npos) continue;  // a blank line
    splitLine(line, static_cast<int>(i) + 1, items, schema.problems);
  }
  // Without this early return, an empty file would be reported five times, once for each Book.
  if (items.empty() && schema.problems.empty()) {
    schema.problems.push_back(std::string(kSchemaFile) + " holds no fields");
    return schema;
  }

  std::array<std::vector<Placed>, 5> placed;
  std::array<bool, 5> named{};  // a Book whose letter began an item
  int current = 0;              // the Book whose items are being read
  for (const Item& it : items) {
    const std::string problem = itemProblem(it.text);
    const int book = it.text.empty() ? 0 : bookOfLetter(it.text[0]);
    // Set even for a faulty item, so that a Book whose items are all faulty is not also reported
    // as having none.
    if (book > 0) named[static_cast<size_t>(book - 1)] = true;
    if (!problem.empty()) {
      schema.problems.push_back(where(it) + ": " + problem);
      continue;
    }
    std::vector<Placed>& fields = placed[static_cast<size_t>(book - 1)];
    // A Book that already has fields but is not the current one was left earlier. In the order C,
    // D, C the second C is refused, and current stays at D so that further D items are still
    // accepted.
    if (book != current && !fields.empty()) {
      schema.problems.push_back(where(it) + ": a " + kBookWords[book] +
                                " field apart from the others of its Book (line " +
                                std::to_string(fields.back().line) +
                                "): the fields of a Book stand together");
      continue;
    }
    current = book;
    const int first = digits(textAt(it.text, schemaitem::first)),
              last = digits(textAt(it.text, schemaitem::last));
    const std::string caption = captionOf(it.text);
    bool overlaps = false;
    // Two ranges overlap when each begins no later than the other ends: 48-52 and 52-53 clash,
    // 48-52 and 53-57 do not. One clash is enough to refuse the field.
    for (const Placed& p : fields)
      if (first <= p.last && p.first <= last) {
        schema.problems.push_back(where(it) + ": the field " + quoted(caption) + " (positions " +
                                  std::to_string(first) + "-" + std::to_string(last) +
                                  ") overlaps " + quoted(p.caption) + " of line " +
                                  std::to_string(p.line));
        overlaps = true;
        break;
      }
    if (overlaps) continue;
    fields.push_back(Placed{first, last, it.line, caption});
    schema.books[static_cast<size_t>(book - 1)].push_back(fitText(it.text, kSchemaLineLength));
  }
  for (int b = 1; b <= 5; ++b)
    if (!named[static_cast<size_t>(b - 1)])
      schema.problems.push_back(std::string(kSchemaFile) + " has no fields for the " +
                                kBookWords[b] + " Book (no item begins with " +
                                kSchemaBookLetters[static_cast<size_t>(b - 1)] + ")");
  // All or nothing: callers never see the fields of a file that has a problem.
  if (!schema.sound())
    for (auto& lines : schema.books) lines.clear();
  return schema;
}

FieldSchema readFieldSchema(Library& lib) {
  const auto file = readTextFile(lib, kSchemaFile);
  if (!file) {
    FieldSchema schema;
    schema.problems.push_back(std::string(kSchemaFile) + " cannot be read");
    return schema;
  }
  return parseFieldSchema(*file);
}

}  // namespace keda
