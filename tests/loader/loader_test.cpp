// The loader: the password, the context it fills, the working date, the start
// of the main program, and the end of the run.
#include <gtest/gtest.h>

#include "books/demo.h"
#include "books/settings.h"
#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/chain.h"
#include "frame/library/keyboard.h"
#include "frame/library/passwordhash.h"
#include "frame/library/recordio.h"
#include "frame/records/system.h"
#include "programs/loader/loader.h"
#include "tests/support/harness.h"
#include "tests/support/system.h"

namespace keda {
namespace {

struct Login {
  const char* keys;
  int supervisorMode;
};

TEST(Loader, PasswordSetsTheAccessLevel) {
  for (Login c : {Login{"\"opr\" Enter", kFalse}, Login{"\"SUP\" Enter", kTrue},
                  Login{"\"XXX\" Enter \"sup\" Enter", kTrue}}) {
    test::System sys;
    sys.h.ctx.supervisorMode = c.supervisorMode == kTrue ? kFalse : kTrue;
    // Without the main program on the disk the run waits at the disk-swap
    // prompt until the keys run out.
    sys.h.lib.programs.remove("KEDAMAIN");
    EXPECT_EQ(sys.run("KEDALOAD", c.keys), -1) << c.keys;
    EXPECT_EQ(sys.h.ctx.supervisorMode, c.supervisorMode) << c.keys;
    EXPECT_EQ(trimRight(sys.h.row(1)), "Swap the Program Disks and Press any Key") << c.keys;
  }
}

TEST(Loader, ThreeWrongPasswordsEndTheProgram) {
  test::System sys;
  test::RecordingDisplay display;
  sys.h.lib.display = &display;
  EXPECT_EQ(sys.run("KEDALOAD", "\"AAA\" Enter \"BBB\" Enter \"CCC\" Enter"), 1);
  EXPECT_EQ(sys.h.lib.beeps >= 3, true);
  // The last wrong answer says on the screen that the system ends, and the
  // reason is left for the session to repeat after the screen is gone.
  EXPECT_TRUE(display.showed("Incorrect Password - three wrong passwords: the system ends"));
  EXPECT_EQ(sys.h.lib.exitReason, "the password was wrong three times: the system was not entered");
}

TEST(Loader, FillsTheContextAndWritesTheWorkingDate) {
  test::System sys;
  sys.h.clock = VirtualClock({2027, 1, 4}, {8, 0, 0, 0});
  sys.h.lib.programs.remove("KEDAMAIN");
  sys.run("KEDALOAD", "\"OPR\" Enter");
  ChainContext& ctx = sys.h.ctx;
  EXPECT_EQ(ctx.keyCodes[1], key::F1);
  EXPECT_EQ(ctx.keyCodes[17], key::Up);
  EXPECT_EQ(ctx.keyCodes[24], key::Left);
  EXPECT_EQ(ctx.bookNames[4], "INVENTORY");
  EXPECT_EQ(ctx.separatorLine.size(), 80u);
  EXPECT_EQ(ctx.bookRecords[5].substr(1, 8), "NOT USED");
  EXPECT_EQ(textAt(ctx.systemRecord, sys::workingDate), DateCode(27, 1, 4));
  // Written before the key wait at the disk-swap prompt, so it survived the end.
  auto store = std::move(sys.h.lib.store);
  store.reset();
  auto again = Store::open(sys.dir.str(), false);
  EXPECT_EQ(textAt(again->read("SYSTEM", 0).data, sys::workingDate), DateCode(27, 1, 4));
}

// The working date the Books cannot take ends the run with the reason, on
// Books left half-updated too (where the first key wait, at the warning,
// would otherwise meet the failed write as a bare error number).
TEST(Loader, SaysWhenTheWorkingDateCannotBeWritten) {
  struct Case {
    const char* name;
    StoreFault fault;
    bool updateLeft;
    const char* reason;
  } const cases[] = {
      {"the SYSTEM write",
       {"SYSTEM", 'W', 0},
       false,
       "The SYSTEM record cannot be written: please rebuild the Books"},
      {"its commit",
       {"", 'C', -1},
       false,
       "The working date could not be stored: the Books could not be written"},
      {"its commit, an update left unfinished",
       {"", 'C', -1},
       true,
       "The working date could not be stored: the Books could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::System sys;
    test::RecordingDisplay display;
    sys.h.lib.display = &display;
    setFlag(sys.h.ctx.systemRecord, sys::updateInProgress, c.updateLeft);
    sys.h.lib.store->injectFault(c.fault);
    EXPECT_EQ(sys.run("KEDALOAD", "\"OPR\" Enter"), 1);
    EXPECT_TRUE(display.showed(c.reason));
    EXPECT_FALSE(display.showed("Error Code"));
    EXPECT_EQ(sys.h.lib.exitReason, c.reason);
  }
}

// Books whose last update did not finish say so at the start, and how to set
// them right.
TEST(Loader, WarnsOfAnUnfinishedUpdate) {
  test::System sys;
  setFlag(sys.h.ctx.systemRecord, sys::updateInProgress, true);
  sys.run("KEDALOAD", "\"OPR\" Enter snap");
  // The warning waits for a key; the script ran out there. The temporary
  // folder's name is too long for the line.
  EXPECT_EQ(trimRight(sys.h.row(1)),
            "An update was left unfinished: run the rebuild (keda rebuild DIR)");
  EXPECT_EQ(trimBoth(sys.h.row(2)), "Press any key to continue");
}

// The password screen of the Books in `dir`, as the loader shows it before
// the first key.
std::string passwordScreen(const std::string& dir) {
  test::Headless h(dir);
  h.openStore(false);
  applySettings(readSettings(dir), h.ctx);
  h.lib.programs.add("KEDALOAD", KEDALOAD);
  EXPECT_THROW(runPrograms(h.lib, "KEDALOAD"), KeysExhausted);
  EXPECT_NE(h.row(2).find("Please enter your Password"), std::string::npos);
  return h.lib.screen.picture();
}

// The demo company says its passwords on the password screen, since they are
// known to all; Books of the same passwords that are not the demo's say
// nothing, nor does the demo once its passwords have been changed.
TEST(Loader, TheDemoCompanyAloneSaysItsPasswords) {
  const std::string said = "The demo company: Operator's password OPR, Supervisor's password SUP";
  test::TempDir demo;
  createDemo(demo.str(), {2026, 6, 15});
  const std::string screen = passwordScreen(demo.str());
  EXPECT_NE(screen.find(said), std::string::npos) << screen;

  test::TempDir other;
  test::makeBooks(other.str());  // the passwords OPR and SUP too
  EXPECT_EQ(passwordScreen(other.str()).find("password"), std::string::npos);

  {
    auto store = Store::open(demo.str(), false);
    std::string system = store->read("SYSTEM", 0).data;
    setText(system, sys::operatorHash, hashPassword("ABC"));
    ASSERT_EQ(store->write("SYSTEM", 0, system), StoreStatus::Okay);
    ASSERT_EQ(store->commit(), StoreStatus::Okay);
  }
  const std::string changed = passwordScreen(demo.str());
  EXPECT_EQ(changed.find("password"), std::string::npos) << changed;
  EXPECT_NE(changed.find("DEMO TRADING LTD"), std::string::npos) << changed;
}

// A SYSTEM number beyond what its field may hold keeps the Books from being
// loaded: the first is named, and how many more there are.
TEST(Loader, RefusesBooksWithADamagedNumber) {
  test::System sys;
  std::string rec = sys.h.lib.store->read("SYSTEM", 0).data;
  setText(rec, sys::transactionCapacity, "\xff\xff");
  setSmall(rec, sys::lowestFreeTmap, 208);
  ASSERT_EQ(sys.h.lib.store->write("SYSTEM", 0, rec), StoreStatus::Okay);
  try {
    loadBooks(sys.h.lib);
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The Books are damaged: SYSTEM's transaction capacity is 52440, beyond the limit of "
              "52439 (and 1 more damaged number). keda check lists what is wrong");
  }
}

TEST(Loader, EndsTheRunWhenTheMainProgramLeaves) {
  test::System sys;
  int mainRuns = 0;
  sys.h.lib.programs.add("KEDAMAIN", [&](ChainContext& ctx, Library&) {
    ++mainRuns;
    ctx.actionCode = 0;
    return std::string("KEDALOAD");
  });
  EXPECT_EQ(sys.run("KEDALOAD", "\"OPR\" Enter"), 0);
  EXPECT_EQ(mainRuns, 1);
}

}  // namespace
}  // namespace keda
