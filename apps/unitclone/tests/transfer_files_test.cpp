// The registry and database files, against bytes that are put together here.
#include "apps/unitclone/export.h"
#include "apps/unitclone/import.h"
#include "apps/unitclone/tests/support.h"
#include "platform/testing/faults.h"

namespace unitclone {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr os::Path kFile = u"\\Temp\\file";
constexpr uint32_t kHkcu = 0x80000001;

std::string U16(uint16_t number) { return std::string(os::AsText(os::BytesOf(number))); }
std::string U32(uint32_t number) { return std::string(os::AsText(os::BytesOf(number))); }
std::string Wide(std::u16string_view text) { return std::string(os::AsText(os::TextBytes(text))) + U16(0); }
std::string Padded(std::string text, size_t size) { return text.append(size - text.size(), '\0'); }

std::string Record(const char* tag, const std::string& payload = "", uint32_t a = 0, uint32_t b = 0, uint32_t c = 0) {
  return Padded(tag, 16) + U32(static_cast<uint32_t>(payload.size())) + U32(a) + U32(b) + U32(c) + payload;
}

// The last two numbers depend on the property's type: low and high half for a number, offset and
// zero for a string, size and offset for a blob.
std::string Entry(uint32_t id, uint32_t first, uint32_t second) { return U32(id) + U32(0) + U32(first) + U32(second); }
std::string Row(uint16_t properties, const std::string& buffer) {
  return U16(properties) + U32(static_cast<uint32_t>(buffer.size())) + buffer;
}

const std::string kHeader = Record("Header", Padded("Ver 1.00", 16));
const std::string kEof = Record("Eof");
const std::string kOwner = Wide(u"ControlPanel\\Owner");
// 332 bytes in all: 48 for the header, 32 for RegHd, 70 for each of the two key records, 42 for
// the value name, 38 for its data and 32 for the end. The key stands twice, at depth 2 and then 3.
const std::string kOwnerFile = kHeader + Record("RegHd") + Record("RegKey", kOwner, kHkcu, 2) +
                               Record("RegKey", kOwner, kHkcu, 3) + Record("RegVnm", Wide(u"Name"), 1, 3) +
                               Record("RegVdt", Wide(u"AB")) + kEof;

const os::DatabaseInfo kStock{u"Stock", 7, {{kText, 1}}};
const os::DatabaseRecord kScrew{{kNumber, uint64_t{42}}, {kData, os::Buffer{1, 2, 3}}, {kText, u"ねじ"}};
const os::DatabaseRecord kOld{{kText, u"old"}};
const std::string kStockName = Record("DBaseName", Padded(Wide(u"Stock"), 64));
const std::string kStockHead = kStockName + U32(7) + U16(1) + U32(kText) + U32(1);
// Three entries take 48 bytes, so the blob starts at 48. Its 3 bytes are padded to 4, which puts
// the text at 52.
const std::string kScrewRow =
    Row(3, Entry(kNumber, 42, 0) + Entry(kData, 3, 48) + Entry(kText, 52, 0) + Padded("\1\2\3", 4) + Wide(u"ねじ"));
const std::string kStockFile = kHeader + kStockHead + kScrewRow + U16(0) + kEof;

class TransferFiles : public testing::Test {
 protected:
  std::string Registry(Selection selection) {
    EXPECT_EQ(ExportRegistry(kFile, selection, progress_), Outcome::kDone);
    return FileText(kFile);
  }
  std::string Databases(Selection selection) {
    EXPECT_EQ(ExportDatabases(kFile, selection, progress_), Outcome::kDone);
    return FileText(kFile);
  }
  Outcome ApplyRegistry(std::string_view file) { return ImportRegistry(os::TextBytes(file), progress_, changed_); }
  Outcome ApplyDatabases(std::string_view file) { return ImportDatabases(os::TextBytes(file), progress_); }

  // Those of the marks that the selection's file holds.
  std::string Marks(Selection selection) {
    const std::string file = Registry(selection);
    std::string found;
    for (const char* mark : {"build", "touch", "owner", "below", "alpha", "beta"}) {
      if (file.find(Wide(os::ToWide(mark) + u"!")) != file.npos) found += std::string(mark) + " ";
    }
    return found;
  }

  test::Unit unit_;
  RecordedProgress progress_;
  bool changed_ = false;
};

// Compares whole files byte by byte. The key is deleted first so that `Name` is its only value,
// and the read-only file left at the path has to be replaced.
TEST_F(TransferFiles, HaveTheirExactLayout) {
  os::DeleteKey(os::CurrentUser(u"ControlPanel")).Ignore();
  ASSERT_TRUE(os::WriteString(kOwnerKey, u"Name", u"AB"));
  PutDatabase(kStock, {kScrew});
  PutFile(kFile, "left over", os::attribute::kReadOnly);

  EXPECT_EQ(kOwnerFile.size(), 332);
  EXPECT_EQ(Registry({Item::kRegUser}), kOwnerFile);
  EXPECT_TRUE(os::GetFileInfo(kFile)->attributes & os::attribute::kHidden);
  EXPECT_EQ(Databases({Item::kDatabases}), kStockFile);
  EXPECT_EQ(Registry({Item::kDatabases}), kHeader + kEof);
  EXPECT_EQ(Databases({Item::kRegAll}), kHeader + kEof);
}

TEST_F(TransferFiles, FilterTheRegistryByTheSelectionAndTheLists) {
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Build", u"build!") &&
              os::WriteString(os::LocalMachine(u"HARDWARE\\DEVICEMAP\\TOUCH"), u"CalibrationData", u"touch!") &&
              os::WriteString(kOwnerKey, u"Name", u"owner!") &&
              os::WriteString(os::CurrentUser(u"ControlPanel\\Owner\\Sub"), u"Name", u"below!") &&
              os::WriteString(os::CurrentUser(u"表"), u"a", u"alpha!") &&
              os::WriteString(os::CurrentUser(u"表"), u"b", u"beta!"));
  // The row names the key 表 in Shift JIS, where its second byte, 0x5C, is also that of a
  // backslash.
  const std::string all_row = "ALL,HKEY_CURRENT_USER,\x95\x5C,A\r\n";
  const std::string user_row = "USER,HKEY_CURRENT_USER,\x95\x5C,NULL";
  // Each of these has no effect: an empty file, no USER row, a USER row without a line end, and
  // rows with a lower-case keyword, an unaccepted root name or too few fields.
  for (const std::string& ineffective :
       {std::string(), all_row, all_row + user_row, all_row + "user,HKEY_USERS,x,y\r\nUSER,HKCU,x,y\r\nUSER\r\n"}) {
    PutFile(u"\\UNITCLONEREG.dat", ineffective);
    EXPECT_EQ(Marks(kEverything), "owner below alpha beta ");
    EXPECT_EQ(Marks({Item::kRegUser}), "owner ");
    EXPECT_EQ(Marks({Item::kRegSystem}), "below alpha beta ");
  }
  // `kOwner` ends in its NUL, so the longer path of the subkey that holds `below` does not match
  // it.
  EXPECT_THAT(Registry({Item::kRegSystem}), Not(HasSubstr(kOwner)));

  // Once the USER row has its line end, the list counts. NULL in place of a value name covers the
  // whole key, so `beta` moves to the user's part. The ALL row takes `alpha` out of both parts,
  // its A matching the value a. Only kRegAll still carries everything.
  PutFile(u"\\UNITCLONEREG.dat", all_row + user_row + "\r\n");
  EXPECT_EQ(Marks({Item::kRegAll}), "build touch owner below alpha beta ");
  EXPECT_EQ(Marks({Item::kRegUser}), "beta ");
  EXPECT_EQ(Marks({Item::kRegSystem}), "build touch owner below ");
  EXPECT_EQ(Marks({Item::kRegUser, Item::kRegSystem}), "build touch owner below beta ");
}

TEST_F(TransferFiles, CountTheRootsAndTheirSubkeysOnceForEachWalk) {
  uint32_t units = 0;
  for (uint32_t root = 0x80000000; root <= 0x80000003; ++root)
    units += 1 + static_cast<uint32_t>(os::RegistryKey::Open({os::Root{root}, u""})->SubkeyNames()->size());
  EXPECT_TRUE(Registry(kEverything)
                  .starts_with(kHeader + Record("RegHd", "", units) + Record("RegKey", Wide(u""), 0x80000002)));
  EXPECT_EQ(progress_.positions.size(), units + 2);
  // The last unit is shown before it counts as done: with 50 units it gives 49 * 100 / 50 = 98,
  // and the end of the step gives 100.
  EXPECT_THAT(std::span(progress_.positions).last(2), ElementsAre((units - 1) * 100 / units, 100));
  EXPECT_TRUE(Registry({Item::kRegUser, Item::kRegSystem}).starts_with(kHeader + Record("RegHd", "", 2 * units)));

  const std::string root_key = Record("RegKey", Wide(u""), kHkcu);
  // With a total of 0 the percentage stays at 0 until the end, with no division by it. With 1, the
  // first key shows 0 and the second 100; the third would show 200 but is held at 100.
  for (const auto& [total, positions] : {std::pair{0U, std::vector{0, 0, 0, 0, 100}}, {1, {0, 0, 100, 100, 100}}}) {
    progress_ = {};
    EXPECT_EQ(ApplyRegistry(Record("RegHd", "", total) + root_key + root_key + root_key + kEof), Outcome::kDone);
    EXPECT_EQ(progress_.positions, positions);
  }
}

TEST_F(TransferFiles, CarryTheRegistryUpToItsLimitsAndSkipOnlyWhatIsBeyond) {
  const std::u16string long_name(512, u'n');
  // `paths[n]` is n + 1 levels deep. The last one, with 15 names of 512 characters and 14
  // separators, has 7694, which is exactly kLongestKeyPath.
  std::vector<std::u16string> paths{long_name};
  while (paths.size() < 15) paths.push_back(paths.back() + u'\\' + long_name);
  const auto key = os::CurrentUser(long_name);
  const os::RegistryValue largest{os::ValueType{77}, os::Buffer(8192, 5)};
  // The binary value and the name with the x are each one over their limit and must be left out
  // without costing the values beside them. An unusual type and an empty name must survive.
  ASSERT_TRUE(os::WriteValue(key, u"large", os::RegistryValue::Binary(os::Buffer(8193))) &&
              os::WriteDword(key, long_name + u'x', 1) && os::WriteValue(key, long_name, largest) &&
              os::WriteValue(key, u"", {}) && os::WriteDword(os::CurrentUser(paths[13]), u"v", 14) &&
              os::WriteDword(os::CurrentUser(paths[14]), u"v", 15));
  const std::string file = Registry({Item::kRegAll});
  ASSERT_TRUE(os::DeleteKey(key) && os::WriteDword(key, u"own", 1));

  EXPECT_EQ(ApplyRegistry(file), Outcome::kDone);
  EXPECT_THAT(*os::RegistryKey::Open(key)->ValueNames(), ElementsAre(u"own", long_name, u""));
  EXPECT_TRUE(os::ReadValue(key, long_name) == largest);
  // The value at level 14 arrives. The key at level 15 is made, but its value is not carried.
  EXPECT_EQ(os::ReadDword(os::CurrentUser(paths[13]), u"v"), 14U);
  EXPECT_TRUE(os::RegistryKey::Open(os::CurrentUser(paths[14]))->ValueNames()->empty());
}

TEST_F(TransferFiles, GoOnAfterAKeyThatCannotBeOpened) {
  static constexpr os::KeyPath kLastButOne{os::Root::kUsers, u"zy"};
  ASSERT_TRUE(os::WriteString(kLastButOne, u"v", u"alpha!") &&
              os::WriteString({os::Root::kUsers, u"zz"}, u"v", u"beta!"));
  ASSERT_THAT(Marks({Item::kRegAll}), HasSubstr("alpha beta "));

  // The key goes at its own update, when it has been listed. Those of the last key and of the step's end follow.
  struct Deleting : RecordedProgress {
    void SetPosition(int) override {
      if (--updates_left == 2) os::DeleteKey(kLastButOne).Ignore();
    }
    size_t updates_left = 0;
  } progress;
  // The walk in Marks was the only one so far, so its positions give the number of updates that
  // this walk makes too. Another export before this line would move the deletion away from its
  // key.
  progress.updates_left = progress_.positions.size();
  EXPECT_EQ(ExportRegistry(kFile, {Item::kRegAll}, progress), Outcome::kDone);
  EXPECT_THAT(FileText(kFile),
              testing::AllOf(HasSubstr(Wide(u"zy")), Not(HasSubstr(Wide(u"alpha!"))), HasSubstr(Wide(u"beta!"))));
}

TEST_F(TransferFiles, RefuseARegistryFileThatIsCutOrMalformed) {
  for (size_t size = 0; size < kOwnerFile.size(); ++size)
    EXPECT_EQ(ApplyRegistry(kOwnerFile.substr(0, size)), Outcome::kReceiveFailed) << size;

  const std::string key = Record("RegKey", Wide(u"Early"), kHkcu, 1);
  const std::string name = Record("RegVnm", Wide(u"v"), 3);
  // Each case gets a proper end record, so that it fails for its own fault. The limits are passed
  // by one each: a path of 7695 characters, a value name of 513 and data of 8193 bytes. The last
  // two lack the key or the name that they belong to.
  const std::string malformed[] = {
      key + Record("Header", Padded("Ver 2.00", 16)),
      Record("Other"),
      Record("RegKey", Wide(u"k"), 1),
      Record("RegKey", U16('k'), kHkcu),
      Record("RegKey", Wide(std::u16string(15 * 513, u'k')), kHkcu),
      key + Record("RegVnm", Wide(std::u16string(513, u'v'))),
      key + name + Record("RegVdt", std::string(8193, 'd')),
      name + Record("RegVdt"),
      key + Record("RegVdt"),
  };
  for (const std::string& records : malformed) EXPECT_EQ(ApplyRegistry(records + kEof), Outcome::kReceiveFailed);
  // Records are applied as they are read, so the key that came ahead of the fault exists, yet no
  // value got in.
  EXPECT_TRUE(os::RegistryKey::Open(os::CurrentUser(u"Early"))->ValueNames()->empty());

  changed_ = false;
  EXPECT_EQ(ApplyRegistry(kHeader + kEof), Outcome::kDone);
  EXPECT_FALSE(changed_);
}

TEST_F(TransferFiles, KeepTheOldDatabaseWhenItsSectionIsCutOrMalformed) {
  PutDatabase({u"Stock"}, {kOld});
  std::vector<std::string> files;
  for (size_t size = 0; size < kStockFile.size() - kEof.size(); ++size) files.push_back(kStockFile.substr(0, size));
  // A good row goes ahead of each bad one, so nothing may be stored before the whole section is
  // decoded. One entry makes a buffer of 16 bytes, which a text at 17 or two bytes at 15 overrun.
  // The two blobs of 32 bytes claim the same buffer twice.
  for (const std::string& row : {
           Row(2, Entry(kNumber, 1, 0)),
           Row(1, Entry(kText, 17, 0)),
           Row(1, Entry(kText, 16, 0) + U16('x')),
           Row(1, Entry(kData, 2, 15)),
           Row(1, Entry(kData, 2, 0xFFFFFFFF)),
           Row(2, Entry(kData, 32, 0) + Entry(kData, 32, 0)),
           U16(1) + U32(0xFFFFFFFF) + Entry(kNumber, 1, 0),
       })
    files.push_back(kHeader + kStockHead + kScrewRow + row + U16(0) + kEof);
  files.push_back(kStockName + U32(7) + U16(5) + std::string(40, '\0') + U16(0) + kEof);
  files.push_back(Record("DBaseName", std::string(64, 'n')) + U32(7) + U16(0) + U16(0) + kEof);
  files.push_back(Record("Header", Padded("Ver 2.00", 16)) + kStockFile);
  for (const std::string& file : files) {
    EXPECT_EQ(ApplyDatabases(file), Outcome::kReceiveFailed) << file.size();
    ASSERT_THAT(RecordsOf(u"Stock"), ElementsAre(kOld)) << file.size();
  }
}

// Names match without regard to case. While the database is held open, its name, type and sort
// orders stay and only the records change; once the handle is gone, the whole database is
// replaced.
TEST_F(TransferFiles, ReplaceADatabaseOrOnlyItsRecordsWhileItIsOpen) {
  PutDatabase({u"STOCK", 1}, {kOld, kOld});
  {
    const auto held = os::Database::Open(u"Stock");
    EXPECT_EQ(ApplyDatabases(kStockFile), Outcome::kDone);
  }
  EXPECT_THAT(*os::ListDatabases(), ElementsAre(os::DatabaseInfo{u"STOCK", 1}));
  EXPECT_THAT(RecordsOf(u"Stock"), ElementsAre(kScrew));

  // An unknown tag is skipped here, while a registry file with one is refused.
  EXPECT_EQ(ApplyDatabases(Record("Other") + kStockFile), Outcome::kDone);
  EXPECT_THAT(*os::ListDatabases(), ElementsAre(kStock));
  EXPECT_THAT(RecordsOf(u"Stock"), ElementsAre(kScrew));
}

TEST_F(TransferFiles, FailWhenADatabaseCannotBeOpened) {
  struct Deleting : RecordedProgress {
    void SetPosition(int) override { os::DeleteDatabase(u"Stock").Ignore(); }
  } progress;
  PutDatabase(kStock, {kScrew});
  EXPECT_EQ(ExportDatabases(kFile, kEverything, progress), Outcome::kSendFailed);
}

TEST_F(TransferFiles, NeverReportAFailedWriteAsDone) {
  test::ForEachFailingChange(
      [] {
        os::DeleteKey(os::CurrentUser(u"ControlPanel")).Ignore();
        PutDatabase({u"Stock"}, {kOld});
      },
      [&] {
        return ApplyRegistry(kOwnerFile) == Outcome::kDone && ApplyDatabases(kStockFile) == Outcome::kDone &&
               ExportRegistry(kFile, {Item::kRegUser}, progress_) == Outcome::kDone &&
               ExportDatabases(u"\\Temp\\second", kEverything, progress_) == Outcome::kDone;
      },
      [](bool done) {
        // A run that fails may leave anything; one that reports success must have left both files
        // exact.
        EXPECT_TRUE(!done || FileText(kFile) + FileText(u"\\Temp\\second") == kOwnerFile + kStockFile);
      });
}

TEST_F(TransferFiles, StopAtACancel) {
  progress_.cancel_at_update = 3;
  EXPECT_EQ(ExportRegistry(kFile, kEverything, progress_), Outcome::kCancelled);
  EXPECT_EQ(progress_.positions.size(), 3);
  // The three recorded positions still stand, so the import meets the cancel from its start and
  // must not change the registry.
  EXPECT_EQ(ApplyRegistry(kOwnerFile), Outcome::kCancelled);
  EXPECT_FALSE(changed_);
}

}  // namespace
}  // namespace unitclone
