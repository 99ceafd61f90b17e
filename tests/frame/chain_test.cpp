// Chaining: the disk-swap wait, the error handler and the loader's take-over
// after a fatal error.
#include <gtest/gtest.h>

#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/files.h"
#include "frame/library/recordio.h"
#include "frame/records/system.h"
#include "programs/loader/loader.h"
#include "tests/support/system.h"

namespace keda {
namespace {

TEST(Chain, ErrorMessageText) {
  EXPECT_EQ(errorMessage(6, 120),
            "Error Code 6 in Line Number 120 has occured ... Please Rebuild the Books");
  // A fault that has no line in a program names none.
  EXPECT_EQ(errorMessage(53, 0), "Error Code 53 has occured ... Please Rebuild the Books");
}

// A key source that makes a program appear after a number of keys, as a user
// swapping disks would.
struct SwapKeys : KeySource {
  Library* lib = nullptr;
  int keysUntilPresent = 0;
  int given = 0;
  int code = 'x';
  int next(bool) override {
    if (++given == keysUntilPresent) lib->programs.add("KEDATEST", {});
    if (given > 10) throw KeysExhausted{};
    return code;
  }
};

TEST(Chain, DiskSwapWaitsUntilTheProgramExists) {
  test::System sys;
  SwapKeys keys;
  keys.lib = &sys.h.lib;
  keys.keysUntilPresent = 3;
  sys.h.lib.keys = &keys;
  EXPECT_EQ(prepareChain(sys.h.lib, "KEDATEST", false), ChainStart::Ready);
  EXPECT_EQ(keys.given, 3);
  EXPECT_EQ(trimRight(sys.h.row(1)), "Swap the Program Disks and Press any Key");
}

TEST(Chain, EscGivesUpTheDiskSwapOnlyWhereAllowed) {
  test::System sys;
  sys.h.setKeys("Esc");
  EXPECT_EQ(prepareChain(sys.h.lib, "KEDANONE", true), ChainStart::GaveUp);
  sys.h.setKeys("Esc Esc");
  EXPECT_THROW((void)prepareChain(sys.h.lib, "KEDANONE", false), KeysExhausted);
}

TEST(Chain, FaultShowsTheMessageThriceAndTheLoaderRestartsTheMainProgram) {
  test::System sys;
  Library& lib = sys.h.lib;
  int runs = 0;
  lib.programs.add("KEDAMAIN", [&](ChainContext& ctx, Library& l) -> std::string {
    ++runs;
    if (runs == 1) {
      // A half-done operation: written but not committed when the fault comes.
      EXPECT_EQ(writeRecord(l, "ACCOUNT", 1, 3, std::string(126, 'A')), StoreStatus::Okay);
      ctx.currentBook = 2;
      throw ProgramFault(9, "subscript out of range");
    }
    EXPECT_EQ(ctx.currentBook, 2);  // the context came through unchanged
    return "KEDALOAD";              // leave the system
  });
  test::RecordingDisplay display;
  lib.display = &display;
  int beepsBefore = lib.beeps;
  EXPECT_EQ(sys.run("KEDALOAD", "\"OPR\" Enter"), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(lib.beeps - beepsBefore, 3);
  EXPECT_TRUE(display.showed("Error Code 9 in Line Number"));
  EXPECT_EQ(lib.store->read("ACCOUNT", 1).status, StoreStatus::BeyondEnd);
}

TEST(Chain, WithoutTheLoaderTheErrorHandlerEndsTheProgram) {
  test::System sys;
  Library& lib = sys.h.lib;
  lib.programs.remove("KEDALOAD");
  lib.programs.add("KEDATEST", [](ChainContext&, Library& l) -> std::string {
    int status = 1;
    createFile(l, "DUMP.TXT", 3, 1, status);
    EXPECT_EQ(status, 0);
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(sys.run("KEDATEST", ""), 1);
  EXPECT_NE(sys.h.row(1).find("Error Code 5"), std::string::npos);
  EXPECT_EQ(lib.store, nullptr);  // everything closed
  EXPECT_TRUE(lib.files.open.empty());
}

// The loader takes over from a running system only: a fault in the loader
// itself, at the start (before the password) or while it reloads after a fault,
// ends the run instead of starting the main program unasked or looping.
TEST(Chain, AFaultInTheLoaderEndsTheRun) {
  struct Case {
    const char* what;
    LoaderPhase phase;  // where the run starts
    const char* first;
    int loaderFaults;  // the loader's first starts that fault
  };
  for (Case c : {Case{"at the password", LoaderPhase::Start, "KEDALOAD", 1},
                 Case{"while reloading", LoaderPhase::Running, "KEDAMAIN", 5}}) {
    test::System sys;
    Library& lib = sys.h.lib;
    lib.loaderPhase = c.phase;
    int loaderRuns = 0, mainRuns = 0;
    lib.programs.add("KEDALOAD", [&](ChainContext& ctx, Library& l) -> std::string {
      if (++loaderRuns <= c.loaderFaults) throw ProgramFault(9, "loader fault");
      return KEDALOAD(ctx, l);
    });
    lib.programs.add("KEDAMAIN", [&](ChainContext&, Library&) -> std::string {
      if (++mainRuns == 1 && c.phase == LoaderPhase::Running)
        throw ProgramFault(5, "main program fault");
      return "";
    });
    EXPECT_EQ(sys.run(c.first, ""), 1) << c.what;
    EXPECT_EQ(loaderRuns, 1) << c.what;
    EXPECT_EQ(mainRuns, c.phase == LoaderPhase::Running ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace keda

namespace keda {
namespace {

// A commit that fails before a key wait loses the operation's writes: the user
// is told through the error handler, and the loader takes over.
TEST(Chain, ACommitThatFailsAtAKeyWaitIsAFault) {
  test::System sys;
  Library& lib = sys.h.lib;
  lib.loaderPhase = LoaderPhase::Running;
  test::RecordingDisplay display;
  lib.display = &display;
  int runs = 0;
  lib.programs.add("KEDAMAIN", [&](ChainContext&, Library& l) -> std::string {
    if (++runs == 1) {
      EXPECT_EQ(writeRecord(l, "ACCOUNT", 1, 3, std::string(126, 'A')), StoreStatus::Okay);
      l.store->injectFault({"", 'C', -1, 1});  // this one commit fails
      readKey(l, -1);
    }
    return "KEDALOAD";
  });
  EXPECT_EQ(sys.run("KEDAMAIN", "Enter"), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(display.showed("Error Code 57"));
  EXPECT_EQ(lib.store->read("ACCOUNT", 1).status, StoreStatus::BeyondEnd);
}

// The sections are closed when a program chains: a closing that fails is
// reported, marked in the SYSTEM record as stored, and the Books are reloaded,
// since what the program kept in memory is no longer what is on disk. The same
// holds for what a program leaves uncommitted when it returns.
TEST(Chain, AFailedCommitAtTheChainIsReportedMarkedAndReloaded) {
  for (bool byChainTo : {true, false}) {
    test::System sys;
    Library& lib = sys.h.lib;
    lib.loaderPhase = LoaderPhase::Running;
    test::RecordingDisplay display;
    lib.display = &display;
    std::string order;
    lib.programs.add("KEDATEST", [&](ChainContext& ctx, Library& l) -> std::string {
      order += "T";
      EXPECT_EQ(writeRecord(l, "ACCOUNT", 1, 3, std::string(126, 'A')), StoreStatus::Okay);
      setFlag(ctx.systemRecord, sys::pageStructureChanged, true);  // in memory only
      // Closing SYSTEM (the first section closed) fails, or every commit
      // does; in the first case the failure mark is stored by a later commit.
      l.store->injectFault({byChainTo ? "SYSTEM" : "", 'C', -1});
      if (byChainTo) return chainTo(l, "KEDANEXT");
      return "KEDANEXT";
    });
    lib.programs.add("KEDANEXT", [&](ChainContext&, Library&) -> std::string {
      order += "N";
      return "";
    });
    lib.programs.add("KEDALOAD", [&](ChainContext& ctx, Library& l) -> std::string {
      order += "L";
      l.store->clearFaults();
      EXPECT_TRUE(flagAt(ctx.systemRecord, sys::storeFailed));
      return "";
    });
    const int status = sys.run("KEDATEST", "");
    EXPECT_EQ(status, 0) << byChainTo;
    EXPECT_EQ(order, "TL") << byChainTo;
    EXPECT_TRUE(display.showed("The Books could not be written: the last change was not stored"))
        << byChainTo;
    EXPECT_EQ(lib.store->read("ACCOUNT", 1).status, StoreStatus::BeyondEnd) << byChainTo;
    if (byChainTo) {
      const ReadResult stored = lib.store->read("SYSTEM", 0);
      ASSERT_EQ(stored.status, StoreStatus::Okay);
      EXPECT_TRUE(flagAt(stored.data, sys::storeFailed));
      EXPECT_FALSE(flagAt(stored.data, sys::pageStructureChanged));
    }
  }
}

}  // namespace
}  // namespace keda
