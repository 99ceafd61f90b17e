// Speed of the Book pages in the main program, run headless with the key-script
// backend on new Books in a scratch folder:
//  - a long walk through the Sales Book (408 accounts, 8 on each of three pages
//    of all 17 sections): lines, columns, pages and sections, every key handled
//    and its page drawn; the figure is the time per key;
//  - a search through 5,049 page lines for a text that no line holds, so that
//    every line of the Book is read and compared.
// The script backend always has the next key waiting, as a fast typist would:
// the page-turn animation then gives way at once, as it does for a user.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/programs.h"
#include "books/newbooks.h"
#include "books/settings.h"
#include "frame/base/text.h"
#include "frame/library/library.h"
#include "frame/library/recordio.h"
#include "frame/library/script.h"
#include "frame/records/account.h"
#include "frame/records/analysis.h"
#include "frame/records/pagedir.h"
#include "frame/records/pageline.h"
#include "frame/records/pagelines.h"
#include "programs/loader/loader.h"
#include "programs/main/main.h"

namespace {

std::string numbered(const char* text, long n) {
  std::string s = text;
  s += std::to_string(n);
  return s;
}

// New Books with `perPage` accounts on each of `pages` pages of every Sales
// section, the store open and the records loaded as the loader leaves them.
struct Books {
  std::string dir;
  keda::ChainContext ctx;
  keda::Library lib{ctx};
  keda::VirtualClock clock{{2026, 6, 15}, {10, 0, 0, 0}};

  Books(int pages, int perPage) {
    std::string pattern = (std::filesystem::temp_directory_path() / "keda-pages-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder");
    dir = pattern + "/";
    keda::NewBooksOptions o;
    o.title = "BENCH";
    o.operatorPassword = "OPR";
    o.supervisorPassword = "SUP";
    o.today = {2026, 6, 15};
    keda::createBooks(dir, o);
    lib.dataDir = dir;
    ctx.dataPath = dir;
    lib.clock = &clock;
    lib.store = keda::Store::open(dir, false);
    keda::applySettings(keda::readSettings(dir), ctx);
    keda::registerAllPrograms(lib.programs);
    keda::startSystem(lib);
    fill(pages, perPage);
  }
  ~Books() {
    lib.store.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // The lines go straight into the file in key order, each naming an account
  // record of its own.
  void fill(int pages, int perPage) {
    long recno = 0;
    for (int s = 1; s <= 17; ++s) {
      const auto e = static_cast<size_t>(keda::analysis::sectionLabelElement(keda::kSales, s));
      if (ctx.analysisTable.size() <= e) ctx.analysisTable.resize(e + 1);
      keda::setText(ctx.analysisTable[e], keda::analysis::label, numbered("SECTION ", s));
      for (int p = 0; p < pages; ++p)
        for (int i = 0; i < perPage; ++i) {
          ++recno;
          const int line = i;  // the left column first, then the right
          const std::string number = numbered("C", recno);
          const std::string title = numbered("CUSTOMER ", recno);
          std::string account(static_cast<size_t>(keda::acct::kTraderLength), ' ');
          keda::setSmall(account, keda::acct::book, keda::kSales);
          keda::setText(account, keda::acct::number, number);
          keda::setText(account, keda::acct::title, title);
          keda::setUInt2(account, keda::acct::positionCode, keda::acct::positionCodeOf(s, p, line));
          if (keda::writeRecord(lib, "ACCOUNT", 2 * recno - 1, 3, account) !=
                  keda::StoreStatus::Okay ||
              keda::writePageLine(lib, recno,
                                  keda::makePageLine(lib, keda::kSales, s, p, line, number, title,
                                                     2 * recno - 1)) != keda::StoreStatus::Okay)
            throw std::runtime_error("page line not written");
        }
    }
    ctx.pageLineCount = static_cast<int>(recno);
    ctx.pageLineCountD = ctx.pageLineCount;
    if (!keda::rebuildPageDirectory(lib) || lib.store->commit() != keda::StoreStatus::Okay)
      throw std::runtime_error("directory");
  }

  // Runs the main program in the Sales Book from section 1 until the keys run out.
  void run(const std::string& script) {
    keda::ScriptKeys keys(script);
    lib.keys = &keys;
    lib.pushedKeys.clear();
    ctx.currentBook = keda::kSales;
    ctx.currentSection = 1;
    ctx.currentPage = 0;
    ctx.currentLine = 0;
    try {
      keda::KEDAMAIN(ctx, lib);
    } catch (const keda::KeysExhausted&) {
    }
    lib.keys = nullptr;
  }
};

// Through every section and back: in each, over the lines, across the columns
// and onto the next pages and back.
std::string walkScript(int& keyCount) {
  std::string script;
  keyCount = 0;
  auto add = [&](const char* keys, int n) {
    script += keys;
    script += ' ';
    keyCount += n;
  };
  for (int s = 1; s < 17; ++s) {
    add("Down Down Down Right Right Right Left Left Left Up Up Up", 12);
    add("PgDn", 1);
  }
  for (int s = 17; s > 1; --s) {
    add("Right Down Right Left Up Left", 6);
    add("PgUp", 1);
  }
  return script;
}

void BM_WalkThroughPagesAndSections(benchmark::State& state) {
  Books books(3, 8);
  int keys = 0;
  const std::string script = walkScript(keys);
  for (auto _ : state) books.run(script);
  if (books.ctx.currentSection != 1 || books.ctx.currentPage != 0)
    state.SkipWithError("the walk did not come back to the first section");
  state.SetItemsProcessed(state.iterations() * keys);
  state.counters["keys"] = keys;
  state.counters["per_key"] = benchmark::Counter(
      keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SearchThroughTheBook(benchmark::State& state) {
  Books books(9, 33);  // 17 x 9 x 33 = 5,049 lines
  state.counters["lines"] = books.ctx.pageLineCount;
  for (auto _ : state) books.run("F7 \"NOWHERE\" Enter");
  if (keda::trimRight(books.lib.screen.rowText(1)) != "NOWHERE was not found")
    state.SkipWithError("the search did not run");
}

}  // namespace

BENCHMARK(BM_WalkThroughPagesAndSections)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SearchThroughTheBook)->Unit(benchmark::kMillisecond)->UseRealTime();
