// UnitClone on booted units.
#include "apps/unitclone/tests/support.h"
#include "platform/screen/driver.h"
#include "platform/testing/two_units.h"

namespace unitclone {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr os::Path kProgram = u"\\Windows\\UnitClone.exe";

bool HasControlFiles() { return os::FindFiles(u"\\Windows\\*.$$$").ok(); }

class TwoTerminals : public test::TwoUnits {
 protected:
  // The exit codes of the sender and the receiver, which is selected afterwards.
  std::pair<uint32_t, uint32_t> Copy(std::u16string_view line, os::Path program = kProgram) const {
    return RunOnBoth(program, line, u"/r");
  }
};

TEST_F(TwoTerminals, CopyEverythingButWhatBelongsToTheUnit) {
  constexpr uint32_t kProtected = os::attribute::kHidden | os::attribute::kReadOnly;
  constexpr os::Path kFiles[] = {u"\\d\\e\\a b.txt", u"\\d\\表", u"\\FlashDisk\\f",
                                 u"\\Windows\\スタートアップ\\x.txt"};
  const auto touch = os::LocalMachine(u"HARDWARE\\DEVICEMAP\\TOUCH");
  const os::DatabaseRecord record{{kNumber, uint64_t{1}}, {kText, u"a"}, {kData, os::Buffer{2}}};
  for (const os::Path file : kFiles) PutFile(file, os::ToUtf8(file), kProtected);
  PutFile(u"\\old.#$%", "");
  PutFile(u"\\FlashDisk\\Calibrate.dat", "A");
  PutDatabase({u"Stock", 7}, {record});
  ASSERT_TRUE(os::CreateFolder(u"\\d\\empty") && os::CopyFile(kProgram, u"\\d\\copy.exe", os::IfExists::kFail) &&
              os::MoveFileOver(u"\\d\\copy.exe", kProgram) && os::SetAttributes(kProgram, os::attribute::kNormal));
  for (uint32_t root = 0x80000000; root <= 0x80000003; ++root)
    ASSERT_TRUE(os::WriteDword({os::Root{root}, u"a\\b"}, u"v", root));
  ASSERT_TRUE(os::WriteDword(os::LocalMachine(u"Platform"), u"Build", 1) &&
              os::WriteString(touch, u"CalibrationData", u"A"));
  const os::FileTime written = os::GetFileInfo(kFiles[0])->written;
  sender_.Run([] { ASSERT_TRUE(os::SetLocalTime({2040, 1, 0, 2})); });
  receiver_.Select();
  PutFile(u"\\FlashDisk\\Calibrate.dat", "B");
  ASSERT_TRUE(os::WriteString(touch, u"CalibrationData", u"B"));

  ASSERT_EQ(Copy(u"/s"), std::pair(0U, 30U));
  for (const os::Path file : kFiles) {
    EXPECT_EQ(FileText(file), os::ToUtf8(file));
    EXPECT_EQ(os::GetFileInfo(file)->attributes & kProtected, kProtected);
  }
  EXPECT_LE(std::abs(os::GetFileInfo(kFiles[0])->written.steps - written.steps), 2 * os::FileTime::kPerSecond);
  EXPECT_TRUE(os::FolderExists(u"\\d\\empty") && os::FileExists(u"\\Windows\\unitclone.#$%"));
  EXPECT_FALSE(os::FileExists(u"\\old.#$%") || os::FileExists(u"\\Windows\\NxceClone.#$%"));
  EXPECT_EQ(FileText(u"\\FlashDisk\\Calibrate.dat"), "B");
  for (uint32_t root = 0x80000000; root <= 0x80000003; ++root)
    EXPECT_EQ(os::ReadDword({os::Root{root}, u"a\\b"}, u"v"), root);
  EXPECT_EQ(os::ReadDword(os::LocalMachine(u"Platform"), u"Build"), 5068U);
  EXPECT_TRUE(os::ReadString(touch, u"CalibrationData") == u"B");
  EXPECT_THAT(RecordsOf(u"Stock"), ElementsAre(record));
  EXPECT_FALSE(HasControlFiles() || os::FolderExists(u"\\Windows\\$UnitCloneTmp"));
  sender_.Select();
  EXPECT_FALSE(HasControlFiles());
  EXPECT_THAT(*os::ListFolder(u"\\Windows\\$UnitCloneTmp"), IsEmpty());

  // The receiver boots on the sender's registry, and takes a second copy over the first.
  receiver_.Reset();
  receiver_.Run([] { EXPECT_EQ(os::LocalTime().year, 2040); });
  EXPECT_EQ(Copy(u"/s"), std::pair(0U, 30U));
}

TEST_F(TwoTerminals, CopyOnlyTheDatabasesFromAFolderWithABlank) {
  for (const test::Unit* unit : {&receiver_, &sender_}) {
    unit->Select();
    ASSERT_TRUE(os::CreateFolder(u"\\My Tools") &&
                os::CopyFile(kProgram, u"\\My Tools\\UnitClone.exe", os::IfExists::kFail) &&
                os::CopyFile(u"\\Windows\\NxceClone.exe", u"\\My Tools\\NxceClone.exe", os::IfExists::kFail));
  }
  PutDatabase({u"Stock"}, {});
  sender_.Run([] { ASSERT_TRUE(os::SetLocalTime({2040, 1, 0, 2})); });
  EXPECT_EQ(Copy(u"/sd", u"\\My Tools\\UnitClone.exe"), std::pair(0U, 0U));
  EXPECT_THAT(*os::ListDatabases(), ElementsAre(os::DatabaseInfo{u"Stock"}));
  receiver_.Run([] { EXPECT_NE(os::LocalTime().year, 2040); });
}

TEST_F(TwoTerminals, BothEndAsCancelledWhenTheLinkIs) {
  // The file is all holes, so it costs nothing, and it is far too long to get through.
  auto file = os::File::Open(u"\\FlashDisk\\large", os::Access::kWrite, os::Creation::kCreateNew);
  ASSERT_TRUE(file->Seek(4'000'000'000) && file->Truncate() && file->Close());
  const uint32_t receiving = receiver_.Start(kProgram, u"/r");
  const uint32_t sending = sender_.Start(kProgram, u"/sf");
  receiver_.Select();
  ASSERT_TRUE(test::Eventually([] { return os::FileExists(u"\\FlashDisk\\large"); }));
  screen::Driver(receiver_).WithoutWaiting().Click(ui::kCancel);
  EXPECT_EQ(sender_.ExitCode(sending, true), 27);
  EXPECT_EQ(receiver_.ExitCode(receiving, true), 27);
}

TEST_F(TwoTerminals, OfferARestartAfterRegistryRecords) {
  ASSERT_TRUE(os::WriteString(kOwnerKey, u"Name", u"AB"));
  const screen::Driver screen(receiver_);
  const uint32_t window = receiver_.Start(kProgram, u"");
  screen.WaitForWindow("UnitClone");
  for (const int answer : {ui::kNo, ui::kYes}) {
    screen.WithoutWaiting().Click("受信開始");
    EXPECT_EQ(sender_.Run(kProgram, u"/su"), 0);
    screen.WaitForText(ui::kMessageTextId, "終了しました");
    screen.Click(ui::kOk);
    EXPECT_EQ(screen.MessageText(), "再起動しますか？");
    EXPECT_TRUE(screen.Get(ui::kNo).is_default);
    EXPECT_EQ(receiver_.ExitCode(window, false), 259);
    (answer == ui::kYes ? screen.WithoutWaiting() : screen).Click(answer);
  }
  EXPECT_EQ(receiver_.AwaitBoot(2), 2);
}

class OneTerminal : public testing::Test {
 protected:
  OneTerminal() { unit_.BootWithClockStopped(); }

  uint32_t OpenWindow() const {
    const uint32_t process = unit_.Start(kProgram, u"");
    screen_.WaitForWindow("UnitClone");
    return process;
  }

  // A letter for each check box: "x" checked, "X" checked and greyed, "-" clear.
  std::string Boxes() const {
    std::string boxes;
    for (int id = 4100; id <= 4106; ++id) {
      const screen::Element box = screen_.Get(id);
      boxes += !box.checked ? '-' : box.enabled ? 'x' : 'X';
    }
    return boxes;
  }

  bool AwaitMessage() const {
    return unit_.AdvanceUntil([&] { return !screen_.MessageText().empty(); }, 120s, 5s);
  }

  test::Unit unit_;
  screen::Driver screen_{unit_};
};

TEST_F(OneTerminal, KeepsTheSelectionConsistent) {
  const uint32_t process = OpenWindow();
  EXPECT_EQ(Boxes(), "xxxxXXx");
  const std::pair<int, const char*> clicks[] = {
      {4103, "xxx---x"}, {4104, "xxx-x-x"}, {4105, "xxx--xx"}, {4103, "xxxxXXx"}, {4103, "xxx---x"},
      {4100, "-xx---x"}, {4101, "--x---x"}, {4102, "------x"}, {4106, "-------"},
  };
  for (const auto& [id, boxes] : clicks) {
    EXPECT_TRUE(screen_.Get("送信開始").enabled);
    screen_.Click(id);
    EXPECT_EQ(Boxes(), boxes);
  }
  EXPECT_FALSE(screen_.Get("送信開始").enabled);

  EXPECT_EQ(unit_.Run(kProgram, u"/r"), 0);
  screen_.Click(4022);
  EXPECT_EQ(screen_.Foreground().text, "バージョン情報");
  screen_.Click(ui::kOk);
  for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
    screen_.Turn(orientation);
    EXPECT_THAT(screen_.Clipped(), IsEmpty());
  }
  screen_.Key("Ctrl+Q");
  EXPECT_EQ(unit_.ExitCode(process, true), 0);
}

TEST_F(OneTerminal, RetriesAFailedSendAndTakesACancelSilently) {
  OpenWindow();
  screen_.WithoutWaiting().Click("送信開始");
  ASSERT_TRUE(AwaitMessage());
  EXPECT_EQ(screen_.MessageText(), "送信に失敗しました");
  EXPECT_TRUE(screen_.Get(ui::kCancel).is_default);

  screen_.WithoutWaiting().Click(ui::kRetry);
  screen_.WaitForText(5003, "100");
  EXPECT_EQ(screen_.Foreground().text + screen_.Text(5002), "送信レジストリを調査中です");
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  EXPECT_FALSE(screen_.FindWindow("UnitClone")->enabled);
  screen_.WithoutWaiting().Click(5005);
  unit_.Advance(2s);
  EXPECT_EQ(screen_.Foreground().class_name, "WCE_UnitClone");
  EXPECT_TRUE(screen_.Foreground().enabled);
  EXPECT_FALSE(HasControlFiles());
}

TEST_F(OneTerminal, FailsFromTheCommandLineWithoutAPeer) {
  const auto skipping = unit_.SkipWaits();
  EXPECT_EQ(unit_.Run(kProgram, u"/su"), 28);
  EXPECT_EQ(unit_.Run(kProgram, u"/r"), 29);
  EXPECT_FALSE(HasControlFiles());
}

}  // namespace
}  // namespace unitclone
