// The keda command as a user runs it: init, a headless run from a key script,
// and the refusals that must leave everything untouched.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/base/encodings.h"
#include "frame/base/text.h"
#include "frame/library/passwordhash.h"
#include "frame/library/store.h"
#include "frame/records/system.h"
#include "tests/support/harness.h"
#include "tests/support/tmux.h"

namespace keda {
namespace {

using Result = test::CommandResult;
Result sh(const std::string& command) { return test::runCommand(command); }

std::string keda() { return KEDA_BINARY; }

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string initBooks(const test::TempDir& dir) {
  std::string books = dir.str() + "B";
  Result r = sh("printf 'OPR\\nSUP\\n' | " + keda() + " init " + books +
                " --title 'CLI TEST' --passwords-from-stdin --today 02012027");
  EXPECT_EQ(r.status, 0) << r.out;
  return books;
}

TEST(Cli, InitThenLogin) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(dir.path() / "keys", "\"opr\" snap Enter # the password\n");
  Result r = sh(keda() + " --data " + books + " --today 02012027 --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 0) << r.out;
  // The snap shows the title given and the hidden password field.
  EXPECT_NE(r.out.find("CLI TEST"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Please enter your Password  ***"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("opr"), std::string::npos) << "the password must not be shown";
  EXPECT_NE(r.out.find("----"), std::string::npos);
}

// New Books and the demo are dated by --today, else KEDA_TODAY, else the
// clock; a bad date is refused under the name it came by and makes nothing.
TEST(Cli, NewBooksTakeTheWorkingDateGiven) {
  struct Case {
    std::string env, command;
    int status;
    std::string date;  // the working date stored (day, month, two-digit year); empty: refused
    std::string message;
  } const cases[] = {
      {"", "init B --title T --passwords-from-stdin --today 15062026", 0, "150626", ""},
      {"KEDA_TODAY=29022028", "init B --title T --passwords-from-stdin", 0, "290228", ""},
      {"KEDA_TODAY=29022028", "init B --title T --passwords-from-stdin --today 01012027", 0,
       "010127", ""},
      {"", "demo B --today 31012027", 0, "310127", ""},
      {"KEDA_TODAY=01032028", "demo B", 0, "010328", ""},
      {"", "init B --title T --passwords-from-stdin --today 30022027", 2, "",
       "--today takes a date as DDMMYYYY, not '30022027'"},
      {"KEDA_TODAY=2027-01-05", "demo B", 2, "",
       "KEDA_TODAY (in the environment) takes a date as DDMMYYYY, not '2027-01-05'"},
      {"", "demo B --today", 2, "", "--today needs a date as DDMMYYYY"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    Result r = sh("cd " + dir.str() + " && printf 'OPR\\nSUP\\n' | " + c.env + " " + keda() + " " +
                  c.command);
    EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.out;
    if (c.date.empty()) {
      EXPECT_NE(r.out.find("keda: " + c.message), std::string::npos) << c.command << "\n" << r.out;
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "B")) << c.command;
      continue;
    }
    auto store = Store::open(dir.str() + "B/", false);
    const auto d = [&](size_t at) { return std::stoi(c.date.substr(at, 2)); };
    EXPECT_EQ(textAt(store->read("SYSTEM", 0).data, sys::workingDate), DateCode(d(4), d(2), d(0)))
        << c.command;
  }
}

TEST(Cli, InitRefusesBooksThatExist) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  Result r = sh("printf 'ABC\\nDEF\\n' | " + keda() + " init " + books + " --title X");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("already holds Books"), std::string::npos) << r.out;
}

// Without a terminal init asks nothing: the title comes from --title, the two
// lines on standard input are the passwords, and a refusal makes nothing.
TEST(Cli, InitRefusalsSayWhyAndMakeNothing) {
  test::TempDir dir;
  std::string books = dir.str() + "B";
  struct Case {
    std::string input;
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"OPR\nSUP\n", "", 2, "init needs --title TEXT when it does not ask"},
      {"TITLE\nOPR\nSUP\n", "--passwords-from-stdin", 2, "init needs --title TEXT"},
      {"OPR\nSUP\n", "--title " + std::string(31, 'T'), 2,
       "--title: A title has at most 30 characters; this one has 31"},
      {"OPR\nSUP\n", "--title '   '", 2, "--title: The Books need a title"},
      {"OPR\nopr\n", "--title T", 1,
       "the Supervisor's password (line 2 of standard input): the Operator's and the "
       "Supervisor's passwords must differ"},
      {"OPR\nSAs\n", "--title T", 1,
       "the Supervisor's password (line 2 of standard input): the first and last characters"},
      {"OPRS\nSUP\n", "--title T", 1,
       "the Operator's password (line 1 of standard input): a password has exactly three"},
      {"OPR\n", "--title T", 1, "two passwords are needed on standard input"},
      {"", "--title T --passwords-from-stdin", 1, "two passwords are needed on standard input"},
  };
  for (const Case& c : cases) {
    Result r = sh("printf '" + c.input + "' | " + keda() + " init " + books + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find("keda: " + c.message), std::string::npos) << c.args << "\n" << r.out;
    EXPECT_FALSE(std::filesystem::exists(books)) << c.args;
  }
  // Thirty characters are taken whole.
  std::string title(30, 'T');
  Result r = sh("printf 'OPR\\nSUP\\n' | " + keda() + " init " + books + " --title " + title);
  ASSERT_EQ(r.status, 0) << r.out;
  auto store = Store::open(books + "/", false);
  EXPECT_EQ(textAt(store->read("SYSTEM", 0).data, sys::title), title);
}

// At a terminal init asks for the title and the passwords, and asks again after
// a refusal, keeping what was already answered.
TEST(Cli, InitAtATerminalAsksAgain) {
  if (!test::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  std::string books = dir.str() + "B";
  test::Tmux t(keda() + " init " + books + " --today 02012027");
  ASSERT_TRUE(t.waitFor("The title of the Books")) << t.screen();
  t.send(std::string(31, 'T'), true);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("keda: A title has at most 30 characters; this one has 31")) << t.screen();
  t.send("TTY BOOKS", true);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("The Operator's password")) << t.screen();
  t.send("OPR", true);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("The Supervisor's password")) << t.screen();
  t.send("opr", true);
  t.send("Enter");
  ASSERT_TRUE(t.waitFor("keda: The Operator's and the Supervisor's passwords must differ"))
      << t.screen();
  t.send("SUP", true);
  t.send("Enter");
  EXPECT_EQ(t.waitForExit(), 0) << t.screen();
  EXPECT_NE(t.screen().find("New Books created in " + books), std::string::npos) << t.screen();
  EXPECT_EQ(t.screen().find("SUP"), std::string::npos) << "the password must not be shown";

  auto store = Store::open(books + "/", false);
  std::string system = store->read("SYSTEM", 0).data;
  EXPECT_EQ(trimBoth(textAt(system, sys::title)), "TTY BOOKS");
  EXPECT_TRUE(passwordMatches(textAt(system, sys::operatorHash), "OPR"));
  EXPECT_TRUE(passwordMatches(textAt(system, sys::supervisorHash), "SUP"));
}

TEST(Cli, BadStartsSayWhyAndChangeNothing) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(dir.path() / "good", "Enter\n");
  writeFile(dir.path() / "bad", "Enter\n  F11 Up\n");
  auto dbTime = std::filesystem::last_write_time(books + "/BOOKS.DB");
  // A BOOKS.DB that is not a set of Books: an empty file and another file.
  std::filesystem::create_directories(dir.path() / "empty");
  std::filesystem::create_directories(dir.path() / "foreign");
  writeFile(dir.path() / "empty" / "BOOKS.DB", "");
  const std::string foreign = "name,amount\nACME,12.50\n";
  writeFile(dir.path() / "foreign" / "BOOKS.DB", foreign);

  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"--data " + dir.str() + "missing --keys " + dir.str() + "good",
       "Cannot open the data directory"},
      {"--data " + dir.str() + " --keys " + dir.str() + "good", "No Books in"},
      {"--data " + dir.str() + "empty --keys " + dir.str() + "good",
       "No Books in " + dir.str() + "empty: its BOOKS.DB is not a set of Books"},
      {"--data " + dir.str() + "foreign --keys " + dir.str() + "good",
       "its BOOKS.DB is not a set of Books"},
      {"--data " + books + " --keys " + dir.str() + "bad", "line 2: unknown token 'F11'"},
      {"--data " + books + " --today 31022027", "--today takes a date"},
      {"--data", "--data needs a directory"},
      {"--data --today 01012027", "--data needs a directory"},
      {"--data " + books + " --keys", "--keys needs a key script"},
      {"--data " + books + " --today", "--today needs a date as DDMMYYYY"},
      {"--data " + books + " --keys " + dir.str() + "good --screen", "--screen needs a file"},
      {"--data " + books + " --keys " + dir.str() + "good --colour", "unknown argument '--colour'"},
      {"--data " + books + " --screen " + dir.str() + "out", "--screen goes with --keys"},
      {"--data " + books + " --keys " + dir.str() + "none", "cannot read the key script"},
  };
  for (const Case& c : cases) {
    Result r = sh(keda() + " " + c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
  // A bad date in the environment is named as such; --today wins over it.
  Result env =
      sh("KEDA_TODAY=31022027 " + keda() + " --data " + books + " --keys " + dir.str() + "good");
  EXPECT_EQ(env.status, 2) << env.out;
  EXPECT_NE(env.out.find("keda: KEDA_TODAY (in the environment) takes a date as DDMMYYYY, not "
                         "'31022027'"),
            std::string::npos)
      << env.out;
  EXPECT_EQ(env.out.find("--today"), std::string::npos) << env.out;
  EXPECT_EQ(sh("KEDA_TODAY=31022027 " + keda() + " --data " + books + " --today 02012027 --keys " +
               dir.str() + "good")
                .status,
            0);

  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "BOOKS.DB"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
  EXPECT_EQ(std::filesystem::last_write_time(books + "/BOOKS.DB"), dbTime);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "empty" / "BOOKS.DB"), 0u);
  std::stringstream stored;
  stored << std::ifstream(dir.path() / "foreign" / "BOOKS.DB", std::ios::binary).rdbuf();
  EXPECT_EQ(stored.str(), foreign);
  for (const char* d : {"empty", "foreign"})
    for (const char* f : {"BOOKS.DB-wal", "BOOKS.DB-shm", "BOOKS.DB-journal"})
      EXPECT_FALSE(std::filesystem::exists(dir.path() / d / f)) << d << "/" << f;
}

TEST(Cli, SettingsFaultNamesTheLine) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(books + "/SETTINGS.INI", "country = UK\nwidth = 80\n");
  writeFile(dir.path() / "keys", "Enter\n");
  Result r = sh(keda() + " --data " + books + " --today 02012027 --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("SETTINGS.INI line 2: unknown key 'width'"), std::string::npos) << r.out;
}

// Three wrong passwords end keda with status 1 and say why, after the screen.
TEST(Cli, ThreeWrongPasswordsSayWhy) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(dir.path() / "keys", "\"AAA\" Enter \"BBB\" Enter \"CCC\" Enter\n");
  Result r = sh(keda() + " --data " + books + " --today 02012027 --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Incorrect Password - three wrong passwords: the system ends"),
            std::string::npos)
      << r.out;
  const std::string last =
      "----\nkeda: the password was wrong three times: the system was not entered\n";
  ASSERT_GT(r.out.size(), last.size()) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - last.size()), last);
}

// A message shown for a moment is in the screens of a headless run, though
// no snap was asked for while it stood.
TEST(Cli, AMessageShownForAMomentIsInTheScreens) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(dir.path() / "keys", "\"AAA\" Enter \"OPR\" Enter\n");
  Result r = sh(keda() + " --data " + books + " --today 02012027 --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 0) << r.out;
  const size_t wrong = r.out.find("Incorrect Password");
  ASSERT_NE(wrong, std::string::npos) << r.out;
  // Then the title screen, as the last screen of the run.
  EXPECT_NE(r.out.find("Select the Book you require", wrong), std::string::npos) << r.out;
}

// Books that cannot be written (a write-protected BOOKS.DB in a write-
// protected folder, as on read-only media) are said to be read-only at the
// start and by the rebuild; the check, which writes nothing, reads them.
TEST(Cli, ReadOnlyBooksAreForTheCheckAlone) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  namespace fs = std::filesystem;
  const std::string before = [&] {
    std::stringstream s;
    s << std::ifstream(books + "/BOOKS.DB", std::ios::binary).rdbuf();
    return s.str();
  }();
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(books, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
  fs::permissions(books + "/BOOKS.DB",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  writeFile(dir.path() / "keys", "\"OPR\" Enter\n");
  // The superuser writes whatever the permissions say: the runs are made as
  // nobody then.
  const std::string as =
      geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  Result check = sh(as + keda() + " check " + books);
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(check.out, "Books are consistent: 0 accounts, 0 transactions\n");
  for (const std::string& command :
       {"--data " + books + " --today 02012027 --keys " + dir.str() + "keys", "rebuild " + books}) {
    Result r = sh(as + keda() + " " + command);
    EXPECT_EQ(r.status, 2) << command << "\n" << r.out;
    EXPECT_NE(r.out.find("keda: The Books are read-only: " + books +
                         " cannot be written to (keda check " + books + " can still read them)"),
              std::string::npos)
        << command << "\n"
        << r.out;
  }
  std::stringstream after;
  after << std::ifstream(books + "/BOOKS.DB", std::ios::binary).rdbuf();
  EXPECT_EQ(after.str(), before);
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(fs::exists(books + "/BOOKS.DB" + suffix)) << suffix;
  fs::permissions(books, fs::perms::owner_all);
}

// Books whose last update was cut off: the start says so and names the way
// to mend them. When the Books cannot be written either, the working date is
// refused with the reason - never a bare error number.
TEST(Cli, BooksLeftHalfUpdatedSaySoAtTheStart) {
  test::TempDir dir;
  initBooks(dir);
  {
    auto store = Store::open(dir.str() + "B/", false);
    ReadResult system = store->read("SYSTEM", 0);
    ASSERT_EQ(system.status, StoreStatus::Okay);
    setFlag(system.data, sys::updateInProgress, true);
    ASSERT_EQ(store->write("SYSTEM", 0, system.data), StoreStatus::Okay);
    ASSERT_EQ(store->commit(), StoreStatus::Okay);
  }
  writeFile(dir.path() / "keys", "\"OPR\" Enter snap Enter\n");
  const std::string start = "cd " + dir.str() + " && ";
  const std::string run = keda() + " --data B --today 02012027 --keys keys";
  Result r = sh(start + run);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("An update was left unfinished: run the rebuild (keda rebuild B)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Select the Book you require"), std::string::npos) << r.out;

  r = sh(start + "KEDA_FAULTS=error:*:commit " + run);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out.find("Error Code"), std::string::npos) << r.out;
  EXPECT_NE(
      r.out.find("keda: The working date could not be stored: the Books could not be written"),
      std::string::npos)
      << r.out;
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The demo company with its printer set: the command and its time limit
// written into SETTINGS.INI as a user would.
std::string demoWithPrinter(const test::TempDir& dir, const std::string& name,
                            const std::string& command, int timeLimit) {
  const std::string books = dir.str() + name;
  Result made = sh(keda() + " demo " + books + " --today 15062026");
  EXPECT_EQ(made.status, 0) << made.out;
  std::string settings = slurp(books + "/SETTINGS.INI");
  auto set = [&](const std::string& key, const std::string& value) {
    const size_t at = settings.find("\n" + key + " = ");
    ASSERT_NE(at, std::string::npos) << key;
    const size_t end = settings.find('\n', at + 1);
    settings.replace(at + 1, end - at - 1, key + " = " + value);
  };
  set("printerCommand", command);
  set("printerTimeLimit", std::to_string(timeLimit));
  writeFile(books + "/SETTINGS.INI", settings);
  return books;
}

// The system status report to the Printer, from the Inventory Book's reports
// page (the report looks for no Esc of its own).
constexpr const char* kStatusReportToPrinter =
    "\"OPR\" Enter F6 End Down Down Down Down Down Down F8 F5 F5 F8 ";

// A printer command that does not take the job holds keda no longer than its
// time limit, or until Esc: the job is kept in PRINTS/ byte for byte as it
// would be printed, the screen says so, and the Books are untouched. One
// that works receives the same bytes.
TEST(Cli, APrinterCommandThatDoesNotTakeTheJobKeepsIt) {
  test::TempDir dir;
  const std::string plain = demoWithPrinter(dir, "plain", "", 60);
  writeFile(dir.path() / "keys", kStatusReportToPrinter);
  const std::string run = " --today 15062026 --keys " + dir.str() + "keys";
  ASSERT_EQ(sh(keda() + " --data " + plain + run).status, 0);
  const std::string job = slurp(plain + "/PRINTS/JOB0001.PRN");
  ASSERT_NE(job.find("SYSTEM STATUS AS AT"), std::string::npos) << job;

  const std::string delivered = dir.str() + "delivered";
  struct Case {
    const char* name;
    std::string command;
    int timeLimit;
    const char* keysAfter;
    const char* message;  // empty: the job is taken
  } const cases[] = {
      {"it never ends", "sleep 100", 1, "",
       "The printer timed out after 1 second: the job is kept as PRINTS/JOB0001.PRN"},
      {"Esc while waiting", "sleep 100", 60, "Esc",
       "Printing was given up: the job is kept as PRINTS/JOB0001.PRN"},
      {"it takes the job", "cat > '" + delivered + "'", 60, "", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string books =
        demoWithPrinter(dir, "B" + std::to_string(++n), c.command, c.timeLimit);
    writeFile(dir.path() / "keys", std::string(kStatusReportToPrinter) + c.keysAfter);
    const auto start = std::chrono::steady_clock::now();
    Result r = sh(keda() + " --data " + books + run);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(r.status, 0) << r.out;
    if (*c.message) {
      EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
      EXPECT_EQ(slurp(books + "/PRINTS/JOB0001.PRN"), job);
    } else {
      EXPECT_EQ(slurp(delivered), job);
      EXPECT_FALSE(std::filesystem::exists(books + "/PRINTS"));
    }
    if (c.timeLimit == 1) {  // the user saw what keda waited for
      EXPECT_NE(r.out.find("Waiting for the printer ... Esc to give up"), std::string::npos)
          << r.out;
    }
    Result check = sh(keda() + " check " + books);
    EXPECT_EQ(check.status, 0) << check.out;
  }
}

TEST(Cli, BooksInUseAreRefused) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  auto holder = Store::open(books + "/", false);  // this process holds the Books
  writeFile(dir.path() / "keys", "Enter\n");
  Result r = sh(keda() + " --data " + books + " --today 02012027 --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("in use by another keda"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace keda
