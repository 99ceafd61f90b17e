// An account's chain for its statement: read whole before anything of the
// statement is printed, and rebuilt when it is broken.
#include <string>
#include <vector>

#include "frame/base/context.h"
#include "frame/library/library.h"
#include "frame/records/chainrepair.h"
#include "frame/records/transactions.h"
#include "programs/statements/statements.h"

namespace keda::statements {

ChainRead readChain(Run& run, const std::string& account, double recno,
                    std::vector<Transaction>& chain) {
  chain.clear();
  const ChainWalk walk = walkChain(run.lib, account, recno, [&](long t, const std::string& rec) {
    chain.push_back({t, rec});
    return true;
  });
  return walk == ChainWalk::Complete ? ChainRead::Sound : ChainRead::Broken;
}

Repair repairChain(Run& run, std::string& account, double recno) {
  ChainRepairOptions options;
  options.index = &run.index;
  switch (repairAccountChain(run.lib, account, recno, options)) {
    case ChainRepair::Done: return Repair::Done;
    case ChainRepair::Stopped: return Repair::Stopped;
    case ChainRepair::Failed: break;
  }
  return Repair::Failed;
}

}  // namespace keda::statements
