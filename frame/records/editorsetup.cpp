// The editor layout and the account templates from the field schema.
#include "frame/records/editorsetup.h"

#include <cstdlib>

#include "frame/base/context.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/records/blankaccount.h"
#include "frame/records/field.h"
#include "frame/records/schemafile.h"

namespace keda {

namespace {

// The width of a field code ("A00030" -> 30).
int codeNumber(std::string_view line) { return schemaNumberAt(line, 3, 5); }

int positionAt(std::string_view line, size_t at) { return schemaNumberAt(line, at, 3); }

bool isYesNo(std::string_view line) { return line.find("Y/N") != std::string_view::npos; }

}  // namespace

// Each screen row takes five neighbouring elements, one for each Book, so the Books' lines
// interleave in one flat list. The list grows only as far as the highest element that is filled,
// and a row that one Book uses and another doesn't holds 0 for the other.
std::vector<int> editorLayoutFor(const std::vector<int>& linesPerBook) {
  std::vector<int> layout;
  for (size_t b0 = 0; b0 < linesPerBook.size(); ++b0) {
    int b = static_cast<int>(b0) + 1;
    for (int n = 1; n <= linesPerBook[b0]; ++n) {
      int page = (n - 1) / kEditorRows;
      int row = kEditorFirstRow + (n - 1) % kEditorRows;
      size_t element = static_cast<size_t>((kEditorRows * page + row) * 5 + b - 46);
      if (layout.size() <= element) layout.resize(element + 1, 0);
      layout[element] = n;
    }
  }
  return layout;
}

std::string accountTemplate(int book, const std::vector<std::string>& lines,
                            std::string_view country) {
  std::string rec = blankAccount(book, country);
  for (const std::string& line : lines) {
    const int first = positionAt(line, 34), last = positionAt(line, 37);
    // Both positions are 1-based and inclusive. A line whose range is empty or reverse, or runs
    // past the blank account, is passed over, so setText never lengthens the template.
    if (first < 1 || last < first || static_cast<size_t>(last) > rec.size()) continue;
    const Field field{first, last - first + 1};
    const std::string deflt = trimRight(line.substr(43));
    // A default that copies part of the account is copied when the field is
    // edited; until then the field stays empty.
    if (!deflt.empty() && deflt[0] == '#') continue;
    switch (line[2]) {
      case 'A':
        // Only a lone Y, in either case, switches the flag on; an empty default stores the off
        // character, not a blank.
        if (isYesNo(line))
          setFlag(rec, field, upperCase(deflt) == "Y");
        else
          setText(rec, field, deflt);
        break;
      case 'D': setText(rec, field, kNoDate); break;
      case 'I': {
        // An empty default converts to 0, here and for the amounts below.
        const int n = std::atoi(deflt.c_str());
        // The number in the code picks the encoding here, 228 still going through encodeSmall and
        // 229 through encodeInt2; the field's length comes from the two positions.
        setText(rec, field, codeNumber(line) < 229 ? encodeSmall(n) : encodeInt2(n));
        break;
      }
      case 'R': setAmount(rec, field, std::strtod(deflt.c_str(), nullptr)); break;
      case '&': setText(rec, field, packText40(deflt)); break;
      default: break;
    }
  }
  return rec;
}

void applyFieldSchema(ChainContext& ctx, const FieldSchema& schema) {
  std::vector<int> counts;
  for (int b = 1; b <= 5; ++b) {
    const std::vector<std::string>& lines = schema.linesOf(b);
    counts.push_back(static_cast<int>(lines.size()));
    // The country goes into every template, so ctx.country must be set before this runs.
    ctx.accountTemplates[static_cast<size_t>(b - 1)] = accountTemplate(b, lines, ctx.country);
  }
  ctx.editorLayout = editorLayoutFor(counts);
}

void loadEditorSetup(Library& lib) { applyFieldSchema(lib.ctx, readFieldSchema(lib)); }

}  // namespace keda
