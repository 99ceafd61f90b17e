// The field schema of the account editor. SCHEMA.KEY describes the account
// fields of every Book, one item per field; the editor keeps the lines of one
// Book (cut or padded to 50 characters, one after the other) in
// ctx.fieldSchema, whose first character tells the Book, and reads the file
// again only when another Book's fields are wanted. The editor layout of the
// chain context tells which schema line stands on which row of which screen
// page.
#include <cctype>

#include "frame/base/text.h"
#include "frame/records/account.h"
#include "frame/records/editorsetup.h"
#include "frame/records/schemafile.h"
#include "frame/records/sections.h"
#include "programs/main/main.h"

namespace keda::mainprog {

namespace {

constexpr size_t kLineLength = kSchemaLineLength;

char bookLetter(int book) { return kSchemaBookLetters[static_cast<size_t>(book - 1)]; }

int digitsAt(std::string_view line, size_t at, size_t n) { return schemaNumberAt(line, at, n); }

int positionAt(std::string_view line, size_t at) { return digitsAt(line, at, 3); }

SchemaLine parseLine(std::string_view line, int number) {
  SchemaLine f;
  f.number = number;
  namespace item = schemaitem;
  f.type = textAt(line, item::type)[0];
  f.code = textAt(line, item::code);
  f.width = digitsAt(line, item::digits.pos - 1, item::digits.len);
  f.caption = textAt(line, item::caption);
  f.asked = textAt(line, item::asked) == "A";
  f.editing = textAt(line, item::editing)[0];
  f.zeroToClose = textAt(line, item::zeroToClose) == "D";
  f.first = positionAt(line, item::first.pos - 1);
  f.last = positionAt(line, item::last.pos - 1);
  f.deflt = trimRight(line.substr(item::kDefaultFrom - 1));
  f.yesNo = line.find("Y/N") != std::string_view::npos;
  return f;
}

}  // namespace

std::string loadFieldSchema(Main& m) {
  ChainContext& ctx = m.ctx;
  const int book = ctx.currentBook;
  const char letter = bookLetter(book);
  if (!ctx.fieldSchema.empty() && ctx.fieldSchema[0] == letter) return "";

  printAt(m.lib, " Wait Please ", 9 * 100 + 8, 33);
  refreshScreen(m.lib);
  ctx.fieldSchema.clear();
  const FieldSchema schema = readFieldSchema(m.lib);
  // Nothing is made from a file with a fault in it: the first one is named.
  if (!schema.sound()) return schema.problems.front();
  applyFieldSchema(ctx, schema);  // the rows and templates of this very file
  ctx.fieldSchema = schema.joinedLinesOf(book);
  return "";
}

std::optional<SchemaLine> editorField(Main& m, int page, int row) {
  const ChainContext& ctx = m.ctx;
  if (row < 9 || row > 21 || page < 0) return std::nullopt;
  // In a cash-sales section only the first nine rows of the first screen page
  // carry fields.
  if (cashSalesSection(ctx, ctx.currentBook, ctx.currentSection) && (page > 0 || row > 17))
    return std::nullopt;
  const long element = (13L * page + row) * 5 + ctx.currentBook - 46;
  if (element < 0 || element >= static_cast<long>(ctx.editorLayout.size())) return std::nullopt;
  const int number = ctx.editorLayout[static_cast<size_t>(element)];
  const size_t at = static_cast<size_t>(number - 1) * kLineLength;
  if (number < 1 || at + kLineLength > ctx.fieldSchema.size()) return std::nullopt;
  SchemaLine f = parseLine(std::string_view(ctx.fieldSchema).substr(at, kLineLength), number);
  const int length = 126 * acct::recordsFor(ctx.currentBook);
  if (f.first < 1 || f.last < f.first || f.last > length) return std::nullopt;
  return f;
}

}  // namespace keda::mainprog
