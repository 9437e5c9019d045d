// The asynchronous API against the simulated PC.
#include "nexorlib.h"

#include "devicecore.h"
#include "filelink/tests/application.h"
#include "filelink/tests/with_pc.h"
#include "platform/posix/unit_control.h"
#include "platform/registry/registry.h"

namespace nexor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using NexorLib = WithPc;

int32_t Open(Application& app, const char16_t* port, uint16_t mode = NXR_CLIENT, const NXRCOMSET* serial = nullptr) {
  return app.Await(NXROpen(port, "127.0.0.1", serial, mode, app.Value(), app.kMessage));
}

// Flags, stage, class and detail.
std::string ErrorRecord() {
  NXRERRSTAT error;
  NXRReadErrStat(1, &error);
  return os::ToHex(os::BytesOf(error).first(4), " ");
}

NXRSTATUS Status() {
  NXRSTATUS status{};
  NXRReadStatus(1, &status);
  return status;
}

TEST_F(NexorLib, RefusesBadArgumentsAndCallsOutOfTurn) {
  Serve("irda");
  unit_.RunSkippingWaits([] {
    Application app;
    EXPECT_EQ(NXRBeep(1), -1);
    EXPECT_EQ(ErrorRecord(), "00 00 10 00");
    EXPECT_EQ(NXRClose(1, 0), -1);
    EXPECT_EQ(NXRClose(2, 0), -2);
    EXPECT_EQ(Open(app, u"LAN", NXR_SERVER), -2);
    EXPECT_EQ(Open(app, u"IRDA", 3), -2);
    EXPECT_EQ(Open(app, u"LPT1"), -2);

    ASSERT_EQ(NXROpen(u"irda", nullptr, nullptr, 1, app.Value(), app.kMessage), 1);
    EXPECT_EQ(Open(app, u"IRDA"), -1);
    EXPECT_EQ(ErrorRecord(), "00 00 10 0C");
    ASSERT_THAT(app.Notices(), ElementsAre(0));
    EXPECT_EQ(Open(app, u"IRDA"), -1);
    EXPECT_EQ(ErrorRecord(), "00 00 10 00");

    const std::u16string too_long(256, u'a');
    const std::string bytes(2001, 'a');
    NXRDISKINFO disk;
    for (const int32_t result :
         {NXRFileSend(1, 3, u"\\a", u"C:\\", 1), NXRFileSend(1, 1, u"\\a", u"C:\\", 0),
          NXRFileSend(1, 1, u"\\a", u"C:\\b", 1), NXRFileSend(1, 1, u"\\a", u"C:\\*\\", 1),
          NXRFileSend(1, 1, u"\\a::", u"C:\\", 1), NXRFileRecv(1, 1, nullptr, u"\\", 1),
          NXRFileDelete(1, too_long.c_str()), NXRFileAdd(1, u"\\a::\\b", u"C:\\a"), NXRFileMove(1, u"C:\\a?", u"C:\\b"),
          NXRGetDiskInfo(1, u'1', &disk), NXRMsgSend(1, std::u16string(1025, u'a').c_str()),
          NXRDataSend(1, bytes.c_str() + 2001 - 26, "", 0, 0, 0, 0, 0, 0),
          NXRDataSend(1, "", bytes.data(), 2001, 0, 0, 0, 0, 0)}) {
      EXPECT_EQ(result, -2);
    }
    // The code page lacks this character, and its stand-in "?" would match other files.
    EXPECT_EQ(NXRFileDelete(1, u"C:\\한.txt"), -2);
    EXPECT_EQ(NXRFileRecv(1, 1, u"C:\\한.txt", u"\\", 1), -2);
    EXPECT_EQ(NXRBeep(2), -1);
    EXPECT_EQ(app.Await(NXRBeep(1)), 0);
  });
}

TEST_F(NexorLib, OpensAComPortOnAModelThatHasOne) {
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", u"VANTO QL458"));
  Serve("com1");
  unit_.Sim("pc line 38400 8E2");
  unit_.RunSkippingWaits([&] {
    Application app;
    for (const NXRCOMSET bad : {NXRCOMSET{9, 2, 3, 1}, {8, 1, 3, 1}, {8, 2, 0, 1}, {8, 2, 3, 3}})
      EXPECT_EQ(Open(app, u"COM1", 1, &bad), -2);
    const NXRCOMSET serial{NXR_B38K, NXR_DATA_8, NXR_PARITY_EVEN, NXR_STOP_2};
    for (const auto* port : {u"COM10", u"COM", u"USB"}) EXPECT_EQ(Open(app, port, 1, &serial), -2);
    EXPECT_EQ(Open(app, u"Com9", 1, &serial), 1);
    EXPECT_EQ(ErrorRecord(), "00 00 10 09");
    EXPECT_EQ(Open(app, u"com1", 1, &serial), 0);
    EXPECT_EQ(unit_.Sim("cable status"), "carrier on, queues 131072 in 5120 out, 38400 8E2");
  });
  EXPECT_THAT(Frames().front(), StartsWith("< 01 58 78 17 00 00 00 31 34 35 38 57"));
}

TEST_F(NexorLib, RepeatsTheIdentificationWithinOneReceiveWait) {
  Serve("usb");
  for (const auto* fault : {"pc fault deaf-once", "pc fault garbled-id"}) {
    unit_.Sim(fault);
    unit_.RunSkippingWaits([] {
      Application app;
      EXPECT_EQ(Open(app, u"USB"), 0);
      EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
    });
    EXPECT_EQ(std::ranges::count_if(Frames(), [](const std::string& line) { return line.starts_with("< 01 58"); }), 2);
  }
  unit_.Sim("pc fault silence");
  unit_.RunSkippingWaits([] {
    Application app;
    const os::Instant start = os::Now();
    EXPECT_EQ(Open(app, u"USB"), 1);
    EXPECT_GE(os::Now() - start, 30s);
    EXPECT_LT(os::Now() - start, 45s);
    EXPECT_EQ(ErrorRecord(), "00 00 01 08");
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
    EXPECT_EQ(SysGetAPO(), 0);
  });
}

TEST_F(NexorLib, ServesThePcUntilItEnds) {
  Serve("irda");
  PutOnPc("part", "+");
  PutFile(u"\\d\\a", "a");
  for (const auto* command : {R"(append C:\part C:\d\a)", R"(move C:\d\a C:\d\b)", R"(mkdir C:\e)", R"(list C:\e\*.*)",
                              R"(touch C:\none 2020-01-01T00:00:00 0)", "clock 2030-01-02T03:04:05",
                              "message こんにちは", "end", R"(delete C:\)", R"(delete C:\windows)"}) {
    Do(command);
  }
  unit_.RunSkippingWaits([] {
    Application app;
    ASSERT_EQ(Open(app, u"IRDA"), 0);
    ASSERT_EQ(NXRIdle(1, u"unit 7"), 0);
    EXPECT_THAT(app.Notices(), ElementsAre(2, 3, 2, 2, 2, 2, 2, 2, 4));
    EXPECT_EQ(std::tuple(Status().state, Status().sub_state, std::u16string(Status().name)),
              std::tuple(4, 13, u"こんにちは"));
    EXPECT_EQ(os::LocalTime().year, 2030);
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
    for (const auto* record : {"01 00 01 14", "01 00 02 10"}) {
      ASSERT_EQ(Open(app, u"IRDA"), 0);
      EXPECT_EQ(app.Await(NXRIdle(1, nullptr)), 1);
      EXPECT_EQ(ErrorRecord(), record);
      EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
    }
  });
  EXPECT_EQ(FileText(u"\\d\\b"), "a+");
  EXPECT_TRUE(os::FolderExists(u"\\e"));
  EXPECT_THAT(Frames(), Contains("< 00 56 66 19 00 " + os::ToHex(os::Buffer(25), " ") + " 2B FF"));
  EXPECT_THAT(History(), ElementsAre("idle \"unit 7\"", "PC ended with 0x0000", "idle \"\"",
                                     "terminal ended with 0x0114", "idle \"\"", "terminal ended with 0x0210"));
}

TEST_F(NexorLib, HasThePcRefuseAMalformedCommandBeforeItIsQueued) {
  Serve("irda");
  const std::pair<const char*, const char*> refused[] = {
      {"clock yesterday", "a time is written as 2024-05-06T12:34:56"},
      {"clock 2030-01-02T03:04:05Z", "a time is written as 2024-05-06T12:34:56"},
      {"touch C:\\a 2020-01-01T00:00:00 hidden", "usage: do touch PATH TIME ATTRIBUTES"},
      {"send C:\\a \\d\\ sideways", "usage: do send"},
      {"beep twice", "usage: do beep"},
      {"frame maybe X 0", "usage: do frame"},
      {"bytes 0G", "usage: do bytes HEX"},
      {"end soon", "usage: do end [STATUS]"},
      {"dance", "the PC has no command \"dance\""},
  };
  for (const auto& [command, reason] : refused) {
    EXPECT_THAT([&] { Do(command); }, ThrowsMessage<posix::ControlError>(HasSubstr(reason))) << command;
  }
  Do("clock 2030-01-02T03:04:05");
  Do("end");
  unit_.RunSkippingWaits([] {
    Application app;
    ASSERT_EQ(Open(app, u"IRDA"), 0);
    ASSERT_EQ(NXRIdle(1, nullptr), 0);
    EXPECT_EQ(app.Notices().back(), 4);
    EXPECT_EQ(os::LocalTime().year, 2030);
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
  });
}

TEST_F(NexorLib, InServerModeMakesRequestsOnceThePeerIsIdle) {
  unit_.BootWithClockStopped();
  unit_.Sim("pc role caller");
  Serve("irda");
  Do("beep");
  Do("idle a-rather-long-name");
  unit_.RunSkippingWaits([] {
    Application app;
    ASSERT_EQ(Open(app, u"IRDA", NXR_SERVER), 0);
    EXPECT_EQ(NXRBeep(1), -1);
    EXPECT_EQ(ErrorRecord(), "03 00 10 01");
    uint16_t progress = 0;
    char16_t text[26];
    ASSERT_EQ(NXRCmdRecv(1, &progress, text), 0);
    EXPECT_THAT(app.Notices(), ElementsAre(2, 0));
    EXPECT_EQ(std::pair(progress, std::u16string(text)), std::pair(uint16_t{2}, std::u16string(u"a-rather-lon")));
    EXPECT_EQ(app.Await(NXRBeep(1)), 0);
  });
}

TEST_F(NexorLib, ARequestInterruptsTheServing) {
  Serve("irda");
  unit_.RunSkippingWaits([&] {
    Application app;
    // Before the PC has asked for anything the session closes; afterwards the request runs.
    for (const bool served : {false, true}) {
      ASSERT_EQ(Open(app, u"IRDA"), 0);
      if (served) Do("clock");
      ASSERT_EQ(NXRIdle(1, nullptr), 0);
      os::Sleep(1s);
      EXPECT_EQ(app.Await(NXRBeep(1)), 0);
      EXPECT_EQ(History().back(), served ? "beep" : "terminal ended with 0x0000");
    }
  });
}

TEST_F(NexorLib, HandsOverDataBlocks) {
  Serve("irda");
  Do("data reply hello 7 8 9 70000");
  Do("frame request Z 0 0102");
  unit_.RunSkippingWaits([&] {
    Application app;
    ASSERT_EQ(Open(app, u"IRDA"), 0);
    EXPECT_EQ(app.Await(NXRDataSend(1, "ask", "abc", 3, 1, 2, 3, 400, 5)), 0);
    EXPECT_EQ(app.Await(NXRIdle(1, nullptr)), 0);
    EXPECT_EQ(std::tuple(Status().state, Status().sub_state, Status().block_length), std::tuple(1, 18, 39));
    EXPECT_THAT(Frames().back(), StartsWith("> 01 5A"));

    char name[26];
    char data[2000];
    uint16_t length;
    uint8_t codes[4];
    uint32_t value;
    ASSERT_EQ(NXRDataRecvEnd(1, name, data, &length, codes, codes + 1, codes + 2, &value, codes + 3), 0);
    EXPECT_EQ(std::tuple(std::string(name), std::string(data, length), value), std::tuple("reply", "hello", 70000));
    EXPECT_THAT(codes, ElementsAre(7, 1, 8, 9));
    EXPECT_THAT(app.Notices(), ElementsAre(1));
    EXPECT_EQ(ErrorRecord(), "01 00 01 07");
  });
  EXPECT_EQ(History().front(), "data \"ask\" codes 1 2 3 5 value 400 size 3");
}

TEST_F(NexorLib, TakesOnlyThePortsOwnTimerForATimeOut) {
  Serve("irda");
  unit_.RunSkippingWaits([] {
    Application app;
    ASSERT_EQ(Open(app, u"IRDA"), 0);
    ASSERT_EQ(NXRIdle(1, nullptr), 0);
    // Timer 2 of the hidden window is left alone, however often it fires while the terminal waits for the PC.
    ASSERT_TRUE(ui::FindWindow({}, u"NXRCB").SetTimer(2, 100ms));
    ui::DispatchUntil([] { return Status().state != 1; }, 5s);
    EXPECT_EQ(Status().state, 1);
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);
  });
}

TEST_F(NexorLib, ReportsTheStageOfAFailureAndStopsAtAClose) {
  Serve("irda");
  PutOnPc("a", Noise(200'000));
  PutFile(u"\\d\\a", "old");
  unit_.RunSkippingWaits([&] {
    Application app;
    ASSERT_EQ(Open(app, u"IRDA"), 0);
    EXPECT_EQ(app.Await(NXRFileRecv(1, 1, u"C:\\none", u"\\d\\", 1)), 1);
    EXPECT_EQ(ErrorRecord(), "04 01 02 02");
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 0);

    unit_.Sim("pc fault silence 1");
    ASSERT_EQ(Open(app, u"IRDA"), 0);
    ASSERT_EQ(NXRFileRecv(1, 1, u"C:\\a", u"\\d\\", 1), 0);
    os::Sleep(1s);
    EXPECT_EQ(app.Await(NXRClose(1, 0)), 1);
    EXPECT_THAT(app.Notices(), ElementsAre(0));
    EXPECT_EQ(ErrorRecord(), "00 05 F8 00");
    EXPECT_EQ(Status().state, 2);
  });
  EXPECT_EQ(Frames().back(), "< 01 45 00 02 00 00 F8 C0 FE");
  EXPECT_EQ(FileText(u"\\d\\a"), "old");
}

}  // namespace
}  // namespace nexor
