// New Books: the records the loader needs, and the refusals.
#include <gtest/gtest.h>

#include <filesystem>

#include "companions/newbooks.h"
#include "companions/passwords.h"
#include "frame/library/store.h"
#include "frame/records/book.h"
#include "frame/records/system.h"
#include "tests/support/harness.h"

namespace keda {
namespace {

// Creates Books in temporary directories and reads the stored records back, to see that they hold
// the title, date, capacities and password hashes expected. Refused calls must throw and leave
// existing Books untouched or create none. The tests share one set of valid options, which the
// password test alters one case at a time.
NewBooksOptions options() {
  NewBooksOptions o;
  o.title = "ACME TRADING";
  o.operatorPassword = "OPR";
  o.supervisorPassword = "SUP";
  o.today = {2026, 12, 31};
  return o;
}

TEST(NewBooks, TitleIsCentredInThirtyCharacters) {
  // Four characters leave 26 blanks, 13 on each side. A title longer than the field is cut at 30.
  EXPECT_EQ(centredTitle("ABCD"), std::string(13, ' ') + "ABCD" + std::string(13, ' '));
  EXPECT_EQ(centredTitle("ABC"), std::string(14, ' ') + "ABC" + std::string(13, ' '));  // 13.5 up
  EXPECT_EQ(centredTitle(std::string(30, 'X')), std::string(30, 'X'));
  EXPECT_EQ(centredTitle(std::string(35, 'X')), std::string(30, 'X'));
}

TEST(NewBooks, StoresSystemAndBookRecords) {
  test::TempDir dir;
  createBooks(dir.str() + "B", options());
  auto store = Store::open(dir.str() + "B/", false);
  ReadResult s = store->read("SYSTEM", 0);
  ASSERT_EQ(s.status, StoreStatus::Okay);
  EXPECT_EQ(textAt(s.data, sys::title), centredTitle("ACME TRADING"));
  EXPECT_EQ(textAt(s.data, sys::workingDate), DateCode(26, 12, 31));
  EXPECT_EQ(textAt(s.data, sys::nextPeriodStart), "   ");
  EXPECT_EQ(uint2At(s.data, sys::accountCapacity), kNewAccountCapacity);
  EXPECT_EQ(uint2At(s.data, sys::transactionCapacity), kNewTransactionCapacity);
  EXPECT_FALSE(flagAt(s.data, sys::updateInProgress));
  // No password in the clear anywhere in the record.
  EXPECT_EQ(s.data.find("OPR"), std::string::npos);
  EXPECT_EQ(s.data.find("SUP"), std::string::npos);
  // Typing the password in small letters still matches, so case does not count.
  EXPECT_TRUE(passwordMatches(textAt(s.data, sys::operatorHash), "opr"));
  EXPECT_TRUE(passwordMatches(textAt(s.data, sys::supervisorHash), "SUP"));
  EXPECT_FALSE(passwordMatches(textAt(s.data, sys::supervisorHash), "OPR"));

  // Five Ledger records must exist, each without accounts; the fifth alone is marked NOT USED, and
  // the comparison also fails if one of the first four is.
  for (int b = 1; b <= 5; ++b) {
    ReadResult r = store->read("LEDGER", b);
    ASSERT_EQ(r.status, StoreStatus::Okay) << b;
    EXPECT_EQ(textAt(r.data, book::lastAccountNumber).substr(0, 1), "#");
    EXPECT_EQ(int2At(r.data, book::accountCount), 0);
    EXPECT_EQ(textAt(r.data, book::notUsed) == "NOT USED", b == 5) << b;
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "B" / "SETTINGS.INI"));
}

TEST(NewBooks, RefusesBooksThatExistAndBadPasswords) {
  test::TempDir dir;
  createBooks(dir.str(), options());
  // Taken before the second attempt, so that a refusal that still wrote to the file would show.
  auto before = std::filesystem::last_write_time(dir.path() / "BOOKS.DB");
  EXPECT_THROW(createBooks(dir.str(), options()), StoreError);
  EXPECT_EQ(std::filesystem::last_write_time(dir.path() / "BOOKS.DB"), before);

  test::TempDir other;
  // One password repeats a letter, one has only two characters, and the last pair differs only in
  // case, which makes both passwords the same.
  for (auto [op, su] : {std::pair{"ABA", "SUP"}, {"OP", "SUP"}, {"OPR", "opr"}}) {
    NewBooksOptions o = options();
    o.operatorPassword = op;
    o.supervisorPassword = su;
    EXPECT_THROW(createBooks(other.str(), o), std::invalid_argument) << op << " " << su;
  }
  // All three attempts use this directory, so one look at the end shows that each was refused
  // before a database was made.
  EXPECT_FALSE(std::filesystem::exists(other.path() / "BOOKS.DB"));
}

}  // namespace
}  // namespace keda
