#include "bluetooth/tests/bluetooth_test.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"

namespace {

using LifeCycle = BluetoothTest;
constexpr auto kInboxKey = os::CurrentUser(u"Software\\RXBT\\RX_UIF_SETTINGS");

TEST_F(LifeCycle, BorrowsTheRadioAndItsPin) {
  Sim("pin local 4711");
  Run([&] {
    BtLocalRecord local{};
    EXPECT_EQ(Read(BTGetLibraryStatus), 0);
    EXPECT_EQ(Reason(BTGetLocalInfo(&local)), 256);
    EXPECT_EQ(Reason(BTDeInitialize()), 256);

    ASSERT_EQ(BTInitialize(), 0);
    EXPECT_EQ(Read(BTGetLibraryStatus), 1);
    EXPECT_EQ(BTWaitForBtReady(), 0);
    EXPECT_THAT(Sim("status"), AllOf(HasSubstr("radio on"), HasSubstr("pin \"\"")));
    EXPECT_EQ(Reason(BTInitialize()), 256);

    EXPECT_EQ(BTDeInitialize(), 0);
    EXPECT_THAT(Sim("status"), AllOf(HasSubstr("radio off"), HasSubstr("pin \"4711\""), HasSubstr("clients 0")));
  });
}

TEST_F(LifeCycle, HasOneUserAndOutlivesItsDeath) {
  test::Process first = unit_.Start([] {
    ASSERT_EQ(BTInitialize(), 0);
    SelectPhone(BTPORT_SERIAL);
    ASSERT_EQ(BTConnectSerial(1, 5000, 0), 0);
    os::Sleep(os::kForever);
  });
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return Sim("status").find("link serial") != std::string::npos; }, 60s, 250ms));
  Run([] { EXPECT_EQ(Reason(BTInitialize()), 257); });
  first.Kill();
  unit_.Settle();
  RunInitialised([] {
    SelectPhone(BTPORT_SERIAL);
    EXPECT_EQ(BTConnectSerial(1, 5000, 0), 0);
  });

  unit_.Put(test::TestFile("rxbtui.exe"), u"\\Temp\\rxbtui.exe");
  Run([] {
    ASSERT_TRUE(os::Process::Start(u"\\Temp\\rxbtui.exe"));
    EXPECT_EQ(Reason(BTInitialize()), 257);
  });
}

TEST_F(LifeCycle, AFailedStartLeavesNothingBehind) {
  const struct {
    std::string function;
    std::string result;
    int32_t expected;
  } kCases[] = {{"rx_sdk_init", "-84", 0x7FFE},          {"rx_obex_initialize", "-84", 12},
                {"rx_obex_register_service", "-84", 12}, {"rx_hs_new", "-84", 12},
                {"rx_hs_set_callback", "-84", 12},       {"RT_ClearLastConnect", "0xD00007", 0xD00007}};
  Run([&] {
    for (const auto& [function, result, expected] : kCases) {
      SCOPED_TRACE(function);
      Sim("fail " + function + " " + result);
      EXPECT_EQ(PairKit_Initialize(), expected);
      EXPECT_THAT(Sim("status"), AllOf(HasSubstr("radio off"), HasSubstr("clients 0")));
      Sim("fail " + function + " 0");
    }
    ASSERT_TRUE(os::DeleteValue(kInboxKey, u"INBOX_FOLDER"));
    EXPECT_EQ(BTInitialize(), 12);
    ASSERT_TRUE(os::WriteString(kInboxKey, u"INBOX_FOLDER", u"\\Temp"));
    ASSERT_TRUE(
        os::WriteString(os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\LocalInfo"), u"LocalName", u"x"));
    EXPECT_EQ(Reason(BTInitialize()), 0x1000202);
    ASSERT_TRUE(os::DeleteKey(os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\LocalInfo")));
    EXPECT_EQ(BTInitialize(), 0);
  });
  EXPECT_THAT(Sim("status"), HasSubstr("radio off"));
}

TEST_F(LifeCycle, InitialisingFinishesAFailedStop) {
  RunInitialised([&] {
    Sim("fail rx_obex_deinitialize -84");
    EXPECT_EQ(BTDeInitialize(), 12);
    EXPECT_EQ(Read(BTGetLibraryStatus), 0);
    EXPECT_EQ(BTInitialize(), 12);
    Sim("fail rx_obex_deinitialize 0");
    EXPECT_EQ(BTInitialize(), 0);
  });
}

TEST_F(LifeCycle, IsReadyThreeSecondsAfterARestart) {
  RunInitialised([&] {
    int32_t value = 0;
    Sim("restart begin");
    EXPECT_EQ(Read(BTGetLibraryStatus), 2);
    EXPECT_EQ(Reason(BTGetWakeOnStatus(&value)), 256);
    Sim("restart end");
    os::Sleep(2999ms);
    EXPECT_EQ(Read(BTGetLibraryStatus), 2);
    os::Sleep(2ms);
    EXPECT_EQ(Read(BTGetLibraryStatus), 1);
  });
}

TEST_F(LifeCycle, ALateRestartDisablesTheLibraryUntilItStartsAgain) {
  ASSERT_TRUE(os::WriteDword(kStoreKey, u"ReInitializeTimeout", 4000));
  RunInitialised([&] {
    int32_t value = 0;
    Sim("restart begin");
    os::Sleep(4001ms);
    EXPECT_EQ(Read(BTGetLibraryStatus), 4);
    EXPECT_EQ(Reason(BTGetWakeOnStatus(&value)), 261);
    const os::Instant start = os::Now();
    EXPECT_EQ(BTDeInitialize(), 12);
    EXPECT_EQ((os::Now() - start) / 1s, 10);

    Sim("restart end");
    EXPECT_EQ(Read(BTGetLibraryStatus), 4);
    EXPECT_EQ(BTDeInitialize(), 0);
    EXPECT_EQ(BTInitialize(), 0);
    EXPECT_EQ(Read(BTGetLibraryStatus), 1);
  });
}

TEST_F(LifeCycle, StoppingEndsTheLibrarysThreadsAtOnce) {
  RunInitialised([&] {
    SelectPhone(BTPORT_HSAG);
    Sim("manner 00:11:22:AA:BB:CC hang");
    ASSERT_EQ(BTConnectHeadset(), 0);
    EXPECT_EQ(PairKit_ConnectHeadset(), 0xC00047);
    Sim("event 5 0");
    const os::Instant start = os::Now();
    EXPECT_EQ(BTDeInitialize(), 0);
    EXPECT_LT(os::Now() - start, 1s);

    // Neither thread comes back to haunt the next run.
    ASSERT_EQ(BTInitialize(), 0);
    Sim("manner 00:11:22:AA:BB:CC answer");
    os::Sleep(20s);
    EXPECT_EQ(Read(BTGetLibraryStatus), 1);
    EXPECT_EQ(Read(BTGetConnectionStatus), 0);
  });
}

TEST_F(LifeCycle, TheConnectionStatusFollowsTheStacksEvents) {
  const std::pair<std::string, int32_t> kSteps[] = {
      {"13 25", 0x4},  {"13 26", 0xC}, {"14 23", 0x8}, {"14 26", 0}, {"13 13", 0x20},
      {"14 19", 0x20}, {"14 13", 0},   {"13 99", 0},   {"3 8", 0},
  };
  RunInitialised([&] {
    for (const auto& [event, expected] : kSteps) {
      Sim("event " + event);
      EXPECT_EQ(Read(BTGetConnectionStatus), expected) << event;
    }
  });
}

}  // namespace
