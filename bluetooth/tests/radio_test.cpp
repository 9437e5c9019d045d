// Discovery, bonding and the local radio's settings.
#include "bluetooth/tests/bluetooth_test.h"

namespace {

using Radio = BluetoothTest;
using testing::ElementsAre;

// The first two calls check refusals, and only after them does an inquiry fill the list that
// BTGetDeviceInfo reads. Reading before an inquiry gives 258, and an inquiry of length 0 gives 15.
TEST_F(Radio, DescribesTheDevicesOfAnInquiry) {
  unit_.Sim({"bluetooth", "add", "00:00:00:00:00:02", "", "000100"});
  RunInitialised([&] {
    BtDeviceRecord found[3] = {};
    int32_t count = 0;
    EXPECT_EQ(Reason(BTGetDeviceInfo(found, 1, nullptr)), 258);
    EXPECT_EQ(Reason(BTInquiry(&count, 0)), 15);
    ASSERT_EQ(BTInquiry(&count, 3000), 0);
    EXPECT_EQ(count, 2);

    // Asking for three records when two devices were found is no error. The third comes back with
    // an empty address and a status other than 0, so a caller has to look at the status of each
    // record.
    ASSERT_EQ(BTGetDeviceInfo(found, 3, nullptr), 0);
    EXPECT_EQ(Text(found[0].name) + Text(found[0].address), "Phone00:11:22:AA:BB:CC");
    EXPECT_THAT((std::array{found[0].status, found[0].major_class, found[0].minor_class, found[0].service_class}),
                ElementsAre(0, 2, 1, 0x2D0));
    // This device is listed under its address in place of a name, and its status is not 0 although
    // the record is filled in.
    EXPECT_EQ(Text(found[1].name), "00:00:00:00:00:02");
    EXPECT_NE(found[1].status, 0);
    EXPECT_EQ(Text(found[2].address), "");
    EXPECT_NE(found[2].status, 0);

    BtDeviceRecord named{};
    // An address that is too short is refused as an argument with 15, while a well-formed one that
    // does not answer gives 0x400004.
    EXPECT_EQ(Reason(BTGetDeviceName(&named, u"00:11:22:AA:BB")), 15);
    EXPECT_EQ(Reason(BTGetDeviceName(&named, u"00:11:22:AA:BB:00")), 0x400004);
    // The lookup accepts lower-case digits and hands the address back as the caller wrote it,
    // whereas the inquiry above reported it in capitals.
    ASSERT_EQ(BTGetDeviceName(&named, u"00:11:22:aa:bb:cc"), 0);
    EXPECT_EQ(Text(named.name) + Text(named.address), "Phone00:11:22:aa:bb:cc");
    EXPECT_THAT(Sim("status"), HasSubstr("handles 2")) << "only the headset and the OBEX service";
  });
}

TEST_F(Radio, ListsEachServiceOnceAndSixteenAtMost) {
  RunInitialised([&] {
    BtDeviceRecord phone = Device();
    ASSERT_EQ(BTGetServiceInfo(&phone), 0);
    // The order matters as well as the content, since ElementsAre compares place by place.
    EXPECT_THAT(std::vector(phone.profiles, phone.profiles + phone.profile_count),
                ElementsAre(0x1101, 0x1108, 0x1105, 0x1116));
    EXPECT_THAT(Sim("history"), Not(AnyOf(HasSubstr("search 1101"), HasSubstr("search 1108"))));

    // Sixteen classes in one service, of which 1101 is listed already. With the four from above
    // that makes 19 different ones for 16 places, so the count must stop at 16.
    Sim("service 00:11:22:AA:BB:CC 1101,1110,1111,1112,1113,1114,1115,1117,1118,1119,111A,111B,111C,111D,111E,111F 7");
    ASSERT_EQ(BTGetServiceInfo(&phone), 0);
    EXPECT_EQ(phone.profile_count, 16);
    // Place 15 is right for a list that begins with 1101 and 1108 and goes on with the fourteen
    // new classes from 1110 to 111E, as 2 + 14 = 16.
    EXPECT_EQ(phone.profiles[15], 0x111E);

    // The simulated call fails with a negative code, and the library's reason is the same number
    // without the sign. The handle count afterwards shows that the failed query left nothing open.
    Sim("fail rx_sdp_service_search_attribute_request -0xB00007");
    EXPECT_EQ(Reason(BTGetServiceInfo(&phone)), 0xB00007);
    EXPECT_THAT(Sim("status"), HasSubstr("handles 2"));
  });
}

TEST_F(Radio, BondsWithTheRightPin) {
  Sim("pin 00:11:22:AA:BB:CC 1234");
  RunInitialised([&] {
    BtDeviceRecord phone = Device();
    // Seventeen characters are one too many for a Bluetooth PIN, which has at most sixteen.
    EXPECT_EQ(Reason(BTSetPassKey(u"12345678901234567")), 15);
    // U+0080 is the first character beyond ASCII, so this checks the edge of what a PIN may
    // contain.
    EXPECT_EQ(Reason(BTSetPassKey(u"12\u00803")), 15);
    ASSERT_EQ(BTSetPassKey(u"1234"), 0);
    BtLocalRecord local{};
    ASSERT_EQ(BTGetLocalInfo(&local), 0);
    // The mode is reported as 5 although the stack is at 0xd below: the extra bit 0x8 that comes
    // with the pass key is kept out of the caller's record.
    EXPECT_EQ(local.device_mode, 5);
    EXPECT_EQ(BTTrustDevice(&phone, nullptr), 0);
    EXPECT_THAT(Sim("status"), AllOf(HasSubstr("discoverability 0xd"), HasSubstr("bond 00:11:22:AA:BB:CC")));

    // Null takes the pass key away. The next attempt fails, the bond made before is gone too, and
    // the stack is back at 0x5.
    ASSERT_EQ(BTSetPassKey(nullptr), 0);
    EXPECT_EQ(Reason(BTTrustDevice(&phone, nullptr)), 0x400005);
    EXPECT_THAT(Sim("status"), AllOf(HasSubstr("discoverability 0x5"), Not(HasSubstr("bond"))));
    // A null device stands for the default device of the port, and none has been set here.
    EXPECT_EQ(Reason(BTTrustDevice(nullptr, BTPORT_SERIAL)), 0x1000204);
    // This failure is translated and not just stripped of its sign: -0x400002 becomes 0x400305.
    Sim("fail rx_secur_bond -0x400002");
    EXPECT_EQ(Reason(BTTrustDevice(&phone, nullptr)), 0x400305);
  });
}

// The two runs stand for two starts of the library. BTSetLocalInfo changes the running radio, and
// BTRegisterLocalInfo stores what is set at that moment for the next start.
TEST_F(Radio, AppliesTheStoredSettingsAtTheNextStart) {
  RunInitialised([] {
    BtLocalRecord local{.name = u"倉庫 7",
                        .device_mode = 4,
                        .major_class = 1,
                        .minor_class = 5,
                        .service_class = 0x80,
                        .authentication = 1,
                        .encryption = 1};
    ASSERT_EQ(BTSetLocalInfo(&local), 0);
    ASSERT_EQ(BTRegisterLocalInfo(), 0);

    // These settings are never registered, so the second run must still find the first ones.
    // Encryption without authentication does not hold: both read back as 0.
    local = {.name = u"other", .encryption = 1};
    ASSERT_EQ(BTSetLocalInfo(&local), 0);
    ASSERT_EQ(BTGetLocalInfo(&local), 0);
    EXPECT_THAT((std::array{local.authentication, local.encryption}), ElementsAre(0, 0));
    // With each place of the name filled there is no terminator left, and the record is refused.
    std::ranges::fill(local.name, u'x');
    EXPECT_EQ(Reason(BTSetLocalInfo(&local)), 15);
    local = {.device_mode = 2};
    EXPECT_EQ(Reason(BTSetLocalInfo(&local)), 15);
  });
  RunInitialised([] {
    BtLocalRecord local{};
    ASSERT_EQ(BTGetLocalInfo(&local), 0);
    EXPECT_EQ(Text(local.name), "倉庫 7");
    EXPECT_THAT((std::array{local.device_mode, local.major_class, local.minor_class, local.service_class,
                            local.authentication, local.encryption}),
                ElementsAre(4, 1, 5, 0x80, 1, 1));
  });
}

TEST_F(Radio, KeepsItsHoppingAndScanSettings) {
  RunInitialised([&] {
    using Map = std::array<uint8_t, 10>;
    // The bytes hold 4 + 8 + 8 = 20 channels, the fewest that adaptive hopping may use. The map
    // below starts with 0x07 and has 19, one too few.
    const Map twenty{0x0F, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    Map map{0x07, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(Reason(BTSetAFHStatus(2, map.data())), 15);
    // 0x8F brings enough channels but also sets the top bit of the first byte, which would be
    // channel 79. Bluetooth's channels end at 78.
    map[0] = 0x8F;
    EXPECT_EQ(Reason(BTSetAFHStatus(2, map.data())), 15);
    EXPECT_EQ(Reason(BTSetAFHStatus(3, twenty.data())), 15);
    // Status 0 comes last to show that the map is kept even then.
    for (const int32_t wanted : {2, 1, 0}) {
      int32_t status = -1;
      ASSERT_EQ(BTSetAFHStatus(wanted, twenty.data()), 0);
      ASSERT_EQ(BTGetAFHStatus(&status, map.data()), 0);
      EXPECT_EQ(status, wanted);
      EXPECT_EQ(map, twenty);
    }
    // The stack gets the bytes in reverse order: the caller's first byte, 0x0F, holds the highest
    // channels and is sent last.
    EXPECT_THAT(Sim("history"), HasSubstr("channel map FFFF000000000000000F"));

    int32_t mode = 0;
    int32_t scan_type = 0;
    ASSERT_EQ(BTSetConnectionParameter(2, 1), 0);
    ASSERT_EQ(BTGetConnectionParameter(&mode, &scan_type), 0);
    EXPECT_THAT((std::array{mode, scan_type}), ElementsAre(2, 1));
    EXPECT_EQ(Reason(BTSetWakeOnStatus(2)), 15);
    ASSERT_EQ(BTSetWakeOnStatus(1), 0);
    EXPECT_EQ(Read(BTGetWakeOnStatus), 1);
  });
}

}  // namespace
