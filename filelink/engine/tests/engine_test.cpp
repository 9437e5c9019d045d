/*
 * Checks the engine's building blocks without a link to a peer: result codes, the table of phases
 * and events, path handling, the file walk and the changes made to files. The table and path tests
 * compare plain values, while the file tests first create a test::Unit and put their files on it.
 * The two tests of failing changes hand over three functions, which set up the files, make the
 * change and check what is left. The check is given the result of the change, so one function
 * states both the outcome of success and that of failure.
 */
#include "filelink/engine/file_service.h"
#include "filelink/engine/file_walk.h"
#include "filelink/engine/matrix.h"
#include "filelink/engine/paths.h"
#include "filelink/tests/with_pc.h"
#include "platform/registry/registry.h"
#include "platform/testing/faults.h"

namespace nexor {
namespace {

using testing::ElementsAre;

// 0x0112 gives 256 (0x0100) and 0x0F82 gives 3968 (0x0F80), so the low seven bits are dropped
// there, while 0x100A, 0xDC01 and 0xF800 come out whole. The rows from 0x0203 to 0x0400 have
// results of their own, 640 to 644, and a file error can decide between them.
TEST(EndStatus, GivesItsResultCode) {
  const std::pair<EndStatus, uint32_t> cases[] = {
      {{0x0000}, 0},
      {{0x0112}, 256},
      {{0x0203}, 640},
      {{0x0210}, 641},
      {{0x0205}, 640},
      {{0x0400}, 644},
      {{0x0F82}, 3968},
      {{0x0F00}, 0x0F00},
      {{0x100A}, 0x100A},
      {{0xDC01}, 0xDC01},
      {{0xF800}, 0xF800},
      {{.word = 0x0202, .file_error = FileError::kRead}, 640},
      {{.word = 0x0208, .file_error = FileError::kWrite}, 642},
      {{.word = 0x0320, .file_error = FileError::kRead}, 643},
  };
  for (const auto& [status, result] : cases) EXPECT_EQ(EndStatusResult(status), result) << std::hex << status.word;
}

// Each row is a phase and lists the numbers of the events that it allows. Whole lists are
// compared, so an event allowed by mistake fails the test just as a missing one does.
TEST(ActionMatrix, AllowsExactlyTheProtocolsEventsInEachPhase) {
  const std::vector<int> allowed[] = {
      {0, 1, 2, 12},
      {2,  3,  5,  6,  11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26, 27, 28, 30,
       32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70},
      {2, 4, 14, 15, 16, 17, 18, 25, 26, 27},
      {2, 7, 10, 14, 15, 16, 17, 20, 25, 26, 27},
      {2, 9, 12, 14, 15, 16, 17, 18, 25, 26, 27, 31},
      {2, 8, 12, 14, 15, 16, 17, 21, 25, 26, 27, 29},
      {2,  14, 15, 16, 17, 25, 26, 27, 29, 31, 33, 35, 37, 39, 41,
       43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 71},
  };
  // The bounds 7 and 72 have to grow with the enums and the table above; an event numbered 72
  // would not be looked at.
  for (uint8_t phase = 0; phase < 7; ++phase) {
    std::vector<int> events;
    for (uint8_t event = 0; event < 72; ++event) {
      if (ActionFor(MatrixPhase{phase}, MatrixEvent{event}) != Action::kSequenceError) events.push_back(event);
    }
    EXPECT_EQ(events, allowed[phase]) << PhaseName(MatrixPhase{phase});
  }
  EXPECT_EQ(EventName(MatrixEvent{28}), "AP Execute File Append Request Frame Send");
  // The spelling of this text is part of the expectation: it has to equal what EventName gives,
  // letter for letter.
  EXPECT_EQ(EventName(MatrixEvent{43}), "PC Execute Make Dircetory Answer Frame Receive");
}

// The columns are the end code, the event for sending it and the event for receiving it. The two
// do not run in parallel: 0x05 has its own event 17 when sent, but arrives as 26, like 0x01.
TEST(ActionMatrix, SortsEndIndicationsByTheirCode) {
  const std::tuple<uint8_t, int, int> cases[] = {{0x00, 13, 24}, {0xDC, 13, 24}, {0xF6, 13, 24}, {0xF8, 14, 25},
                                                 {0x01, 15, 26}, {0x02, 16, 27}, {0x04, 16, 27}, {0x05, 17, 26}};
  for (const auto& [code, sent, received] : cases) {
    EXPECT_EQ(static_cast<int>(EndEventFor(code)), sent);
    EXPECT_EQ(static_cast<int>(*DecodeFrameEvent({FrameKind::kRequest, 'E', 0, {9, code}})), received);
  }
  // These letters mean something in requests only; in an answer they must give no event.
  for (const char letter : {'E', 'I', 'R', 'B'}) EXPECT_FALSE(DecodeFrameEvent({FrameKind::kAnswer, letter}));
}

TEST(Paths, TellSeparatorsFromSecondBytes) {
  // "ム" ends in 0x80, and "表" and "濬" (led by 0xE0) in the code of the backslash.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"\\プログラム\\", u"a.txt"}, {u"\\a\\", u"表.txt"}, {u"\\a\\", u"濬.txt"}, {u"\\表\\濬\\", u"表"}};
  for (const auto& [directory, name] : cases) {
    const std::string path = "C:" + os::ToMultibyte(directory + name);
    EXPECT_EQ(os::FromMultibyte(SplitPath(path).directory), directory);
    EXPECT_EQ(os::FromMultibyte(SplitPath(path).name), name);
  }
  // Two folders must give two levels. Taking the second byte of either character for a backslash
  // would cut the names in the wrong place.
  EXPECT_EQ(FolderLevels(os::ToMultibyte(u"\\表\\濬\\")).size(), 2);
  // 0x81 is the first half of a two-byte character, and with nothing after it the text can't be
  // converted.
  EXPECT_FALSE(ToWide("\\a\\\x81"));
}

TEST(Paths, KeepAReceivedFileInsideItsDestination) {
  // The list has two entries, parted by "::". The second fits although the case differs, and what
  // follows its folder, s\a, is kept below the destination.
  EXPECT_EQ(BuildReceiveName("\\in\\", "C:\\x\\*::C:\\out\\*.*", true, "C:\\OUT\\s\\a"), "\\in\\s\\a");
  EXPECT_EQ(BuildReceiveName("\\in\\", "C:\\out\\*.*", false, "C:\\out\\s\\a"), "\\in\\a");
  // The path fits no entry of the list, so only the file's own name is kept, even with subfolders.
  EXPECT_EQ(BuildReceiveName("\\in\\", "C:\\out\\*.*", true, "C:\\else\\a"), "\\in\\a");
  EXPECT_FALSE(BuildReceiveName("\\in\\", "C:\\out\\*.*", true, "C:\\out\\..\\Windows\\a"));
  // Here the text after the last backslash is "../Windows/a", so taking the last name alone would
  // still lead upwards. The forward slashes have to be noticed too.
  EXPECT_FALSE(BuildReceiveName("\\in\\", "C:\\out\\*.*", false, "C:\\out\\../Windows/a"));
}

std::vector<std::string> Walk(std::string_view entry, WalkKind kind) {
  std::vector<std::string> paths;
  FileWalk walk(entry, kind);
  while (const auto file = walk.NextWalkFile()) paths.push_back(file->info.path);
  return paths;
}

TEST(FileWalk, TakesSubfoldersFirst) {
  const test::Unit unit;
  for (const auto* path : {u"\\d\\a.txt", u"\\d\\b.bin", u"\\d\\s\\c.txt", u"\\d\\s\\t\\a.txt", u"\\d\\u\\e.txt",
                           u"\\Windows\\bare.txt"}) {
    PutFile(path, "x");
  }
  // The deepest folder comes first and a folder's own files come after its subfolders. The drive
  // letter is gone from the paths found.
  EXPECT_THAT(Walk("C:\\d\\*.txt", WalkKind::kTree),
              ElementsAre("\\d\\s\\t\\a.txt", "\\d\\s\\c.txt", "\\d\\u\\e.txt", "\\d\\a.txt"));
  EXPECT_THAT(Walk("\\d\\", WalkKind::kFolder), ElementsAre("\\d\\a.txt", "\\d\\b.bin"));
  EXPECT_THAT(Walk("\\d\\A.TXT", WalkKind::kTree), ElementsAre("\\d\\s\\t\\a.txt", "\\d\\a.txt"));
  // A name without a folder is looked for in the Windows folder, and the path found has that
  // folder in lower case.
  EXPECT_THAT(Walk("bare.txt", WalkKind::kFolder), ElementsAre("\\windows\\bare.txt"));
}

TEST(FileService, LeavesAReplacedFileWholeWhenAnyChangeFails) {
  const test::Unit unit;
  const EngineBuild build;
  constexpr uint32_t kProtected = os::attribute::kReadOnly | os::attribute::kHidden;
  test::ForEachFailingChange(
      [] {
        // An earlier round may have left either file behind, the first one read-only, so both are
        // removed before the old file is put back.
        DeleteTemporaryFile(u"\\d\\a");
        DeleteTemporaryFile(u"\\d\\NX.TMP");
        PutFile(u"\\d\\a", "old", kProtected);
      },
      [&] {
        StatusRegister status;
        // The file object and the status are new in each round and gone before the check runs, so
        // whatever the destructor puts right is included in what is checked.
        ReceivedFile file(build, status, u"\\d\\a", /*overwrite_read_only=*/true);
        const bool done = file.BackUpOldFile() && file.Write(os::TextBytes("ne")) && file.Write(os::TextBytes("w")) &&
                          file.Complete({.time = {1, 1, 2020}});
        EXPECT_EQ(status.TakeEndStatus().word == 0, done);
        return done;
      },
      [&](bool done) {
        EXPECT_EQ(FileText(u"\\d\\a"), done ? "new" : "old");
        // A failed replacement must also give the old file its read-only and hidden attributes
        // back.
        EXPECT_EQ(os::GetFileInfo(u"\\d\\a")->attributes, done ? os::attribute::kNormal : kProtected);
      });
}

TEST(FileService, AppendsWhollyOrNotAtAll) {
  const test::Unit unit;
  const std::string part = Noise(12'000);
  test::ForEachFailingChange(
      [&] {
        // A leftover NX.TMP would make the append refuse, as the end of this test shows, so each
        // round starts without one.
        DeleteTemporaryFile(u"\\d\\NX.TMP");
        PutFile(u"\\d\\a", "old");
        PutFile(u"\\d\\part", part);
      },
      [] { return AppendReceivedPart(u"\\d\\part", u"\\d\\a"); },
      [&](bool done) { EXPECT_EQ(FileText(u"\\d\\a"), done ? "old" + part : "old"); });

  PutFile(u"\\d\\a", "old");
  PutFile(u"\\d\\NX.TMP", "another file's");
  EXPECT_FALSE(AppendReceivedPart(u"\\d\\part", u"\\d\\a"));
  EXPECT_EQ(FileText(u"\\d\\a"), "old");
  EXPECT_EQ(FileText(u"\\d\\NX.TMP"), "another file's");
}

TEST(FileService, NeverMakesAStoresFolderAndKnowsTheDrives) {
  const test::Unit unit;
  constexpr std::u16string_view kStores[] = {u"\\SD Card", u"\\FlashDisk"};
  // The store is not there, and its name is given in lower case. It must still be recognized, or
  // an ordinary folder would take the store's name.
  EXPECT_FALSE(MakeFolders("\\sd card\\a\\b.txt", kStores));
  EXPECT_FALSE(os::FolderExists(u"\\SD Card"));
  EXPECT_TRUE(MakeFolders("\\FlashDisk\\a\\b\\c.txt", kStores));
  EXPECT_TRUE(os::FolderExists(u"\\FlashDisk\\a\\b"));

  EXPECT_EQ(DiskSpace('F', Model::kQM047).total_bytes, os::GetDiskSpace(u"\\FlashDisk")->total);
  EXPECT_EQ(DiskSpace('D', Model::kQM047).status, 2);
  EXPECT_EQ(DiskSpace('Q', Model::kQM047).status, 2);
  // Drive D is unknown until this value names its folder, so the check for status 2 has to come
  // before it.
  ASSERT_TRUE(os::WriteString(os::CurrentUser(u"Software\\VANTO\\NXCE\\DRIVE"), u"D", u"\\FlashDisk"));
  EXPECT_EQ(DiskSpace('D', Model::kQM047).status, 0);
}

}  // namespace
}  // namespace nexor
