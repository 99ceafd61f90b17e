// Plain files: how names become paths in the data directory, which files exist
// (program files through the registry), reading text files, and the numbered
// channels for text lines and 128-byte records.
#include "frame/library/files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "frame/library/library.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

using test::Headless;
using test::TempDir;

// Binary mode keeps line ends exactly as given on any platform. The temporary stream closes at the
// end of the statement, so the bytes are in the file before the next check reads it.
void writeRaw(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The order of the members matters: h is built from the path of dir, and dir is destroyed after h,
// so the directory object outlives the library using it.
struct FilesFixture : ::testing::Test {
  TempDir dir;
  Headless h{dir.str()};
};

TEST_F(FilesFixture, NamesAreUpperCasedCompletedAndConfined) {
  const std::string d = dir.str();
  EXPECT_EQ(dataFilePath(h.lib, "schema.key"), d + "SCHEMA.KEY");
  EXPECT_EQ(dataFilePath(h.lib, "spool"), d + "SPOOL.DAT");
  // The context's extension replaces DAT for names that have none, and is upper-cased with the
  // rest: "Dump" becomes DUMP.WKS.
  h.ctx.dataExtension = "wks";
  EXPECT_EQ(dataFilePath(h.lib, "Dump"), d + "DUMP.WKS");
  // A refused name gives an empty path, which callers have to check before using it.
  for (const char* refused :
       {"", "../SYSTEM", "..", "SUB/FILE.TXT", "SUB\\FILE.TXT", "/etc/passwd"}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(dataFilePath(h.lib, refused), "");
  }
}

TEST_F(FilesFixture, ProgramFilesExistExactlyWhenRegistered) {
  h.lib.programs.add("KEDAMAIN", [](ChainContext&, Library&) { return std::string(); });
  // The answer comes from the program registry, with upper and lower case treated alike, although
  // no such file is in the directory.
  EXPECT_GT(fileExists(h.lib, "KEDAMAIN.EXE"), 0);
  EXPECT_GT(fileExists(h.lib, "kedamain.exe"), 0);
  EXPECT_EQ(fileExists(h.lib, "KEDAINV1.EXE"), 0);
  // A file of that name on the disk does not make a program.
  writeRaw(dir.path() / "KEDAINV1.EXE", "MZ");
  EXPECT_FALSE(fileFound(h.lib, "KEDAINV1.EXE"));
  h.lib.programs.remove("KEDAMAIN");
  EXPECT_FALSE(fileFound(h.lib, "KEDAMAIN.EXE"));
}

TEST_F(FilesFixture, DataFilesExistWhenPresent) {
  writeRaw(dir.path() / "EMPTY.DAT", "");
  std::filesystem::create_directory(dir.path() / "FOLDER.DAT");
  EXPECT_GT(fileExists(h.lib, "empty"), 0);  // an empty file is still there
  EXPECT_TRUE(fileFound(h.lib, "EMPTY.DAT"));
  EXPECT_EQ(fileExists(h.lib, "MISSING"), 0);
  EXPECT_EQ(fileExists(h.lib, "FOLDER"), 0);
  // The outside file really exists, so a result of 0 shows that the name was refused and not that
  // nothing was found.
  writeRaw(dir.path().parent_path() / "OUTSIDE.DAT", "x");
  EXPECT_EQ(fileExists(h.lib, "../OUTSIDE"), 0);
  // The file lies beside the temporary directory, not in it, so it has to be removed by hand.
  std::filesystem::remove(dir.path().parent_path() / "OUTSIDE.DAT");
}

TEST_F(FilesFixture, ReadsTextFilesWithEitherLineEnd) {
  writeRaw(dir.path() / "HELP.SOS", "FIRST\r\nSECOND\n\nLAST WITHOUT END");
  auto lines = readTextFile(h.lib, "help.sos");
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"FIRST", "SECOND", "", "LAST WITHOUT END"}));
  writeRaw(dir.path() / "EMPTY.SOS", "");
  // An empty file gives an empty list, while a missing or refused one gives no value at all.
  // Callers can tell the two apart.
  EXPECT_EQ(readTextFile(h.lib, "EMPTY.SOS"), std::vector<std::string>{});
  EXPECT_FALSE(readTextFile(h.lib, "MISSING.SOS"));
  EXPECT_FALSE(readTextFile(h.lib, "../HELP.SOS"));
}

TEST_F(FilesFixture, TextChannelsWriteReadAndDelete) {
  // The start value is neither 0 nor 1, the two results used here, so a call that forgets to set
  // status is noticed.
  int status = -9;
  // The numbers are the channel and the mode: 1 writes lines, 0 reads them, and 2 in the next test
  // works with blocks.
  createFile(h.lib, "list", 3, 1, status);
  ASSERT_EQ(status, 0);
  writeLine(h.lib, 3, "ONE", status);
  EXPECT_EQ(status, 0);
  writeLine(h.lib, 3, "", status);
  writeLine(h.lib, 3, "THREE", status);
  closeFile(h.lib, 3, status);
  EXPECT_EQ(status, 0);

  openFile(h.lib, "LIST", 3, 0, status);
  ASSERT_EQ(status, 0);
  openFile(h.lib, "LIST", 3, 0, status);
  EXPECT_EQ(status, 1) << "a channel in use is refused";
  writeLine(h.lib, 3, "NOT ON A READ CHANNEL", status);
  EXPECT_EQ(status, 1);
  std::vector<std::string> read;
  // The loop ends when readLine returns false, not at an empty line. It also shows that the
  // refused open and write above left the channel at its first line.
  for (std::string line; readLine(h.lib, 3, line);) read.push_back(line);
  EXPECT_EQ(read, (std::vector<std::string>{"ONE", "", "THREE"}));
  closeFile(h.lib, 3, status);

  closeFile(h.lib, 3, status);
  EXPECT_EQ(status, 1) << "the channel is closed already";
  openFile(h.lib, "MISSING", 4, 0, status);
  EXPECT_EQ(status, 1);
  createFile(h.lib, "../ESCAPE", 4, 1, status);
  EXPECT_EQ(status, 1);
  // Failed calls must not leave an entry behind, or channel 4 would count as in use.
  EXPECT_TRUE(h.lib.files.open.empty());

  deleteFile(h.lib, "list", status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(fileFound(h.lib, "LIST"));
  deleteFile(h.lib, "list", status);
  EXPECT_EQ(status, 1);
}

TEST_F(FilesFixture, RecordChannelRoundTrip) {
  const std::string blanks(128, ' ');
  int status = -9;
  createFile(h.lib, "SORT", 2, 2, status);
  ASSERT_EQ(status, 0);
  writeBlock(h.lib, 2, 1, "FIRST", status);
  EXPECT_EQ(status, 0);
  writeBlock(h.lib, 2, 3, std::string(128, 'C'), status);  // block 2 is left blank
  EXPECT_EQ(status, 0);
  writeBlock(h.lib, 2, 4, std::string(129, 'X'), status);
  EXPECT_EQ(status, 1) << "a block longer than 128 bytes";
  closeFile(h.lib, 2, status);
  // Blocks count from 1, so block 3 ends at 3 * 128 = 384 bytes. The refused block 4 must not have
  // lengthened the file.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "SORT.DAT"), 3u * 128);

  openFile(h.lib, "SORT", 2, 2, status);
  ASSERT_EQ(status, 0);
  writeBlock(h.lib, 2, 2, "SECOND", status);  // in place, between the others
  std::string block;
  ASSERT_TRUE(readBlock(h.lib, 2, 1, block));
  // Short data is filled up with blanks: 5 characters and 123 blanks make 128.
  EXPECT_EQ(block, "FIRST" + blanks.substr(5));
  ASSERT_TRUE(readBlock(h.lib, 2, 2, block));
  EXPECT_EQ(block, "SECOND" + blanks.substr(6));
  ASSERT_TRUE(readBlock(h.lib, 2, 3, block));
  EXPECT_EQ(block, std::string(128, 'C'));
  // Reading past the last block or at block 0 returns false. The channel stays usable and can be
  // closed as usual.
  EXPECT_FALSE(readBlock(h.lib, 2, 4, block));
  EXPECT_FALSE(readBlock(h.lib, 2, 0, block));
  closeFile(h.lib, 2, status);
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "SORT.DAT"), 3u * 128);
  EXPECT_FALSE(readBlock(h.lib, 2, 1, block)) << "a closed channel";
}

}  // namespace
}  // namespace keda
