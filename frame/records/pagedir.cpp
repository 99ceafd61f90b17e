// Rebuilding the page directory from the page-line file.
#include "frame/records/pagedir.h"

#include "frame/encodings.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"

namespace keda {

bool rebuildPageDirectory(Library& lib) {
  ChainContext& ctx = lib.ctx;
  for (auto& d : ctx.pageDirectory) d.clear();
  const std::string blankPage = encodeInt2(0);
  bool ok = true;
  for (long r = 1; r <= ctx.pageLineCount; ++r) {
    std::string line;
    int status = 0;
    readPageLine(lib, r, line, status);
    if (status != 0) {
      ok = false;
      break;
    }
    if (line.size() < 4 || line.find('\x1a') != std::string::npos) break;
    int b = decodeSmall(line.substr(0, 1));
    int s = decodeSmall(line.substr(1, 1));
    int p = decodeSmall(line.substr(2, 1));
    if (b < 1 || b > 5 || s < 1 || s > 17) continue;
    std::string& dir = ctx.pageDirectory[static_cast<size_t>(6 * s + b)];
    size_t at = 2 * static_cast<size_t>(p);
    while (dir.size() < at + 2) dir += blankPage;
    if (dir.compare(at, 2, blankPage) == 0) dir.replace(at, 2, encodeInt2(static_cast<int>(r)));
  }
  return ok;
}

}  // namespace keda
