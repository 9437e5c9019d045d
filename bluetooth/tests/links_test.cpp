// Serial, PAN, headset and OBEX connections.
#include <fstream>

#include "bluetooth/tests/bluetooth_test.h"
#include "platform/files/file_system.h"

namespace {

using Links = BluetoothTest;

// Larger than one piece of a transfer, and no two pieces alike.
std::string Contents() {
  std::string bytes(600'001, 0);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  return bytes;
}

TEST_F(Links, SerialBytesCrossToTheDefaultDevice) {
  RunInitialised([] {
    BtDeviceRecord phone = Device();
    ASSERT_EQ(BTRegisterDeviceInfo(&phone), 0);
    ASSERT_EQ(BTSetDefaultDevice(&phone, BTPORT_SERIAL), 0);
    EXPECT_EQ(PairKit_ConnectSerial(1, 5000, 100), 262);
    EXPECT_EQ(Reason(BTConnectSerial(1, 5000, 100)), 12);
    EXPECT_EQ(Reason(BTConnectSerial(3, 5000, 100)), 15);
  });
  RunInitialised([&] {
    char bytes[8] = {};
    uint32_t moved = 1;
    EXPECT_EQ(PairKit_SendSerialData("x", 1, &moved), 0xC00012);
    ASSERT_EQ(BTConnectSerial(1, 5000, 100), 0);
    EXPECT_EQ(Read(BTGetConnectionStatus), 0x1);
    EXPECT_EQ(PairKit_ConnectSerial(1, 5000, 100), 0xC00047);
    EXPECT_EQ(Reason(BTConnectSerial(1, 5000, 100)), 0xC00000);

    EXPECT_EQ(BTReceiveSerialData(bytes, sizeof bytes, &moved), 0);
    EXPECT_EQ(moved, 0U);
    ASSERT_EQ(BTSendSerialData("AT\r", 3, &moved), 0);
    EXPECT_EQ(Sim("received"), "41540D");
    Sim("send 4F4B");
    EXPECT_EQ(BTReceiveSerialData(bytes, sizeof bytes, &moved), 0);
    EXPECT_EQ(std::string(bytes, moved), "OK");

    Sim("drop serial");
    EXPECT_EQ(Read(BTGetConnectionStatus), 0);
    EXPECT_EQ(PairKit_SendSerialData("x", 1, &moved), 0xC00023);
    EXPECT_EQ(BTDisconnectSerial(), 0);
    EXPECT_EQ(PairKit_DisconnectSerial(), 0xC00012);
  });
}

TEST_F(Links, ASerialPeerMayHangOrRefuse) {
  RunInitialised([&] {
    SelectPhone(BTPORT_SERIAL);
    SelectPhone(BTPORT_SERIAL);
    Sim("manner 00:11:22:AA:BB:CC hang");
    EXPECT_EQ(PairKit_ConnectSerial(1, 5000, 0), 0xC00018);
    Sim("fail RT_DropBtConnection 5");
    EXPECT_EQ(PairKit_ConnectSerial(1, 5000, 0), 12);
    Sim("manner 00:11:22:AA:BB:CC refuse");
    EXPECT_EQ(PairKit_ConnectSerial(1, 5000, 0), 0xC00022);
    Sim("manner 00:11:22:AA:BB:CC answer");
    EXPECT_EQ(BTConnectSerial(1, 5000, 0), 0);
  });
}

TEST_F(Links, TheSharedPortWaitsForACallerAndMayStoreIt) {
  ASSERT_TRUE(os::WriteDword(kStoreKey, u"AutoRegisterMode", 1));
  RunInitialised([&] {
    EXPECT_EQ(PairKit_ConnectSerial(2, 5000, 0), 0xC00018);
    Sim("connect 00:11:22:AA:BB:CC shared");
    ASSERT_EQ(BTConnectSerial(2, 5000, 0), 0);
    EXPECT_EQ(Read(BTGetConnectionStatus), 0x2);
    BtDeviceRecord stored{};
    uint32_t count = 1;
    ASSERT_EQ(BTSearchDeviceInfo(&stored, &count, kPhone), 0);
    EXPECT_EQ(Text(stored.name), "Phone");
    EXPECT_EQ(stored.service_class, 0x2D0);
  });
}

TEST_F(Links, PanConnectsOrGivesUp) {
  RunInitialised([&] {
    EXPECT_EQ(PairKit_ConnectPAN(5000), 262);
    SelectPhone(BTPORT_PAN);
    ASSERT_EQ(BTSetPANStatus(0), 0);
    EXPECT_EQ(Read(BTGetPANStatus), 0);
    EXPECT_EQ(Reason(BTConnectPAN(5000)), 0x600022);
    ASSERT_EQ(BTSetPANStatus(1), 0);

    ASSERT_EQ(BTConnectPAN(5000), 0);
    EXPECT_EQ(Read(BTGetConnectionStatus), 0x10);
    EXPECT_EQ(Reason(BTConnectPAN(5000)), 0x600047);
    EXPECT_EQ(BTDisconnectPAN(), 0);
    EXPECT_EQ(Reason(BTDisconnectPAN()), 0x600012);

    Sim("manner 00:11:22:AA:BB:CC hang");
    Sim("forget");
    EXPECT_EQ(Reason(BTConnectPAN(5000)), 24);
    EXPECT_THAT(Sim("history"), HasSubstr("rx_pan_disconnect"));
  });
}

TEST_F(Links, AHeadsetIsCalledOrCalls) {
  RunInitialised([&] {
    EXPECT_EQ(Reason(BTSetHeadsetGain(16, 0)), 15);
    EXPECT_EQ(BTSetHeadsetGain(15, 0), 12);
    EXPECT_EQ(PairKit_ConnectHeadset(), 262);
    SelectPhone(BTPORT_HSAG);
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(BTConnectHeadset(), 0);
      os::Sleep(1ms);
      EXPECT_EQ(Read(BTGetConnectionStatus), 0x80);
      EXPECT_EQ(BTDisconnectHeadset(), 0);
      EXPECT_EQ(Read(BTGetConnectionStatus), 0);
    }
    EXPECT_EQ(PairKit_DisconnectHeadset(), 0xC00012);

    ASSERT_EQ(BTSetHeadsetServerStatus(1), 0);
    ASSERT_EQ(BTSetHeadsetServerStatus(1), 0);
    EXPECT_EQ(Read(BTGetHeadsetServerStatus), 1);
    Sim("connect 00:11:22:AA:BB:CC headset");
    EXPECT_EQ(Read(BTGetConnectionStatus), 0x100);
    ASSERT_EQ(BTSetHeadsetGain(15, 3), 0);
    ASSERT_EQ(BTSetSoundPath(0), 0);
    EXPECT_THAT(Sim("status"), HasSubstr("speaker 15 microphone 3 sound 0"));
    int32_t gains[2] = {};
    ASSERT_EQ(BTGetHeadsetGain(&gains[0], &gains[1]), 0);
    EXPECT_THAT(gains, testing::ElementsAre(15, 3));
    EXPECT_EQ(Read(BTGetSoundPath), 0);
    Sim("drop headset");
    EXPECT_EQ(Read(BTGetConnectionStatus), 0);
  });
}

TEST_F(Links, AFileIsPushedFromTheInbox) {
  ASSERT_TRUE(os::WriteFile(u"\\Temp\\stock.bin", os::TextBytes(Contents())));
  RunInitialised([&] {
    char16_t folder[6];
    EXPECT_EQ(Reason(BTSetOBEXFolder(u"Temp")), 15);
    ASSERT_EQ(BTSetOBEXFolder(u"\\Temp"), 0);
    EXPECT_EQ(Reason(BTGetOBEXFolder(folder, 5)), 15);
    ASSERT_EQ(BTGetOBEXFolder(folder, 6), 0);
    EXPECT_EQ(Text(folder), "\\Temp");

    EXPECT_EQ(PairKit_SendOBEXFile(u"stock.bin", 255), 262);
    SelectPhone(BTPORT_OBEX);
    EXPECT_EQ(Reason(BTSendOBEXFile(u"stock.bin", 2)), 15);
    EXPECT_EQ(BTSendOBEXFile(u"missing.bin", 255), 12);
    EXPECT_THAT(Sim("history"), Not(HasSubstr("rx_obex_connect")));
    EXPECT_EQ(BTSendOBEXFile(u"stock.bin", 255), 0);

    Sim("fail rx_obex_opp_object_push -0xE07FEA");
    EXPECT_EQ(Reason(BTSendOBEXFile(u"\\Temp\\stock.bin", 1)), 0xE07FEA);
    EXPECT_EQ(Read(BTGetConnectionStatus), 0);
    EXPECT_THAT(Sim("status"), Not(HasSubstr("link")));
  });
  std::ifstream received(Sim("objects 00:11:22:AA:BB:CC") + "/stock.bin", std::ios::binary);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(received), {}) == Contents());
}

TEST_F(Links, AnIncomingObjectStaysInTheInbox) {
  const std::string file = unit_.ScratchFolder() + "/object";
  std::ofstream(file, std::ios::binary) << Contents();
  RunInitialised([&] {
    Sim("connect 00:11:22:AA:BB:CC obex");
    EXPECT_EQ(Read(BTGetConnectionStatus), 0x40);
    unit_.Sim({"bluetooth", "push", "00:11:22:AA:BB:CC", "..\\../Windows\\card.vcf", file});
    EXPECT_ANY_THROW(Sim("push 00:11:22:AA:BB:CC .. " + file));
    Sim("drop obex");
    EXPECT_EQ(Read(BTGetConnectionStatus), 0);
  });
  EXPECT_TRUE(os::AsText(os::ReadFile(u"\\My Documents\\Inbox\\card.vcf").value_or({})) == Contents());
  EXPECT_FALSE(os::FileExists(u"\\Windows\\card.vcf"));
}

TEST_F(Links, ObexCanBeSwitchedOff) {
  ASSERT_TRUE(os::WriteDword(kStoreKey, u"NoObex", 1));
  Run([] {
    EXPECT_EQ(Reason(BTSetOBEXFolder(u"\\Temp")), 256);
    ASSERT_EQ(BTInitialize(), 0);
    EXPECT_EQ(Reason(BTSendOBEXFile(u"a", 1)), 25);
    ASSERT_EQ(BTDeInitialize(), 0);
    EXPECT_EQ(Reason(BTSetOBEXFolder(u"\\Temp")), 25);
  });
  EXPECT_THAT(Sim("history"), Not(HasSubstr("rx_obex")));
}

}  // namespace
