// The compatibility API against the simulated PC.
#include "devicecore.h"
#include "filelink/tests/with_pc.h"
#include "nexorcompat.h"
#include "nexorlib.h"
#include "platform/net/host_side.h"

namespace nexor {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::StartsWith;

// The result of a call if it succeeded, else its status code, negated.
int Outcome(int32_t result) { return result != 0 ? result : -GetVtxErrorCodeEx(); }

// Runs the API inside a process of the simulated unit while commands steer the simulated PC.
// Connected brings both to the same starting point, so that a test's own calls and the PC's queued
// commands begin after the handshake.
class Compatible : public WithPc {
 protected:
  // Runs `calls` on a connected session. The PC's queued commands wait for the first receive.
  void Connected(std::initializer_list<std::string> commands, const std::function<void()>& calls) {
    Serve("irda");
    // The PC has to accept the handshake with 0, or ConnectEx fails.
    Do("data ConnectFirstDSend 0");
    Do("yield");
    for (const std::string& command : commands) Do(command);
    unit_.RunSkippingWaits([&] {
      ASSERT_EQ(SelectDeviceEx(u"IRDA", 0, 0, 0), 1);
      ASSERT_EQ(Outcome(ConnectEx()), 1);
      // Drops the handshake from the PC's records, and the read below empties its data, so that a
      // test sees only what came later. The history then starts with the "go" message.
      unit_.Sim("pc forget");
      PcData();
      // The last argument ends the unit's transmission, which lets the PC send its queued
      // messages.
      ASSERT_EQ(Outcome(DsendEx(u"go", u"", 0, 1)), 1);
      calls();
    });
  }

  std::string PcData() const { return std::string(os::AsText(*os::FromHex(unit_.Sim("pc data")))); }
};

TEST_F(Compatible, ShakesHandsOverTheLanWithoutAnIdentification) {
  Serve("lan");
  unit_.Run([&] {
    EXPECT_EQ(Outcome(Close(nullptr)), -102);
    EXPECT_EQ(Outcome(Connect(nullptr)), -1);
    SetRemoteIP(nullptr, u"127.0.0.1");
    // Each reply code of the PC has its own status, and an unknown one such as 9 gets 3. The
    // accepted reply comes last, so the loop also shows that a refused connect leaves the way free
    // for the next one.
    const std::pair<std::string, int> replies[] = {{"1", -6}, {"2", -7}, {"3", -4}, {"9", -3}, {"0", 1}};
    for (const auto& [reply, outcome] : replies) {
      Do("data ConnectFirstDSend " + reply);
      EXPECT_EQ(Outcome(Connect(nullptr)), outcome);
      EXPECT_EQ(PcData(), ",WindowsCE,0,60,0,30,0,30");
      // Power-off is held only while a session is open: each refused connect has given the hold
      // back.
      EXPECT_EQ(SysGetAPO(), outcome == 1);
    }
    EXPECT_EQ(NXRBeep(1), -1);
    EXPECT_EQ(Outcome(Close(nullptr)), 1);
  });
  // The very first frame must already carry the handshake message, so an identification sent ahead
  // of it would fail here.
  EXPECT_THAT(Frames().front(), StartsWith("< 01 5A 00 3B 00 01 01 01 19 00 00 00 03 43 6F 6E 6E"));
  EXPECT_EQ(History().back(), "terminal ended with 0x0000");
}

TEST_F(Compatible, GivesUpAConnectThatNobodyAnswers) {
  unit_.Boot();
  // Leads the address to a local port where nobody listens, so the connection is refused, which is
  // socket error 10061.
  unit_.Sim("net map 10.1.1.1:77 127.0.0.1:1");
  unit_.RunSkippingWaits([] {
    SetRemoteIPEx(u"10.1.1.1");
    SetRemotePortEx(77);
    EXPECT_EQ(Outcome(ConnectEx()), -107);
    KpqLastError error;
    GetKpqLastErrorEx(&error);
    EXPECT_EQ(std::pair(std::u16string(error.call), error.system_error), std::pair(std::u16string(u"connect"), 10061U));
    int16_t code;
    EXPECT_TRUE(FStatusEx(&code) == 1 && code == 107);
    // Reading the status also clears it: the first call gives 107, the second 0.
    EXPECT_TRUE(FStatusEx(&code) == 1 && code == 0);
    EXPECT_EQ(SysGetAPO(), 0);
  });
}

TEST_F(Compatible, NamesTheSocketCallThatFailed) {
  const std::pair<os::SocketCall, std::u16string_view> cases[] = {
      {os::SocketCall::kSocket, u"socket"}, {os::SocketCall::kBind, u"bind"}, {os::SocketCall::kListen, u"listen"},
      {os::SocketCall::kAccept, u"accept"}, {os::SocketCall::kSend, u"send"}, {os::SocketCall::kReceive, u"recv"}};
  Serve("irda");
  Do("data ConnectFirstDSend 0");
  // Every case has a run of its own and plans a single fault, so the call named in the error must
  // be the one that failed. 10050 is the socket error for a network that is down.
  for (const auto& [call, name] : cases) {
    unit_.RunSkippingWaits([&] {
      posix::PlanSocketFault(call, os::socket_error::kNetworkDown);
      ASSERT_EQ(SelectDeviceEx(u"IRDA", 0, 0, 0), 1);
      EXPECT_NE(Outcome(ConnectEx()), 1);
      KpqLastError error;
      GetKpqLastErrorEx(&error);
      EXPECT_EQ(std::pair(std::u16string(error.call), error.system_error), std::pair(std::u16string(name), 10050U));
      CloseEx();
    });
  }
  unit_.RunSkippingWaits([] {
    // Setting an option is tested over the LAN, apart from the IrDA cases above.
    posix::PlanSocketFault(os::SocketCall::kSetOption, os::socket_error::kNetworkDown);
    SetRemoteIPEx(u"127.0.0.1");
    ASSERT_EQ(SelectDeviceEx(u"LAN", 0, 0, 0), 1);
    EXPECT_NE(Outcome(ConnectEx()), 1);
    KpqLastError error;
    GetKpqLastErrorEx(&error);
    EXPECT_EQ(std::u16string(error.call), u"setsockopt");
  });
}

TEST_F(Compatible, SendsAndReceivesMessagesInBlocks) {
  // The message comes in two blocks: 2000 bytes, then 496 and two characters of two bytes each,
  // together the stated 2500.
  const std::string first(2000, 'a');
  Connected({"data part " + first + " 0 1 1 2500", "data last " + std::string(496, 'b') + "漢字 1 1 3 2500"}, [&] {
    const std::string bytes = Noise(4500);
    // Only the low byte travels: 0x142 appears as 66, which is 0x42, in the history below.
    SetProcessCodeEx(0x142);
    EXPECT_EQ(Outcome(DsendBEx(u"big", bytes.data(), 4500, 1)), 1);
    EXPECT_TRUE(PcData() == bytes);
    // The 4500 bytes go out as 2000, 2000 and 500. Each block states the whole length, but only
    // the last has 1 as its first code and 3 as its fourth.
    EXPECT_THAT(History(), ElementsAre("data \"go\" codes 1 1 1 3 value 0 size 0",
                                       "data \"big\" codes 0 66 1 1 value 4500 size 2000",
                                       "data \"big\" codes 0 66 1 1 value 4500 size 2000",
                                       "data \"big\" codes 1 66 1 3 value 4500 size 500"));
    // Refused as bad parameters: a length over 10000, a negative length and a name of 26
    // characters.
    EXPECT_EQ(Outcome(DsendEx(u"", u"", 10'001, 0)), -1);
    EXPECT_EQ(Outcome(DsendEx(u"", u"", -1, 0)), -1);
    EXPECT_EQ(Outcome(DsendEx(std::u16string(26, u'p').c_str(), u"", 0, 0)), -1);

    ASSERT_EQ(Outcome(DrecvEx()), 1);
    // The length covers both blocks, while the parameter and the end mark come from the last one.
    EXPECT_EQ(
        std::tuple(GetDrecvSDatalenEx(), GetDrecvEotEx(), std::u16string(GetDrecvCparamEx()), GetDrecvCparamlenEx()),
        std::tuple(2500, 1, u"last", 4));
    // Wide text counts characters, not bytes: 2000 and 495 lead to the last b, and the two
    // characters follow it.
    EXPECT_EQ(std::u16string(GetDrecvSDataEx() + 2495), u"b漢字");
    // The fourth call finds nothing left, gets 0 and points at the zero behind the message.
    for (const int expected : {1000, 1000, 500, 0}) {
      int16_t got;
      const uint8_t* piece = GetDrecvSDataBDivEx(1000, &got);
      EXPECT_EQ(got, expected);
      EXPECT_EQ(*piece, expected == 1000 ? 'a' : expected == 500 ? 'b' : 0);
    }
    // The time is handed out through the same buffer as a received message, so it replaces that
    // message.
    EXPECT_EQ(Outcome(GetCMPTimeEx(1)), 1);
    EXPECT_THAT(reinterpret_cast<const char*>(GetDrecvSDataBEx()), testing::MatchesRegex("[0-9]{8}_[0-9]{6}"));
  });
}

TEST_F(Compatible, FailsAReceiveThatIsNoMessageOrTooLong) {
  Connected({}, [&] {
    EXPECT_EQ(Outcome(DrecvEx()), -107);
    // The block holds one byte but states 999999; the length is cut to the buffer's 10000.
    Do("data lying x 1 1 3 999999");
    EXPECT_EQ(Outcome(DrecvEx()), 1);
    EXPECT_EQ(GetDrecvSDatalenEx(), 10'000);
    // Five blocks of 2000 fill the buffer exactly, so the sixth does not fit and the receive fails
    // with 110.
    for (int block = 0; block < 6; ++block) Do("data long " + std::string(2000, 'a') + " 0 1 1 12000");
    EXPECT_EQ(Outcome(DrecvEx()), -110);
    // The failed receive has not ended the session: the unit can still send.
    EXPECT_EQ(Outcome(DsendEx(u"", u"", 0, 1)), 1);
    // A beep is a command and no message, so a receive that meets it fails too.
    Do("beep");
    EXPECT_EQ(Outcome(DrecvEx()), -110);
    EXPECT_EQ(Outcome(CloseEx()), 1);
  });
}

TEST_F(Compatible, NeverTakesALostLineForSuccess) {
  // The PC drops the line, so the receive fails, and so does the send after it. Closing still
  // succeeds.
  Connected({"drop"}, [] {
    EXPECT_EQ(Outcome(DrecvEx()), -8);
    EXPECT_EQ(Outcome(DsendEx(u"", u"", 0, 0)), -2);
    EXPECT_EQ(Outcome(CloseEx()), 1);
  });
  Connected({}, [&] {
    // The PC falls silent without dropping the line, which gives 107 instead of the codes above.
    unit_.Sim("pc stop");
    EXPECT_EQ(Outcome(DsendEx(u"", u"", 0, 0)), -107);
  });
}

TEST_F(Compatible, ASecondConnectEndsTheFirstSession) {
  Connected({}, [&] {
    SelectDeviceEx(u"IRDA", 0, 0, 0);
    // The second connect is refused with 101 and also takes the first session down, so the close
    // finds none and gives 102. After that a new connect works again.
    EXPECT_EQ(Outcome(ConnectEx()), -101);
    EXPECT_EQ(Outcome(CloseEx()), -102);
    Do("data ConnectFirstDSend 0");
    SelectDeviceEx(u"IRDA", 0, 0, 0);
    EXPECT_EQ(Outcome(ConnectEx()), 1);
  });
}

TEST_F(Compatible, MovesFilesInBothDirections) {
  // With blocks of 2000 bytes, 4001 makes a first, a middle and a last block of one byte, whose
  // fourth codes are 4, 5 and 6. The empty file travels as a single last block of size 0.
  PutFile(u"\\d\\big", Noise(4001));
  PutFile(u"\\d\\empty", "");
  PutFile(u"\\d\\a", "old");
  // The queued messages answer the calls below in turn, so their order has to match. "new" and
  // "er!" replace "old", and the idle receive, whose request ends in 1, adds "+".
  Connected({"data - new 0 2 4 6", "data - er! 0 2 6 6", "data bye -", R"(data - \d\a,1)", "data - + 0 2 6 1",
             R"(data - \d\empty)", "yield", "data - wrong 0 1 3"},
            [&] {
              EXPECT_EQ(Outcome(FsendEx(u"\\none")), -8);
              EXPECT_EQ(Outcome(Fsend2Ex(u"\\d\\big", u"C:\\big", 1)), 1);
              // The request's own data, the name and the 1, comes before the file's contents.
              EXPECT_TRUE(PcData() == "C:\\big,1" + Noise(4001));
              EXPECT_EQ(Outcome(Frecv2Ex(u"\\d\\a", u"C:\\a", 0)), 1);
              EXPECT_EQ(std::u16string(GetDrecvCparamEx()), u"bye");
              EXPECT_EQ(Outcome(IdleFrecv2Ex()), 1);
              EXPECT_EQ(Outcome(IdleFsend2Ex()), 1);
              EXPECT_EQ(Outcome(FrecvEx(u"\\d\\a", nullptr, 0)), -110);
            });
  // The last receive failed on a wrong block, yet the file keeps what the earlier ones wrote, and
  // no temporary file stays behind.
  EXPECT_EQ(FileText(u"\\d\\a"), "newer!+");
  EXPECT_FALSE(os::FileExists(u"\\Temp\\#$%#$%#$%"));
  EXPECT_THAT(
      History(),
      IsSupersetOf({"data \"Fsend2\" codes 0 1 4 3 value 8 size 8", "data \"\" codes 0 1 2 4 value 4001 size 2000",
                    "data \"\" codes 0 1 2 5 value 4001 size 2000", "data \"\" codes 0 1 2 6 value 4001 size 1",
                    "data \"Frecv2\" codes 1 1 5 3 value 4 size 4", "data \"\" codes 0 1 2 6 value 0 size 0",
                    "data \"IdleFsend2\" codes 1 1 1 3 value 0 size 0"}));
}

TEST_F(Compatible, KeepsItsParametersAndTracesOnRequest) {
  // Has to exist before the boot, because the trace looks for it only once, when it is
  // constructed.
  ASSERT_TRUE(os::CreateFolder(u"\\nexorlog"));
  unit_.Boot();
  unit_.RunSkippingWaits([] {
    SetConnectToutEx(0);
    SetRecvToutEx(7);
    // A connect time-out of 0 leaves 60 in force, and the receive time-out of 7 is also the one
    // for sending.
    EXPECT_EQ(std::pair(GetConnectToutEx(), GetSendToutEx()), std::pair(60U, 7U));
    SetProcessCodeEx(-12);
    EXPECT_EQ(std::u16string(GetProcessCodeStrEx()), u"-12");
    SetProcessCodeStrEx(std::u16string(40, u'x').c_str());
    // A text of 40 characters is cut to 32.
    EXPECT_EQ(std::u16string(GetProcessCodeStrEx()).size(), 32);
    EXPECT_EQ(Outcome(SelectDeviceEx(u"COM1", 8, 3, 1)), -1);
    EXPECT_EQ(Outcome(SelectDeviceEx(u"usb", 0, 0, 0)), -1);
    EXPECT_EQ(Outcome(PowerOnOffEx(2)), -1);
    EXPECT_EQ(PowerOnOffEx(0), 1);
    EXPECT_EQ(SysGetWLAN(), 0);
  });
  const std::string trace = FileText(u"\\debug.txt");
  // A traced call shows its time, its name and its arguments. The refused calls add the name of
  // their error.
  EXPECT_THAT(trace, ContainsRegex("[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9:]{8} SetRecvTout\\(7\\) \r\n"));
  EXPECT_THAT(trace, HasSubstr("vtx_ERR_PARAM"));
}

}  // namespace
}  // namespace nexor
