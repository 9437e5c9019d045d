/*
 * Runs the databases on simulated units, from inside and through the host's command line. The
 * tests cover what survives a power cut, which descriptions and records are refused, and how an
 * open database holds off its deletion. Where a second process is needed, a file that it writes
 * tells the test how far it has come.
 */
#include "platform/database/database.h"

#include "platform/files/file_system.h"
#include "platform/testing/unit.h"

namespace os {
namespace {

using testing::ElementsAre;

// The low halves choose the types: 0x1F is 31, a string, and 0x41 is 65, a blob; 3 is neither, so
// its values are numbers.
constexpr uint32_t kNumber = 0x00010003;
constexpr uint32_t kText = 0x0002001F;
constexpr uint32_t kData = 0x00030041;

TEST(Databases, KeepTheirDescriptionsAndRecordsOverAPowerCut) {
  test::Unit unit;
  unit.BootWithClockStopped();
  // The type is above INT32_MAX, so it would come back changed if it were stored as a signed
  // 32-bit number.
  const DatabaseInfo stock{u"在庫 Stock", 0xFFFFFFFE, {{kText, 1}, {kNumber, 0}}};
  const DatabaseRecord full{{kData, Buffer{1, 0, 2}}, {kNumber, UINT64_MAX}, {kText, u"ねじ"}};
  const DatabaseRecord blank{{kText, u""}, {kData, Buffer{}}};
  unit.Run([&] {
    ASSERT_TRUE(CreateDatabase(stock) && CreateDatabase({u"Another"}));
    const auto database = Database::Open(u"在庫 STOCK");
    ASSERT_TRUE(database && database->Add(full) && database->Add(blank));
  });
  unit.Cut();

  EXPECT_THAT(*ListDatabases(), ElementsAre(stock, DatabaseInfo{u"Another"}));
  const auto database = Database::Open(stock.name);
  const auto records = *database->Records();
  ASSERT_EQ(records.size(), 2);
  EXPECT_TRUE(database->Read(records[0]) == full && database->Read(records[1]) == blank);
  // The id is valid, but in the other database; deleting that one's records must not touch this
  // one's either.
  EXPECT_EQ(Database::Open(u"Another")->Read(records[0]).error(), Error::kNotFound);
  EXPECT_TRUE(Database::Open(u"Another")->DeleteAllRecords());
  EXPECT_EQ(database->Records(), records);
}

TEST(Databases, RefuseWhatTheyCannotHold) {
  test::Unit unit;
  ASSERT_TRUE(CreateDatabase({u"a"}));
  EXPECT_EQ(CreateDatabase({u"A"}).error(), Error::kAlreadyExists);
  // An empty name, one of 32 characters where 31 are allowed, and five sort orders where four are.
  for (const DatabaseInfo& info : {DatabaseInfo{}, {std::u16string(32, u'x')}, {u"b", 0, std::vector<SortOrder>(5)}})
    EXPECT_EQ(CreateDatabase(info).error(), Error::kInvalidParameter);
  EXPECT_EQ(Database::Open(u"b").error(), Error::kFileNotFound);
  EXPECT_EQ(DeleteDatabase(u"b").error(), Error::kFileNotFound);

  const DatabaseRecord bad_records[] = {
      {}, {{kText, uint64_t{1}}}, {{kNumber, Buffer{1}}}, {{kData, u"x"}}, {{kText, std::u16string(2, u'\0')}}};
  for (const DatabaseRecord& record : bad_records)
    EXPECT_EQ(Database::Open(u"a")->Add(record).error(), Error::kInvalidParameter);
}

TEST(Databases, CannotBeDeletedUntilTheProcessThatHasThemOpenIsGone) {
  test::Unit unit;
  unit.BootWithClockStopped();
  ASSERT_TRUE(CreateDatabase({u"held"}) && CreateDatabase({u"free"}));
  test::Process holder = unit.Start([] {
    const auto database = Database::Open(u"held");
    // The file is written last, so once it exists the database is known to be open.
    ASSERT_TRUE(database && database->Add({{kNumber, uint64_t{1}}}) && WriteFile(u"\\open", {}));
    Sleep(kForever);
  });
  ASSERT_TRUE(test::Eventually([] { return FileExists(u"\\open"); }));
  EXPECT_EQ(DeleteDatabase(u"held").error(), Error::kSharingViolation);
  EXPECT_TRUE(DeleteDatabase(u"free"));

  // A killed process runs no destructors, so the mark has to go with its descriptor.
  holder.Kill();
  EXPECT_TRUE(DeleteDatabase(u"held") && CreateDatabase({u"held"}));
  EXPECT_TRUE(Database::Open(u"held")->Records()->empty());
}

TEST(Databases, AreFilledAndReadFromTheHost) {
  test::Unit unit;
  test::Handheld(unit, {"db", "create", "Stock", "7", "0x0002001F=1"});
  // The text holds an equals sign itself, so only the first one may separate it from the
  // identifier.
  test::Handheld(unit, {"db", "add", "Stock", "0x00010003=42", "0x0002001F=a=b", "0x00030041=00FF"});
  EXPECT_NE(test::Handheld(unit, {"db", "add", "Stock", "0x00030041=xyz"}).status, 0);
  EXPECT_EQ(test::Handheld(unit, {"db", "list"}).output, "Stock: type 7, sorted by 0x0002001F=1\n");
  EXPECT_EQ(test::Handheld(unit, {"db", "show", "Stock"}).output, "0x00010003=42 0x0002001F=\"a=b\" 0x00030041=00FF\n");
}

}  // namespace
}  // namespace os
