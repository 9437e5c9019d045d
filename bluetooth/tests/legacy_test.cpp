// RadioHal over the oldest generation of PairKit. This program must not link the present one.
#include "bluetooth/tests/bluetooth_test.h"

namespace {

using testing::ElementsAre;

TEST(LegacySet, ConvertsRecordsAndCodes) {
  test::Unit unit;
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", u"QL436"));
  unit.Put(test::TestFile("PairKit.dll"), u"\\Windows\\PairKit.dll");
  unit.BootWithClockStopped();
  unit.RunSkippingWaits([] {
    EXPECT_EQ(BTInitialize(), -6) << "the stand-in lacks it";
    EXPECT_EQ(BTWaitForBtReady(), 0);
    BtLocalRecord local{.device_mode = 5, .major_class = 4, .minor_class = 18, .service_class = 0x403, .encryption = 1};
    EXPECT_EQ(BTSetLocalInfo(&local), 12);
    local.device_mode = 4;
    ASSERT_EQ(BTSetLocalInfo(&local), 0);
    local = {};
    ASSERT_EQ(BTGetLocalInfo(&local), 0);
    EXPECT_THAT(
        (std::array{local.device_mode, local.major_class, local.minor_class, local.service_class, local.encryption}),
        ElementsAre(4, 4, 18, 0x401, 1));
    local.major_class = 31;
    local.minor_class = 9;
    EXPECT_EQ(Reason(BTSetLocalInfo(&local)), 774);

    BtDeviceRecord record{.major_class = 1, .minor_class = 6, .profile_count = 1, .profiles = {0x1126}};
    EXPECT_EQ(BTTrustDevice(&record, nullptr), 0);
    ASSERT_EQ(BTRegisterDeviceInfo(&record), 0);
    record = {};
    EXPECT_EQ(Reason(BTTrustDevice(&record, nullptr)), 0x305);
    EXPECT_EQ(record.status, 0x305);
    ASSERT_EQ(BTGetDefaultDeviceInfo(&record, nullptr), 0);
    EXPECT_THAT((std::array<int32_t, 2>{record.minor_class, record.profiles[0]}), ElementsAre(6, 0x1126));
    EXPECT_EQ(Reason(BTGetServiceInfo(&record)), 0x18);
    EXPECT_EQ(record.status, 0x18);
    // This generation has no minors under the majors 0 and 31.
    for (const auto& [major, minor] : {std::pair{7, 0}, {0, 1}, {31, 9}}) {
      BtDeviceRecord refused{.major_class = major, .minor_class = minor};
      EXPECT_EQ(Reason(BTRegisterDeviceInfo(&refused)), 774) << major << ' ' << minor;
      EXPECT_EQ(refused.status, 774);
    }
    record = {.major_class = 31, .service_class = 0x400};
    ASSERT_EQ(BTRegisterDeviceInfo(&record), 0);
    record = {};
    ASSERT_EQ(BTGetDefaultDeviceInfo(&record, nullptr), 0);
    EXPECT_THAT((std::array{record.major_class, record.minor_class, record.service_class}), ElementsAre(31, 0, 0x400));

    BtDeviceRecord found[2] = {};
    const uint32_t handles[] = {0, 0x118};
    EXPECT_EQ(Reason(BTGetDeviceInfo(found, 2, handles)), 0x205);
    EXPECT_THAT((std::array{found[0].status, found[1].status, found[1].minor_class}), ElementsAre(0x205, 0, 6));
    EXPECT_EQ(Reason(BTGetDeviceName(found, u"nobody")), 0x205);
    ASSERT_EQ(BTGetDeviceName(found, u"phone"), 0);
    EXPECT_EQ(found[0].handle, 0x52020CU);
    EXPECT_THAT((std::array{found[0].major_class, found[0].minor_class, found[0].service_class}),
                ElementsAre(2, 3, 0x290));
  });
}

}  // namespace
