/*
 * Checks what is left of files and registry values after a reset, a failed change or a power cut.
 * The three ways to replace a file start from the same two files and must leave the old contents
 * or the new, with no stray file beside them, whereas a plain write may leave a part.
 */
#include <set>

#include "platform/files/tests/files_test.h"
#include "platform/registry/registry.h"
#include "platform/testing/faults.h"

namespace os {
namespace {

constexpr Path kFile = u"\\Temp\\settings";
constexpr Path kSource = u"\\source";
constexpr std::string_view kOld = "old contents";
constexpr std::string_view kNew = "the new contents";

constexpr Status (*kWaysToReplace[])() = {
    [] { return ReplaceFile(kFile, TextBytes(kNew)); },
    [] { return CopyFile(kSource, kFile, IfExists::kOverwrite); },
    [] { return MoveFileOver(kSource, kFile); },
};

class Durability : public Files {
 protected:
  // MoveFileOver takes kSource away, so it has to be written again before another attempt.
  static void Prepare() {
    Write(kFile, kOld);
    Write(kSource, kNew);
  }
};

TEST_F(Durability, AFileAndAValueOutliveAResetAndAPowerCut) {
  const auto write = [](uint32_t round) {
    ASSERT_TRUE(CreateFolders(u"\\FlashDisk\\新しい"));
    Write(u"\\FlashDisk\\新しい\\Note.TXT", std::to_string(round));
    ASSERT_TRUE(WriteDword(LocalMachine(u"Software\\Notes"), u"Round", round));
  };
  // Uses other letter case than `write` does, for the file as well as for the key and the value.
  const auto check = [](uint32_t round) {
    EXPECT_EQ(Contents(u"\\flashdisk\\新しい\\NOTE.txt"), std::to_string(round));
    EXPECT_EQ(ReadDword(LocalMachine(u"\\SOFTWARE\\notes"), u"ROUND"), round);
  };
  unit_.Boot();
  unit_.Run([&] { write(1); });
  unit_.Reset();
  unit_.Run([&] { check(1); });

  // The writer is still running at the cut, so it has closed nothing.
  test::Process writer = unit_.Start([&] {
    write(2);
    // Written last, so once it can be seen the changes of round 2 are complete.
    Write(u"\\written", "");
    Sleep(kForever);
  });
  ASSERT_TRUE(test::Eventually([] { return FileExists(u"\\written"); }));
  unit_.Cut();
  unit_.Boot();
  unit_.Run([&] { check(2); });
}

TEST_F(Durability, AReplacedFileIsOldOrNewWhicheverChangeFails) {
  for (const auto replace : kWaysToReplace) {
    test::ForEachFailingChange(
        Prepare, [&] { return replace().ok(); },
        [](bool replaced) {
          EXPECT_EQ(Contents(kFile), replaced ? kNew : kOld);
          EXPECT_EQ(Names(u"\\Temp\\*"), "settings ");
        });
  }
}

TEST_F(Durability, AReplacedFileIsOldOrNewWhereverThePowerIsCut) {
  unit_.BootWithClockStopped();
  for (const auto replace : kWaysToReplace) {
    // A set, as several cuts may give the same contents. Both must turn up, so cuts that all fall
    // on one side of the switch fail the test.
    std::set<std::string> seen;
    test::ForEachPowerCut(
        unit_, Prepare, [&] { EXPECT_TRUE(replace()); },
        [&] {
          seen.insert(Contents(kFile));
          // The booted unit has WLANLOG.TXT here as well; the test above does not boot.
          EXPECT_EQ(Names(u"\\Temp\\*"), "settings WLANLOG.TXT ");
        });
    EXPECT_THAT(seen, testing::UnorderedElementsAre(kOld, kNew));
  }
}

TEST_F(Durability, APowerCutKeepsCompletedChangesAndTearsAPlainWrite) {
  constexpr auto kKey = CurrentUser(u"Test");
  unit_.BootWithClockStopped();
  std::vector<std::string> seen;
  test::ForEachPowerCut(
      unit_,
      [&] {
        Prepare();
        ASSERT_TRUE(WriteDword(kKey, u"Step", 0));
      },
      [&] {
        ASSERT_TRUE(WriteDword(kKey, u"Step", 1));
        Write(kFile, kNew);
      },
      [&] { seen.push_back(fmt::format("{} {}", *ReadDword(kKey, u"Step"), Contents(kFile))); });
  // In this order: cut before the value, before the write, inside it, and not until both are done.
  // The torn write has 8 of the 16 bytes, since WriteAsChange puts down the first half.
  EXPECT_THAT(seen, testing::ElementsAre("0 old contents", "1 old contents", "1 the new ", "1 the new contents"));
}

}  // namespace
}  // namespace os
