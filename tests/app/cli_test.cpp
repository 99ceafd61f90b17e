// The keda command as a user runs it: init, a headless run from a key script,
// and the refusals that must leave everything untouched.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/library/store.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

struct Result {
  int status;
  std::string out;  // standard output and standard error together
};

Result sh(const std::string& command) {
  Result r{0, ""};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string keda() { return KEDA_BINARY; }

void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string initBooks(const test::TempDir& dir) {
  std::string books = dir.str() + "B";
  Result r = sh("printf 'OPR\\nSUP\\n' | " + keda() + " init " + books +
                " --title 'CLI TEST' --passwords-from-stdin");
  EXPECT_EQ(r.status, 0) << r.out;
  return books;
}

TEST(Cli, InitThenLogin) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(dir.path() / "keys", "\"opr\" snap Enter # the password\n");
  Result r = sh(keda() + " --data " + books + " --today 02012027 --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 0) << r.out;
  // The snap shows the hidden password field.
  EXPECT_NE(r.out.find("Please enter your Password  ***"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("opr"), std::string::npos) << "the password must not be shown";
  EXPECT_NE(r.out.find("----"), std::string::npos);
}

TEST(Cli, InitRefusesBooksThatExist) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  Result r = sh("printf 'ABC\\nDEF\\n' | " + keda() + " init " + books + " --title X");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("already holds Books"), std::string::npos) << r.out;
}

TEST(Cli, BadStartsSayWhyAndChangeNothing) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(dir.path() / "good", "Enter\n");
  writeFile(dir.path() / "bad", "Enter\n  F11 Up\n");
  auto dbTime = std::filesystem::last_write_time(books + "/BOOKS.DB");

  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"--data " + dir.str() + "missing --keys " + dir.str() + "good", "Cannot open the data directory"},
      {"--data " + dir.str() + " --keys " + dir.str() + "good", "No Books in"},
      {"--data " + books + " --keys " + dir.str() + "bad", "line 2: unknown token 'F11'"},
      {"--data " + books + " --today 31022027", "--today takes a date"},
  };
  for (const Case& c : cases) {
    Result r = sh(keda() + " " + c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "BOOKS.DB"));
  EXPECT_EQ(std::filesystem::last_write_time(books + "/BOOKS.DB"), dbTime);
}

TEST(Cli, SettingsFaultNamesTheLine) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  writeFile(books + "/SETTINGS.INI", "country = UK\nwidth = 80\n");
  writeFile(dir.path() / "keys", "Enter\n");
  Result r = sh(keda() + " --data " + books + " --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("SETTINGS.INI line 2: unknown key 'width'"), std::string::npos) << r.out;
}

TEST(Cli, BooksInUseAreRefused) {
  test::TempDir dir;
  std::string books = initBooks(dir);
  auto holder = Store::open(books + "/", false);  // this process holds the Books
  writeFile(dir.path() / "keys", "Enter\n");
  Result r = sh(keda() + " --data " + books + " --keys " + dir.str() + "keys");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("in use by another keda"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace keda
