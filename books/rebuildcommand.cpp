// keda rebuild DIR: the Books opened without the loader's checks, the rebuild
// run as one operation, a line for each kind of mend, then the check.
#include "books/rebuildcommand.h"

#include <exception>
#include <ostream>

#include "books/check.h"
#include "books/settings.h"
#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/library/store.h"
#include "frame/records/pagedir.h"
#include "frame/records/system.h"
#include "programs/loader/loader.h"
#include "programs/rebuild/rebuild.h"

namespace keda {

namespace {

const char* const kBookNames[] = {"", "Purchases", "Sales", "Ledger", "Inventory", "Job Cards"};

// The records the rebuild works from and cannot make again: SYSTEM and the
// five Book records. Answers what is missing, empty when all are there.
std::string missingRecords(Library& lib) {
  ChainContext& ctx = lib.ctx;
  std::string missing;
  auto note = [&](const std::string& what) { missing += (missing.empty() ? "" : ", ") + what; };
  ReadResult s = lib.store->read("SYSTEM", 0);
  if (s.status != StoreStatus::Okay || s.data.size() < 250)
    note("the SYSTEM record");
  else
    ctx.systemRecord = s.data;
  for (int b = 1; b <= 5; ++b) {
    ReadResult r = lib.store->read("LEDGER", b);
    if (r.status != StoreStatus::Okay || r.data.size() < 64)
      note(std::string("the ") + kBookNames[b] + " Book record (LEDGER " + std::to_string(b) + ")");
    else
      ctx.bookRecords[static_cast<size_t>(b)] = r.data;
  }
  lib.store->rollback();
  return missing;
}

void sayCount(std::ostream& out, long n, const char* what) {
  if (n > 0) out << what << ": " << n << "\n";
}

}  // namespace

int rebuildBooksIn(const std::string& dir, std::ostream& out, std::ostream& err) {
  ChainContext ctx;
  Library lib(ctx);
  lib.dataDir = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  try {
    lib.store = Store::open(lib.dataDir, Store::Mode::Existing);
    setLoaderMembers(ctx);
    applySettings(readSettings(lib.dataDir), ctx);  // the Job Cards setting among them
  } catch (const std::exception& e) {
    err << "keda: " << e.what() << "\n";
    return 2;
  }
  const std::string missing = missingRecords(lib);
  if (!missing.empty()) {
    out << "The rebuild cannot make " << missing
        << " again: restore BOOKS.DB from a backup. Nothing was changed.\n";
    return 1;
  }
  // The page directory as the loader reads it, where it can, so that only
  // the entries the rebuild changes count as mended.
  ctx.pageLineCount = static_cast<int>(lib.store->lastRecord(kPageSection));
  ctx.pageLineCountD = ctx.pageLineCount;
  if (!rebuildPageDirectory(lib)) ctx.pageDirectory = ChainContext().pageDirectory;
  lib.store->rollback();
  RebuildSummary summary;
  {
    Operation op(lib);
    if (!rebuildBooks(lib, summary) || !op.commit()) {
      lib.store->rollback();
      out << "The Books could not be rebuilt: a record could not be read or written. Nothing "
             "was changed.\n";
      return 1;
    }
  }
  sayCount(out, summary.extents, "highest record numbers of a section set back");
  sayCount(out, summary.pageLines, "page lines put back in order");
  sayCount(out, summary.pageEntries, "page-directory entries set right");
  sayCount(out, summary.mapEntries, "account and transaction map entries mended");
  sayCount(out, summary.positionCodes, "accounts given the place of their page line");
  sayCount(out, summary.chains, "transaction chains rebuilt");
  sayCount(out, summary.counters, "counts set right");
  if (summary.updateCleared) out << "the unfinished update cleared\n";
  sayCount(out, summary.unbalanced, "accounts whose transactions do not add up to their balance");
  if (summary.mended() == 0)
    out << (summary.unbalanced == 0 ? "The Books were sound: nothing was changed.\n"
                                    : "Nothing was changed.\n");
  return checkBooks(lib, out);
}

}  // namespace keda
