// The command line, the script and the StartUp folder.
#include "apps/unitclone/jobs.h"
#include "apps/unitclone/script.h"
#include "apps/unitclone/startup_files.h"
#include "apps/unitclone/tests/support.h"
#include "platform/files/host_side.h"
#include "platform/testing/faults.h"

namespace unitclone {
namespace {

using testing::HasSubstr;
using testing::Not;

const ControlPaths kPaths(u"\\Windows");
constexpr os::Path kLink = u"\\Windows\\スタートアップ\\x.lnk";
constexpr os::Path kTravellingLink = u"\\Windows\\$UnitCloneTmp\\x.lnk";

std::string Line(std::string_view path) {
  const std::string word = os::ToMultibyte(os::ToWide(path));
  return "/SO " + word + " " + word + "\r\n";
}

Outcome List(const ControlPaths& paths, Selection selection) {
  RecordedProgress progress;
  return WriteScript(paths, selection, progress);
}

TEST(CommandLine, NamesTheJobAndItsItems) {
  const std::pair<std::u16string_view, Request> cases[] = {
      {u"/R ", {Job::kReceive, {}}},
      {u"x/r /s", {Job::kReceive, {}}},
      {u"/s", {Job::kSend, kEverything}},
      {u"/sx /r", {Job::kSend, kEverything}},
      {u"/sr", {Job::kSend, {Item::kRamDisk}}},
      {u"/SfxTa", {Job::kSend, {Item::kFlashDisk, Item::kDateTime, Item::kRegAll}}},
      {u"/suyd", {Job::kSend, {Item::kRegUser, Item::kRegSystem, Item::kDatabases}}},
      {u"/rs", {}},
      {u"r", {}},
      {u"/", {}},
  };
  for (const auto& [line, request] : cases) EXPECT_TRUE(ParseCommandLine(line) == request) << os::ToUtf8(line);
}

TEST(Script, ListsTheRamDiskWithoutWhatMustNotTravel) {
  test::Unit unit;
  ASSERT_TRUE(os::CreateFolder(kPaths.temporary_folder));
  for (const os::Path path :
       {u"\\a b\\表\\c", u"\\a b\\old.#$%", u"\\recycled\\r", u"\\Windows\\nxce.log",
        u"\\Windows\\スタートアップ\\sub\\y", u"\\1\\2\\3\\4\\5\\6\\7\\8\\9\\a\\b\\c\\d\\e\\f\\g\\h"})
    PutFile(path, "");
  PutFile(kLink, "link");
  ASSERT_EQ(List(kPaths, {Item::kRamDisk}), Outcome::kDone);

  const std::string script = FileText(kPaths.script);
  EXPECT_THAT(script, HasSubstr(Line(R"("\a b")") + Line(R"("\a b\表")") + Line(R"("\a b\表\c")")));
  EXPECT_THAT(script, HasSubstr(Line(R"(\Windows\スタートアップ\sub\y)") + Line(R"(\Windows\$UnitCloneTmp\x.lnk)")));
  EXPECT_EQ(FileText(kTravellingLink), "link");
  EXPECT_THAT(script, HasSubstr("\\f\\g\r\n"));
  for (const char* absent : {"\\g\\h", "#$%", "recycled", "nxce.log", "FlashDisk", "UnitClone.exe", "$Script", "Tmp\r"})
    EXPECT_THAT(script, Not(HasSubstr(absent)));
}

TEST(Script, ListsTheTransferFilesLastAndOnlyThere) {
  test::Unit unit;
  const ControlPaths paths(u"\\FlashDisk\\z");
  for (const os::Path path : {os::Path(paths.registry_file), os::Path(u"\\FlashDisk\\Calibrate.dat")})
    PutFile(path, "");
  ASSERT_TRUE(os::CreateFolder(paths.temporary_folder));
  ASSERT_EQ(List(paths, {Item::kFlashDisk}), Outcome::kDone);
  EXPECT_THAT(FileText(paths.script),
              testing::EndsWith(Line(R"(\FlashDisk\z)") + Line(R"(\FlashDisk\z\$CopyStart.$$$)") +
                                Line(R"(\FlashDisk\z\$DBStart.$$$)")));
  EXPECT_THAT(FileText(paths.script), Not(HasSubstr("Calibrate")));
}

TEST(Script, FailsOnAPathThatItCannotWrite) {
  test::Unit unit;
  PutFile(u"\\한", "");
  EXPECT_EQ(List(kPaths, {Item::kRamDisk}), Outcome::kSendFailed);
  for (const auto& [length, outcome] : {std::pair{111U, Outcome::kDone}, {112, Outcome::kSendFailed}}) {
    const std::u16string folder = u'\\' + std::u16string(length, u'f');
    ASSERT_TRUE(os::CreateFolder(folder));
    EXPECT_EQ(List(ControlPaths(folder), {}), outcome);
  }
}

TEST(StartUpFiles, ReplaceOneThatIsInUseOrLeaveItWhereItWas) {
  test::Unit unit;
  std::optional<posix::Executable> running;
  test::ForEachFailingChange(
      [&] {
        running.reset();
        PutFile(kLink, "old");
        PutFile(kTravellingLink, "new");
        running = *posix::HoldExecutable(kLink);
      },
      [] {
        InstallStartUpFiles(kPaths.temporary_folder);
        return true;
      },
      [](bool) { EXPECT_THAT(FileText(kLink), testing::AnyOf("old", "new")); });
  EXPECT_EQ(FileText(kLink) + FileText(u"\\Windows\\x.#$%"), "newold");
  EXPECT_FALSE(os::FolderExists(kPaths.temporary_folder));
}

TEST(Jobs, CleanUpAfterACancelAtAnyUpdateAndWithoutTheLinkProgram) {
  test::Unit unit;
  const ControlPaths paths(u"\\Temp");
  PutFile(kLink, "link", os::attribute::kReadOnly);
  Outcome outcome = Outcome::kCancelled;
  for (size_t update = 1; outcome == Outcome::kCancelled; ++update) {
    RecordedProgress progress;
    progress.cancel_at_update = update;
    outcome = RunSendJob(paths, {Item::kRamDisk, Item::kRegUser, Item::kDatabases}, progress);
    EXPECT_EQ(os::FindFiles(u"\\Temp\\$*.$$$").error(), os::Error::kNoMoreFiles);
    EXPECT_TRUE(os::ListFolder(paths.temporary_folder)->empty());
  }
  EXPECT_EQ(outcome, Outcome::kSendFailed);

  PutFile(paths.registry_file, "");
  PutFile(paths.temporary_folder + u"\\x.lnk", "arrived");
  RecordedProgress progress;
  bool changed = false;
  EXPECT_EQ(RunReceiveJob(paths, progress, changed), Outcome::kReceiveFailed);
  EXPECT_EQ(FileText(kLink), "arrived");
  EXPECT_EQ(os::FindFiles(u"\\Temp\\$*").error(), os::Error::kNoMoreFiles);
}

}  // namespace
}  // namespace unitclone
