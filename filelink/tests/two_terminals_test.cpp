// NXCE and NxceClone between two units.
#include "filelink/tests/with_pc.h"
#include "platform/files/host_side.h"
#include "platform/kernel/clock.h"
#include "platform/screen/driver.h"
#include "platform/testing/two_units.h"

namespace nexor {
namespace {

using testing::StartsWith;

constexpr os::Path kNxce = u"\\Windows\\NXCE.exe";
constexpr os::Path kClone = u"\\Windows\\NxceClone.exe";

class TwoTerminals : public test::TwoUnits {
 protected:
  TwoTerminals() : TwoUnits(/*by_cable=*/true) {}

  // As RunOnBoth, over the cable. A port hears what arrives before its program has set the line with the settings
  // that it had, as a UART would, and the normal side speaks as soon as the other side's open has raised its carrier.
  // So the side in mode H opens the cable first, and the normal side starts once that has set its line.
  std::pair<uint32_t, uint32_t> RunOnBothByCable(std::u16string_view sending, std::u16string_view receiving) const {
    const uint32_t sender = sender_.Start(kNxce, sending);
    EXPECT_TRUE(test::Eventually([&] { return sender_.Sim("cable status").ends_with("115200 8N1"); }));
    const uint32_t receiver = receiver_.Start(kNxce, receiving);
    const uint32_t sent = sender_.ExitCode(sender, true).value();
    receiver_.Select();
    return {sent, receiver_.ExitCode(receiver, true).value()};
  }
};

TEST_F(TwoTerminals, CopyATreeOverIrdaAndOverTheCable) {
  PutFile(u"\\d\\a", Noise(1'000'000));
  PutFile(u"\\d\\表\\b", "b");
  EXPECT_EQ(RunOnBoth(kNxce, uR"(/Y={IRDA,,H} /SR \d\*.* \e\)", u"/Y={IRDA,,}"), std::pair(0U, 0U));
  EXPECT_EQ(RunOnBothByCable(uR"(/Y={COM1,115200,H} /SR \d\*.* \f\)", u"/Y={COM1,115200,}"), std::pair(0U, 0U));
  for (const std::u16string folder : {u"\\e\\", u"\\f\\"}) {
    EXPECT_TRUE(FileText(folder + u"a") == Noise(1'000'000));
    EXPECT_EQ(FileText(folder + u"表\\b"), "b");
  }
}

TEST_F(TwoTerminals, BothStopWhenEitherCancels) {
  // The file is all holes, so it costs nothing, and it is far too long to get through.
  auto file = os::File::Open(u"\\Temp\\large", os::Access::kWrite, os::Creation::kCreateNew);
  ASSERT_TRUE(file->Seek(4'000'000'000) && file->Truncate() && file->Close());
  for (const test::Unit* cancelling : {&receiver_, &sender_}) {
    const uint32_t server = receiver_.Start(kNxce, u"/Y={IRDA,,}");
    const uint32_t client = sender_.Start(kNxce, uR"(/Y={IRDA,,H} /S \Temp\large \Temp\)");
    receiver_.Select();
    ASSERT_TRUE(test::Eventually([] { return os::FileExists(u"\\Temp\\large"); }));
    screen::Driver(*cancelling).WithoutWaiting().Click(ui::kCancel);
    EXPECT_EQ(sender_.ExitCode(client, true), 0xF800);
    EXPECT_EQ(receiver_.ExitCode(server, true), 0xF800);
    EXPECT_FALSE(os::FileExists(u"\\Temp\\large"));
  }
}

TEST_F(TwoTerminals, CloneFoldersAndFilesThatAreInUse) {
  PutFile(u"\\My Files\\x.dll", "new library");
  PutFile(u"\\tool.exe", "new tool");
  PutFile(u"\\script",
          "// the copy\r\n/S \"\\My Files\" \\made\\here\r\n\r\n/S \"\\My Files\" \\p\r\n"
          "/SO\t\"\\My Files\\x.dll\" \\p\\x.dll\r\n/SO \\tool.exe \\p\\tool.exe\r\n"
          "/SO \\Windows\\NxceClone.exe \\Windows\\NxceClone.exe");
  sender_.Run([] { ASSERT_TRUE(os::SetLocalTime({2040, 1, 0, 2})); });
  receiver_.Select();
  PutFile(u"\\p\\x.dll", "old library");
  PutFile(u"\\p\\tool.exe", "old tool");
  const auto loaded = posix::HoldExecutable(u"\\p\\x.dll");
  const auto running = posix::HoldExecutable(u"\\p\\tool.exe");

  EXPECT_EQ(RunOnBoth(kClone, uR"(/Y={IrDA,,H} /T /P \script)", u"/Y={IrDA,,}"), std::pair(0U, 0U));
  EXPECT_TRUE(os::FolderExists(u"\\made\\here"));
  EXPECT_EQ(FileText(u"\\p\\x.dll") + ", " + FileText(u"\\p\\x.#$%"), "new library, old library");
  EXPECT_EQ(FileText(u"\\p\\tool.exe") + ", " + FileText(u"\\p\\tool.#$%"), "new tool, old tool");
  EXPECT_TRUE(os::FileExists(u"\\Windows\\NxceClone.#$%"));
  EXPECT_FALSE(os::FileExists(u"\\p\\NX.TMP") || os::FileExists(u"\\Windows\\NX.TMP"));
  EXPECT_THAT(FileText(u"\\Windows\\NxceClone.LOG"),
              StartsWith("NxceClone.EXE (for .NET) Version : 1.00\r\nProtocl Ver. : 1\r\nTarget ID.   : 412\r\n"));
  receiver_.Run([] { EXPECT_EQ(os::LocalTime().year, 2040); });
}

TEST_F(TwoTerminals, CloneFailsOnWhatIsMissingOrCannotBeMade) {
  PutFile(u"\\missing source", "/S \\none \\none");
  PutFile(u"\\missing card", "/S \\Temp \"\\Storage Card2\\Temp\"");
  EXPECT_EQ(RunOnBoth(kClone, uR"(/Y={IrDA,,H} /P \none)", u"/Y={IrDA,,}"), std::pair(640U, 640U));
  EXPECT_EQ(RunOnBoth(kClone, uR"(/Y={IrDA,,H} /P "\missing source")", u"/Y={IrDA,,}"), std::pair(640U, 640U));
  EXPECT_EQ(RunOnBoth(kClone, uR"(/Y={IrDA,,H} /P "\missing card")", u"/Y={IrDA,,}"), std::pair(256U, 256U));
}

}  // namespace
}  // namespace nexor
