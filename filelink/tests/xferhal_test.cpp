#include "xferhal.h"

#include "devicecore.h"
#include "filelink/tests/application.h"
#include "filelink/tests/with_pc.h"
#include "platform/registry/registry.h"

namespace nexor {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;
using XferHal = WithPc;

std::string ErrorRecord() {
  NXRERRSTAT error;
  EXPECT_EQ(NXRReadErrorStatus(1, &error), 0);
  return os::ToHex(os::BytesOf(error), " ");
}

TEST_F(XferHal, SendsAFileAndHoldsThePowerUntilTheClose) {
  Serve("lan");
  PutFile(u"\\Temp\\a.bin", Noise(10'000));
  unit_.Run([] {
    Application app;
    const NXRCOMSET serial{8, 2, 3, 1};
    EXPECT_EQ(NXROpen(u"COM1", nullptr, &serial, 1, app.Value(), app.kMessage), -2);
    EXPECT_EQ(ErrorRecord(), "00 00 10 02 00 00 00 00");
    EXPECT_EQ(ErrorRecord(), "00 00 00 00 00 00 00 00");

    ASSERT_EQ(NXROpen(u"LAN", "127.0.0.1", nullptr, 1, app.Value(), app.kMessage), 1);
    EXPECT_THAT(app.Notices(), ElementsAre(0));
    ASSERT_EQ(NXRSendFile(1, 1, u"\\Temp\\a.bin", u"C:\\in\\", 1), 0);
    const auto notices = app.Notices();
    ASSERT_GE(notices.size(), 3);
    EXPECT_EQ(std::pair(notices.front(), notices.back()), std::pair(2U, 0U));
    EXPECT_THAT(std::vector(notices.begin() + 1, notices.end() - 1), Each(3));

    NXRSTATUS status;
    ASSERT_EQ(NXRReadStatus(1, &status), 0);
    EXPECT_EQ(std::u16string(status.name), u"\\Temp\\a.bin");
    EXPECT_THAT(
        (std::vector<uint32_t>{status.state, status.sub_state, status.total_size, status.total_done, status.file_done}),
        ElementsAre(2, 1, 10'000, 10'000, 10'000));
    EXPECT_EQ(SysGetAPO(), 1);
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
    EXPECT_EQ(SysGetAPO(), 0);
  });
  EXPECT_EQ(PcText("in/a.bin"), Noise(10'000));
}

TEST_F(XferHal, ReachesEveryRequest) {
  Serve("irda");
  PutOnPc("out/a.txt", "one");
  PutOnPc("out/s/b.txt", "two");
  PutFile(u"\\more", "+");
  unit_.RunSkippingWaits([] {
    Application app;
    ASSERT_EQ(app.Await(NXROpen(u"IrDA", nullptr, nullptr, 1, app.Value(), app.kMessage)), 0);
    NXRSYSINFO peer;
    ASSERT_EQ(NXRGetSystemInfo(1, &peer), 0);
    EXPECT_EQ(os::AsText(os::BytesOf(peer)), std::string_view("\x2A\0"
                                                              "1PC1W",
                                                              7));

    EXPECT_EQ(app.Await(NXRAddFile(1, u"\\more", u"C:\\out\\a.txt")), 0);
    NXRFILEINFO info{u"C:\\out\\a.txt", {6, 5, 2024, 56, 34, 12}, 0, 2};
    EXPECT_EQ(app.Await(NXRSetFileInfo(1, &info)), 0);
    info = {};
    EXPECT_EQ(app.Await(NXRGetFileInfoEx(1, 1, u"C:\\out\\*.txt", &info)), 0);
    EXPECT_EQ(std::u16string(info.name), u"C:\\out\\a.txt");
    EXPECT_EQ(std::tuple(info.size, info.attributes, info.time.year, info.time.second), std::tuple(4, 2, 2024, 56));
    EXPECT_EQ(app.Await(NXRSetFileInfoEx(1, &info)), 0);
    EXPECT_EQ(app.Await(NXRGetFileInfo(1, 2, u"C:\\out\\*.txt", &info)), 0);
    EXPECT_EQ(std::tuple(info.name[0], info.size), std::tuple(0, 0));

    NXRDATETIME time{2, 1, 2030, 0, 4, 3, 0x55};
    EXPECT_EQ(app.Await(NXRMakeDirectory(1, u"C:\\made\\", &time, 0)), 0);
    EXPECT_EQ(app.Await(NXRDateTime(1, 2, &time)), 0);
    time = {.spare = 0x55};
    EXPECT_EQ(app.Await(NXRDateTime(1, 1, &time)), 0);
    EXPECT_EQ(std::tuple(time.year, time.hour, time.spare), std::tuple(2030, 3, 0x55));
    NXRDISKINFO disk{};
    EXPECT_EQ(app.Await(NXRGetDiskInfo(1, u'c', &disk)), 0);
    EXPECT_TRUE(disk.status == 0 && disk.total_bytes > 0);
    EXPECT_EQ(app.Await(NXRSendMessage(1, u"完了")), 0);
    EXPECT_EQ(app.Await(NXRBeep(1)), 0);

    EXPECT_EQ(app.Await(NXRReceiveFile(1, 2, u"C:\\out\\*.*", u"\\in\\", 1)), 0);
    EXPECT_EQ(app.Await(NXRMoveFile(1, u"C:\\out\\a.txt", u"C:\\made\\")), 0);
    // The last transfer took subfolders in, and so does this.
    EXPECT_EQ(app.Await(NXRDeleteFile(1, u"C:\\out\\*.txt")), 0);
    uint16_t progress;
    char16_t text[26];
    EXPECT_EQ(NXRReceiveCommand(1, &progress, text), -1);
    EXPECT_EQ(NXRIdle(1, u"thirteen char"), -2);
    EXPECT_EQ(app.Await(NXRClose(1, 0xDC05)), 0);
  });
  EXPECT_EQ(FileText(u"\\in\\a.txt") + FileText(u"\\in\\s\\b.txt"), "one+two");
  EXPECT_EQ(PcText("made/a.txt") + PcText("out/s/b.txt"), "one+<missing>");
  EXPECT_THAT(History(), ElementsAre("clock set to 2030-01-02 03:04:00", "message \"完了\"", "beep", StartsWith("sent"),
                                     StartsWith("sent"), "terminal ended with 0xDC05"));
}

TEST_F(XferHal, ServesOnlyTheModelsThatItKnows) {
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", u"VANTO QM063"));
  unit_.Boot();
  unit_.Run([] {
    EXPECT_EQ(NXROpen(u"IRDA", nullptr, nullptr, 1, 0, 0), -6);
    EXPECT_EQ(NXRBeep(1), -6);
  });
}

}  // namespace
}  // namespace nexor
