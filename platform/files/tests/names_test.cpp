/*
 * Tests how names are read and which host file they lead to: taking paths apart, patterns, letter
 * case, error numbers, links, the image beneath the unit's own files, and stores. The path tests
 * are pure text, while the others work on a unit that is not booted. Some look at the host's
 * folders directly, to plant what the calls must not follow or to check the exact spelling on
 * disk.
 */
#include <filesystem>
#include <fstream>

#include "platform/files/host_side.h"
#include "platform/files/stores.h"
#include "platform/files/tests/files_test.h"

namespace os {
namespace {

namespace fs = std::filesystem;

constexpr Path kImageFile = u"\\Windows\\LumaStack.dll";

TEST(Paths, AreTakenApartAndJoined) {
  struct Case {
    Path path, folder, name, extension;
  };
  // All slashes before the last name go with the split, so "/a.d//b" gives "/a.d" and "b". A dot
  // in the folder makes no extension.
  for (const Case& c : {Case{u"\\a\\b.c.txt", u"\\a", u"b.c.txt", u".txt"}, Case{u"\\a", u"\\", u"a", u""},
                        Case{u"a.b", u"", u"a.b", u".b"}, Case{u"/a.d//b", u"/a.d", u"b", u""},
                        Case{u"\\a\\", u"\\a", u"", u""}, Case{}}) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(FolderOf(c.path), c.folder);
    EXPECT_EQ(FileNameOf(c.path), c.name);
    EXPECT_EQ(ExtensionOf(c.path), c.extension);
  }
  EXPECT_EQ(JoinPath(u"\\a\\", u"\\b"), u"\\a\\b");
  EXPECT_EQ(JoinPath(u"\\", u"b"), u"\\b");
}

TEST(Paths, FitPatterns) {
  struct Case {
    Path name, pattern;
    bool fits;
  };
  // For "a.txt.txt" the star must reach past the first ".txt". Letter case is ignored beyond ASCII
  // too, as with the full-width A.
  for (const Case& c : {Case{u"README", u"*.*", true}, Case{u"README", u"read*.*", true},
                        Case{u"a.TXT", u"*.txt", true}, Case{u"a.txt.bak", u"*.txt", false},
                        Case{u"a.txt.txt", u"*.txt", true}, Case{u"ab", u"a?", true}, Case{u"a", u"a?", false},
                        Case{u"Ａ.dat", u"ａ.*", true}, Case{u"ab.c", u"a.*", false}, Case{u"a", u"", false}}) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.fits) << ToUtf8(c.name) << " " << ToUtf8(c.pattern);
  }
}

TEST_F(Files, AreFoundHoweverThePathIsSpelt) {
  ASSERT_TRUE(CreateFolders(u"\\Temp\\Ärger"));
  Write(u"\\Temp\\Ärger\\Note.TXT", "old");
  // Spelt otherwise, this must write to the same file and leave its name as it was made.
  Write(u"\\TEMP\\äRGER\\note.txt", "new");
  // The folder "x" does not exist: ".." takes it away in the text before anything is looked up. A
  // path without a leading slash starts at the root as well.
  for (const Path path :
       {u"temp\\ärger\\NOTE.txt", u"\\\\Temp//Ärger\\Note.TXT\\", u"\\Temp\\.\\x\\..\\Ärger\\Note.TXT"}) {
    EXPECT_EQ(Contents(path), "new") << ToUtf8(path);
  }
  EXPECT_EQ(Names(u"\\temp\\ärger\\*"), "Note.TXT ");
  // The new name finds the file itself, which must not count as an entry in the way.
  ASSERT_TRUE(MoveFile(u"\\Temp\\Ärger\\note.txt", u"\\Temp\\Ärger\\NOTE.txt"));
  EXPECT_EQ(Names(u"\\temp\\ärger\\*"), "NOTE.txt ");
}

TEST_F(Files, GiveTheErrorOfABadPath) {
  Write(u"\\file", "x");
  // Error 2 is a missing last name, 3 a missing folder or a file in the place of one, and 5 a
  // folder read as a file.
  EXPECT_EQ(Contents(u"\\Temp\\missing"), "error 2");
  EXPECT_EQ(Contents(u"\\missing\\file"), "error 3");
  EXPECT_EQ(Contents(u"\\file\\file"), "error 3");
  EXPECT_EQ(Contents(u"\\Temp"), "error 5");
  EXPECT_EQ(Contents(u"\\Temp\\*"), "error 123");
  // The length is given so that the NUL and the "x" after it count.
  EXPECT_EQ(Contents(Path(u"\\file\0x", 7)), "error 123");
  EXPECT_EQ(Contents(u"\\" + std::u16string(1, char16_t{0xD800})), "error 123");
  // These are 265 characters; the length is checked before the spare slashes are dropped.
  EXPECT_EQ(Contents(u"\\Temp" + std::u16string(kMaxPath, u'\\')), "error 206");
}

TEST_F(Files, ReachNothingOutsideTheUnit) {
  const fs::path outside = unit_.ScratchFolder();
  std::ofstream(outside / "secret") << "secret";
  const fs::path temp = fs::path(unit_.folder()) / "files/Temp";
  // Links made on the host must look as if they were not there.
  fs::create_directory_symlink(outside, temp / "folder");
  fs::create_symlink(outside / "secret", temp / "file");

  // At the root ".." leads nowhere, so this asks for \etc\passwd within the unit and misses the
  // folder. The next asks for \registry.db and misses the file.
  EXPECT_EQ(Contents(u"\\..\\..\\etc\\passwd"), "error 3");
  EXPECT_EQ(Contents(u"\\Temp\\..\\..\\registry.db"), "error 2");
  EXPECT_EQ(Contents(u"\\Temp\\folder\\secret"), "error 3");
  EXPECT_EQ(Contents(u"\\Temp\\file"), "error 2");
  EXPECT_EQ(Names(u"\\Temp\\*.*"), "error 18");
  EXPECT_FALSE(CreateFolders(u"\\Temp\\folder\\made"));
  // Must succeed without writing through the link, so the 6 bytes of "secret" remain.
  Write(u"\\Temp\\file", "overwritten");
  EXPECT_EQ(fs::file_size(outside / "secret"), 6u);
  EXPECT_FALSE(fs::exists(outside / "made"));
}

TEST_F(Files, AreListedByName) {
  for (const Path name : {u"b.txt", u"C", u"A.TXT"}) Write(JoinPath(u"\\Temp", name), "x");
  // The order is that of the upper-case names; by character code "C" would come before "b.txt".
  EXPECT_EQ(Names(u"\\Temp\\*.*"), "A.TXT b.txt C ");
  EXPECT_EQ(Names(u"\\Temp\\*.txt"), "A.TXT b.txt ");
  EXPECT_EQ(Names(u"temp"), "Temp ");
  EXPECT_EQ(Names(u"\\Temp\\*.bmp"), "error 18");
  EXPECT_EQ(Names(u"\\missing\\*.*"), "error 3");
  EXPECT_EQ(Names(u"\\Win*"), "Windows ");
}

TEST_F(Files, MoveWithoutReplacing) {
  ASSERT_TRUE(CreateFolder(u"\\Temp\\a"));
  Write(u"\\Temp\\a\\one", "1");
  Write(u"\\Temp\\a\\two", "2");
  EXPECT_EQ(MoveFile(u"\\Temp\\a\\one", u"\\Temp\\a\\TWO").error(), Error::kAlreadyExists);
  EXPECT_EQ(CopyFile(u"\\Temp\\a\\one", u"\\Temp\\a\\TWO", IfExists::kFail).error(), Error::kFileExists);
  // The target is the source itself in other letter case.
  EXPECT_EQ(CopyFile(u"\\Temp\\a\\one", u"\\Temp\\a\\ONE", IfExists::kOverwrite).error(), Error::kSharingViolation);
  EXPECT_EQ(MoveFile(u"\\Temp\\a", u"\\Temp\\A\\inside").error(), Error::kAccessDenied);
  EXPECT_EQ(CreateFolder(u"\\Temp\\A").error(), Error::kAlreadyExists);
  EXPECT_EQ(CreateFolders(u"\\Temp\\a\\one\\x").error(), Error::kAlreadyExists);
  EXPECT_EQ(RemoveFolder(u"\\Temp\\a").error(), Error::kDirectoryNotEmpty);

  ASSERT_TRUE(MoveFile(u"\\Temp\\a", u"\\FlashDisk\\b"));
  // The result has the contents of "one" and the spelling of the replaced "two".
  ASSERT_TRUE(MoveFileOver(u"\\FlashDisk\\b\\one", u"\\FlashDisk\\b\\TWO"));
  EXPECT_EQ(Names(u"\\FlashDisk\\b\\*"), "two ");
  EXPECT_EQ(Contents(u"\\FlashDisk\\b\\two"), "1");
  EXPECT_FALSE(FolderExists(u"\\Temp\\a"));
}

TEST_F(Files, OfTheImageAreHiddenButNeverChanged) {
  const std::string original = Contents(kImageFile);
  EXPECT_EQ(GetFileInfo(kImageFile)->attributes, attribute::kInRom);
  EXPECT_EQ(DeleteFile(kImageFile).error(), Error::kAccessDenied);
  EXPECT_EQ(SetAttributes(kImageFile, attribute::kHidden).error(), Error::kAccessDenied);
  EXPECT_EQ(AppendToFile(kImageFile, TextBytes("x")).error(), Error::kAccessDenied);
  EXPECT_EQ(RemoveFolder(u"\\Windows").error(), Error::kAccessDenied);
  EXPECT_EQ(MoveFile(u"\\Windows", u"\\Other").error(), Error::kAccessDenied);

  constexpr Path kOtherCase = u"\\WINDOWS\\lumastack.DLL";
  // The move must come last, as it takes \own away and the copy needs it. IfExists::kFail does not
  // stop the copy, since a file of the image does not count as one in the way.
  const std::function<Status()> kWaysToHide[] = {
      [&] { return WriteFile(kOtherCase, TextBytes("own")); },
      [&] { return ReplaceFile(kOtherCase, TextBytes("own")); },
      [&] { return CopyFile(u"\\own", kOtherCase, IfExists::kFail); },
      [&] { return MoveFile(u"\\own", kOtherCase); },
  };
  Write(u"\\own", "own");
  for (const auto& hide : kWaysToHide) {
    ASSERT_TRUE(hide());
    EXPECT_EQ(Contents(kImageFile), "own");
    EXPECT_EQ(Names(kOtherCase), "LumaStack.dll ");
    EXPECT_TRUE(fs::exists(unit_.folder() + "/files/Windows/LumaStack.dll")) << "the dynamic linker would miss it";
    // Deletes the unit's own file, after which that of the image shows again.
    ASSERT_TRUE(DeleteFile(kImageFile));
    EXPECT_TRUE(Contents(kImageFile) == original);
  }

  // Moving a file of the image makes a copy, which is an ordinary file without kInRom.
  ASSERT_TRUE(MoveFile(kImageFile, u"\\moved"));
  EXPECT_TRUE(Contents(u"\\moved") == original && Contents(kImageFile) == original);
  EXPECT_EQ(GetFileInfo(u"\\moved")->attributes, attribute::kNormal);
}

TEST_F(Files, StayOnAStoreWhileItIsNotMounted) {
  EXPECT_EQ(GetFileInfo(u"\\flashdisk")->attributes, attribute::kFolder | attribute::kTemporary);
  EXPECT_EQ(MountStore(u"TEMP").error(), Error::kAlreadyExists);
  EXPECT_EQ(MountStore(u"Temp\\Card").error(), Error::kInvalidName);
  EXPECT_EQ(UnmountStore(u"Temp").error(), Error::kPathNotFound);

  ASSERT_TRUE(MountStore(u"Test Card"));
  EXPECT_EQ(RemoveFolder(u"\\Test Card").error(), Error::kAccessDenied);
  Write(u"\\Test Card\\photo", "kept");
  // Must not take away the mark of a store, or the unmounting below would fail.
  ASSERT_TRUE(SetAttributes(u"\\Test Card", attribute::kNormal));
  ASSERT_TRUE(UnmountStore(u"test card"));
  EXPECT_EQ(Contents(u"\\Test Card\\photo"), "error 3");
  ASSERT_TRUE(MountStore(u"TEST CARD"));
  EXPECT_EQ(Contents(u"\\Test Card\\photo"), "kept");
}

TEST_F(Files, FillAStoreAndNoOther) {
  ASSERT_TRUE(MountStore(u"Small"));
  posix::SetCapacity(u"small", 10);
  const uint64_t free_in_memory = GetDiskSpace(u"\\")->free;
  // Uses 6 of the 10 bytes, so the 5 of each failing call below do not fit, while the last 4 fill
  // the store exactly.
  Write(u"\\Small\\a", "123456");
  EXPECT_EQ(GetDiskSpace(u"\\Small")->total, 10u);
  EXPECT_EQ(GetDiskSpace(u"\\Small")->free, 4u);
  EXPECT_EQ(GetDiskSpace(u"\\Temp")->free, free_in_memory);

  Write(u"\\five", "12345");
  EXPECT_EQ(AppendToFile(u"\\Small\\a", TextBytes("12345")).error(), Error::kDiskFull);
  EXPECT_EQ(CopyFile(u"\\five", u"\\Small\\b", IfExists::kFail).error(), Error::kDiskFull);
  EXPECT_EQ(MoveFile(u"\\five", u"\\Small\\b").error(), Error::kDiskFull);
  EXPECT_EQ(ReplaceFile(u"\\Small\\b", TextBytes("12345")).error(), Error::kDiskFull);
  EXPECT_TRUE(AppendToFile(u"\\Small\\a", TextBytes("7890")));
  // No failed call may leave a part of \Small\b behind.
  EXPECT_EQ(Names(u"\\Small\\*"), "a ");
}

}  // namespace
}  // namespace os
