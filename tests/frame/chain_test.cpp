// Chaining: the disk-swap wait, the error handler and the loader's take-over
// after a fatal error.
#include <gtest/gtest.h>

#include "frame/chain.h"
#include "frame/library/recordio.h"
#include "frame/text.h"
#include "tests/support/system.h"

namespace keda {
namespace {

TEST(Chain, ErrorMessageText) {
  EXPECT_EQ(errorMessage(6, 120),
            "Error Code 6 in Line Number 120 has occured ... Please Rebuild the Books");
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
  EXPECT_TRUE(prepareChain(sys.h.lib, "KEDATEST", false));
  EXPECT_EQ(keys.given, 3);
  EXPECT_EQ(trimRight(sys.h.row(1)), "Swap the Program Disks and Press any Key");
}

TEST(Chain, EscGivesUpTheDiskSwapOnlyWhereAllowed) {
  test::System sys;
  sys.h.setKeys("Esc");
  EXPECT_FALSE(prepareChain(sys.h.lib, "KEDANONE", true));
  sys.h.setKeys("Esc Esc");
  EXPECT_THROW(prepareChain(sys.h.lib, "KEDANONE", false), KeysExhausted);
}

TEST(Chain, FaultShowsTheMessageThriceAndTheLoaderRestartsTheMainProgram) {
  test::System sys;
  Library& lib = sys.h.lib;
  int runs = 0;
  lib.programs.add("KEDAMAIN", [&](ChainContext& ctx, Library& l) -> std::string {
    ++runs;
    if (runs == 1) {
      // A half-done operation: written but not committed when the fault comes.
      writeRecord(l, "ACCOUNT", 1, 3, std::string(126, 'A'));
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
  lib.programs.add("KEDATEST", [](ChainContext&, Library&) -> std::string {
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(sys.run("KEDATEST", ""), 1);
  EXPECT_NE(sys.h.row(1).find("Error Code 5"), std::string::npos);
  EXPECT_EQ(lib.store, nullptr);  // everything closed
}

}  // namespace
}  // namespace keda
