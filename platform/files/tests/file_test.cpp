/*
 * Tests files through the public calls: position and access, sharing, attributes and times,
 * running programs and version resources. Tests that need a second process, a clock they can set
 * or a running program boot the unit first; the others use its files without a boot.
 */
#include <fcntl.h>

#include <array>
#include <filesystem>

#include "platform/files/host_side.h"
#include "platform/files/tests/files_test.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "platform/loader/file_version.h"

namespace os {
namespace {

constexpr Path kFile = u"\\Temp\\file";
constexpr Path kProgram = u"\\Temp\\Program.exe";

TEST_F(Files, AreReadWrittenAndCutAtThePosition) {
  auto file = File::Open(kFile, Access::kReadWrite, Creation::kCreateNew);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->Write(TextBytes("0123456789")));
  // The position is 10 after the write, so -11 would lead to -1. Going back 3 from the end gives
  // 7, with three bytes left to read.
  EXPECT_EQ(file->Seek(-11, Origin::kCurrent).error(), Error::kNegativeSeek);
  EXPECT_EQ(file->Seek(-3, Origin::kEnd), 7u);
  std::array<uint8_t, 8> buffer{};
  EXPECT_EQ(file->Read(buffer), 3u);
  EXPECT_EQ(buffer[0], '7');
  // Cuts at position 4, which leaves the "0123" that the last line reads back.
  ASSERT_TRUE(file->Seek(4) && file->Truncate() && file->Close());
  EXPECT_EQ(file->Write(TextBytes("x")).error(), Error::kInvalidHandle);

  EXPECT_EQ(File::Open(kFile, Access::kWrite, Creation::kCreateNew).error(), Error::kFileExists);
  // kOpenAlways must not empty a file that is already there.
  EXPECT_EQ(File::Open(kFile, Access::kRead, Creation::kOpenAlways)->Write(buffer).error(), Error::kAccessDenied);
  EXPECT_EQ(File::Open(kFile, Access::kWrite, Creation::kOpenAlways)->Read(buffer).error(), Error::kAccessDenied);
  EXPECT_EQ(Contents(kFile), "0123");
}

TEST_F(Files, AreSharedOnlyAsBothSidesAllow) {
  // The second open comes while the first file is still held. The access of each side must be
  // within the share mode of the other.
  struct Case {
    Access first_access;
    Share first_share;
    Access second_access;
    Share second_share;
    bool opens;
  };
  Write(kFile, "kept");
  int row = 0;
  // In the third and fifth rows the first side allows the second, but the second's own share mode
  // does not cover what the first is doing. The sixth is the fifth with Share::kWrite for the
  // second, and opens.
  for (const Case& c : {
           Case{Access::kRead, Share::kNone, Access::kRead, Share::kReadWrite, false},
           Case{Access::kRead, Share::kRead, Access::kRead, Share::kRead, true},
           Case{Access::kRead, Share::kRead, Access::kRead, Share::kWrite, false},
           Case{Access::kRead, Share::kRead, Access::kWrite, Share::kReadWrite, false},
           Case{Access::kWrite, Share::kRead, Access::kRead, Share::kRead, false},
           Case{Access::kWrite, Share::kRead, Access::kRead, Share::kWrite, true},
           Case{Access::kReadWrite, Share::kReadWrite, Access::kReadWrite, Share::kReadWrite, true},
       }) {
    SCOPED_TRACE(++row);
    const auto first = File::Open(kFile, c.first_access, Creation::kOpenExisting, c.first_share);
    ASSERT_TRUE(first);
    // The second file closes at the end of this statement and the first with the round, so no row
    // affects the next.
    EXPECT_EQ(File::Open(kFile, c.second_access, Creation::kOpenExisting, c.second_share).error(),
              c.opens ? Error::kNone : Error::kSharingViolation);
  }
}

TEST_F(Files, AreHeldByAnotherProcessUntilItDies) {
  Write(kFile, "kept");
  Write(u"\\other", "other");
  unit_.Boot();
  test::Process holder = unit_.Start([] {
    const auto file = File::Open(kFile, Access::kRead, Creation::kOpenExisting, Share::kRead);
    // Made after the open, so its presence shows that the file is held.
    Write(u"\\opened", "");
    Sleep(kForever);
  });
  ASSERT_TRUE(test::Eventually([] { return FileExists(u"\\opened"); }));
  // All six calls run before the loop looks at a result, so each relies on those before it having
  // left the file in place.
  for (const Status status : {WriteFile(kFile, {}), ReplaceFile(kFile, {}), DeleteFile(kFile), MoveFile(kFile, u"\\x"),
                              CopyFile(u"\\other", kFile, IfExists::kOverwrite), MoveFileOver(u"\\other", kFile)}) {
    EXPECT_EQ(status.error(), Error::kSharingViolation);
  }
  EXPECT_EQ(Contents(kFile), "kept");
  holder.Kill();
  // Tries again, as the marks go once the dead process's files have been closed.
  EXPECT_TRUE(test::Eventually([] { return DeleteFile(kFile).ok(); }));
}

TEST_F(Files, KeepAttributesAndTimesThroughCopiesAndMoves) {
  constexpr uint32_t kAttributes = attribute::kReadOnly | attribute::kHidden;
  const FileTime time = *ToFileTime({.year = 2005, .month = 3, .day = 4, .second = 7, .millisecond = 89});
  {
    // kReadOnly does not bar the handle that creates the file. The time is set before the write
    // and must outlast it. The block ends to close the file, since Share::kNone would refuse the
    // copy.
    auto file = File::Open(kFile, Access::kWrite, Creation::kCreateAlways, Share::kNone, kAttributes);
    ASSERT_TRUE(file && file->SetWriteTime(time) && file->Write(TextBytes("abc")));
  }
  ASSERT_TRUE(CopyFile(kFile, u"\\copy", IfExists::kFail));
  ASSERT_TRUE(MoveFile(u"\\copy", u"\\FlashDisk\\moved"));
  const FileInfo moved = *GetFileInfo(u"\\FlashDisk\\moved");
  EXPECT_EQ(moved.attributes, kAttributes);
  EXPECT_EQ(moved.written, time);
  EXPECT_EQ(moved.size, 3u);

  // kReadOnly refuses each of these, whereas the copy and the move above needed to change only
  // other names.
  for (const Status status : {DeleteFile(kFile), WriteFile(kFile, {}), ReplaceFile(kFile, {}),
                              CopyFile(u"\\FlashDisk\\moved", kFile, IfExists::kOverwrite)}) {
    EXPECT_EQ(status.error(), Error::kAccessDenied);
  }
  ASSERT_TRUE(SetAttributes(kFile, attribute::kNormal));
  // HostTimes raises a time before 1980 to the first day of that year.
  ASSERT_TRUE(File::Open(kFile, Access::kWrite, Creation::kOpenExisting)->SetWriteTime(FileTime{0}));
  EXPECT_EQ(GetFileInfo(kFile)->written, *ToFileTime({.year = 1980, .month = 1, .day = 1}));
  EXPECT_TRUE(DeleteFile(kFile));
}

TEST_F(Files, AreStampedByTheUnitsClock) {
  unit_.BootWithClockStopped();
  unit_.Run([] {
    const FileTime created = *ToFileTime({.year = 2007, .month = 1, .day = 2});
    const FileTime changed = *ToFileTime({.year = 2009, .month = 5, .day = 6});
    SetSystemTime(created);
    Write(kFile, "a");
    SetSystemTime(changed);
    EXPECT_EQ(GetFileInfo(kFile)->written, created);
    ASSERT_TRUE(AppendToFile(kFile, TextBytes("b")));
    EXPECT_EQ(GetFileInfo(kFile)->written, changed);
    // Adding to a file does not stamp its folder; creating it did.
    EXPECT_EQ(GetFileInfo(u"\\Temp")->written, created);
  });
}

TEST_F(Files, OfARunningProgramAreRenamedButNotOverwritten) {
  // Straight from the host, without the permission to run it.
  const std::string host_file = unit_.folder() + "/files/Temp/Program.exe";
  std::filesystem::copy_file(test::TestFile("versioned.exe"), host_file);
  // Mode 0644 has no sticky bit, so the attributes must read as kNormal below.
  std::filesystem::permissions(host_file, std::filesystem::perms(0644));
  unit_.Boot();
  unit_.Run([] {
    const auto program = Process::Start(u"\\TEMP\\program.EXE");
    ASSERT_TRUE(program);
    EXPECT_EQ(GetFileInfo(kProgram)->attributes, attribute::kNormal);
    // These respect the mark of a running program, which the rename below passes over.
    for (const Status status : {WriteFile(kProgram, {}), ReplaceFile(kProgram, {}), DeleteFile(kProgram)}) {
      EXPECT_EQ(status.error(), Error::kSharingViolation);
    }
    EXPECT_TRUE(ReadFile(kProgram));
    ASSERT_TRUE(MoveFile(kProgram, u"\\Temp\\old.exe"));
    // The mark lies on the file and not on its name, so the move has not shaken it off.
    EXPECT_EQ(DeleteFile(u"\\Temp\\old.exe").error(), Error::kSharingViolation);
    ASSERT_TRUE(program->Terminate(0));
    program->Wait();
    EXPECT_TRUE(DeleteFile(u"\\Temp\\old.exe"));
  });
}

TEST_F(Files, ThatTheHostMayHaveMappedAreNotRewrittenInPlace) {
  for (const Creation creation : {Creation::kCreateAlways, Creation::kOpenExisting}) {
    unit_.Put(test::TestFile("versioned.exe"), kProgram);
    const std::string original = Contents(kProgram);
    // Takes the place of a mapping: an open descriptor keeps reading the same host file, whatever
    // is put under its name later.
    const posix::Descriptor mapped(open(posix::HoldExecutable(kProgram)->host_path.c_str(), O_RDONLY));

    ASSERT_TRUE(File::Open(kProgram, Access::kWrite, creation)->Write(TextBytes("new")));
    EXPECT_TRUE(AsText(posix::ReadAll(mapped.get()).value()) == original);
    // kCreateAlways leaves just "new". kOpenExisting changes the first 3 bytes and must carry the
    // rest over from the old host file.
    EXPECT_TRUE(Contents(kProgram) == "new" + (creation == Creation::kOpenExisting ? original.substr(3) : ""));
  }
}

TEST_F(Files, TellTheirVersionIfTheyAreWholeAndHaveOne) {
  unit_.Put(test::TestFile("versioned.exe"), kProgram);
  const auto version = ReadFileVersion(kProgram);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->text, u"2, 10, 0, 345");
  EXPECT_THAT(version->parts, testing::ElementsAre(2, 10, 0, 345));

  const std::string whole = Contents(kProgram);
  // A file cut to any of these sizes, even by its last byte alone, must give no version rather
  // than a partial one.
  for (const size_t size : {size_t{0}, size_t{20}, size_t{64}, whole.size() - 1}) {
    Write(kFile, whole.substr(0, size));
    EXPECT_EQ(ReadFileVersion(kFile).error(), Error::kNotFound) << size;
  }
  EXPECT_EQ(ReadFileVersion(u"\\missing").error(), Error::kFileNotFound);
}

}  // namespace
}  // namespace os
