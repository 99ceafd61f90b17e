// Speed of the price-list import on the large Books: a price file of 2,000
// products, the first 1,000 the part numbers of products the Book has
// (updated: the account and its page line rewritten) and 1,000 new ones
// (each an account allocated through the map, its page line inserted in the
// sorted file and the record written), into a section of their own. The
// figure takes in the look over the Inventory Book's lines, the import with a
// look at the keyboard after every product, and the finish (the counters and
// every page directory read again); not the commit, since each run is rolled
// back to leave the Books as they were for the next.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/open_books.h"
#include "frame/base/text.h"
#include "frame/library/operation.h"
#include "frame/library/recordio.h"
#include "frame/records/pageline.h"
#include "frame/records/sections.h"
#include "programs/priceimport/import.h"
#include "programs/priceimport/pricefile.h"

namespace {

using Books = keda::bench::ReportBooks;

Books& books() {
  static Books b;
  return b;
}

// 1,000 part numbers of the Book's products, then 1,000 new ones.
std::vector<std::string> priceLines(Books& b) {
  std::vector<std::string> lines;
  for (long r = 1; r <= b.ctx.pageLineCount && lines.size() < 1000; ++r) {
    std::string line;
    if (keda::readPageLine(b.lib, r, line) != keda::StoreStatus::Okay) break;
    if (keda::smallAt(line, keda::pageline::book) != keda::kInventory ||
        keda::pageline::isEmptyLine(line))
      continue;
    lines.push_back(keda::trimBoth(keda::textAt(line, keda::pageline::number)) +
                    ",\"UPDATED, FROM THE LIST\",12.5,13,12.75,8.4,3,EACH");
  }
  for (int i = 0; lines.size() < 2000; ++i)
    lines.push_back("NEW" + std::to_string(i) + ",IMPORTED PRODUCT " + std::to_string(i) +
                    ",1.5,2,1.75,0.9,3,BOX");
  return lines;
}

void ImportPriceList(benchmark::State& state) {
  Books& b = books();
  const std::vector<keda::priceimport::PriceEntry> entries =
      keda::priceimport::readPriceFile(priceLines(b));
  // A section of their own, or the last one when every section is in use.
  bool needsLabel = false;
  std::string name = "IMPORTED";
  if (keda::priceimport::findSection(b.ctx, name, needsLabel) == 0)
    name = keda::sectionLabel(b.ctx, keda::kInventory, keda::kLastSection);
  int added = 0, updated = 0;
  for (auto _ : state) {
    keda::Operation op(b.lib);
    keda::priceimport::Import imp(b.ctx, b.lib);
    imp.name = imp.sectionName = name;
    imp.section = keda::priceimport::findSection(b.ctx, name, needsLabel);
    imp.labelPending = needsLabel;
    const bool ok =
        keda::priceimport::prepareImport(imp) &&
        keda::priceimport::importPrices(imp, entries) == keda::priceimport::ImportEnd::Finished &&
        keda::priceimport::finishImport(imp);
    state.PauseTiming();
    added = imp.added;
    updated = imp.updated;
    op.rollback();
    if (!ok) state.SkipWithError("the import did not finish");
    state.ResumeTiming();
  }
  state.counters["updated"] = updated;
  state.counters["added"] = added;
  state.SetItemsProcessed(state.iterations() * static_cast<long>(entries.size()));
}
BENCHMARK(ImportPriceList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
