// Model dispatch, record conversion and the translation of codes.
#include "bluetooth/pairkit/kit.h"
#include "bluetooth/radiohal/translators.h"
#include "bluetooth/tests/bluetooth_test.h"

namespace {

using Dispatch = BluetoothTest;

void SetModel(std::u16string_view code, uint32_t build) {
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", u"VANTO " + std::u16string(code) + u" CE5.00"));
  ASSERT_TRUE(os::WriteDword(os::LocalMachine(u"Platform"), u"Build", build));
}

TEST(Codes, AreTranslatedAtEachLayer) {
  using namespace radiohal;
  using pairkit::FromKit;
  const struct {
    ErrorTranslator* translate;
    int32_t code;
    int32_t expected;
  } kCases[] = {
      {FromKit, -81, 13},
      {FromKit, -85, 0x7FFC},
      {FromKit, -84, 0x7FFE},
      {FromKit, -0x400005, 0x400005},
      {FromKit, -0x300010, 0xD07FF0},
      {FromKit, -0x200007, 7},
      {FromKit, 9, 9},
      {TranslateErrorA, 0xC00047, 0xC00047},
      {TranslateErrorA, 0x70000, 12},
      {TranslateErrorA, 0x200007, 7},
      {TranslateErrorA, -6, -6},
      {TranslateErrorB, 0x12C, 0x200},
      {TranslateErrorB, 0x99, 12},
      {TranslateErrorC, 0x400002, 0x400305},
      {TranslateErrorC, 0x400042, 0x400000},
      {TranslateErrorC, 262, 12},
      {TranslateErrorC, 0xA07FF6, 0xA07FF6},
      {TranslateErrorC, 0xD07FF6, 0xD00000},
      {TranslateErrorC, 0x7FFD, 0x7FFD},
  };
  for (const auto& [translate, code, expected] : kCases) EXPECT_EQ(translate(code), expected) << std::hex << code;
}

TEST_F(Dispatch, EachModelHasItsOwnOperations) {
  const struct {
    std::u16string_view code;
    uint32_t build;
    std::array<int32_t, 3> results;  // of BTDeInitialize, BTGetWakeOnStatus and BTConnectSerial
  } kCases[] = {{u"QL458", 4158, {1024, -6, -6}},
                {u"QL458", 4159, {1024, 1024, -6}},
                {u"QL436", 9000, {1024, -6, -6}},
                {u"QM063", 1, {1024, 1024, 1024}},
                {u"qm047", 1, {-6, -6, -6}}};
  for (const auto& model : kCases) {
    SetModel(model.code, model.build);
    Run([&] {
      int32_t value = 0;
      EXPECT_EQ((std::array{BTDeInitialize(), BTGetWakeOnStatus(&value), BTConnectSerial(1, 0, 0)}), model.results);
      uint32_t handle = 0;
      EXPECT_EQ(BTGetDeviceHandle(&handle, kPhone), -6);
      EXPECT_EQ(BTGetLastError(), -6);
    });
  }
}

TEST_F(Dispatch, WaitsForReadinessAsLongAsItsSetSays) {
  for (const auto& model : {std::pair{u"QM047", 10'000}, {u"QL412", 6004}}) {
    SetModel(model.first, 1);
    Run([&] {
      const os::Instant start = os::Now();
      EXPECT_EQ(BTWaitForBtReady(), 12);
      EXPECT_EQ((os::Now() - start) / 1ms, model.second);
    });
  }
}

TEST_F(Dispatch, TheOlderModelsNameTheSerialPortDifferently) {
  SetModel(u"QL463", 1);
  RunInitialised([] {
    BtDeviceRecord phone = Device();
    EXPECT_EQ(Reason(BTSelectDevice(&phone, BTPORT_SERIAL)), 15) << "this PairKit has no COM5";
  });
  SetModel(u"QM025", 1);
  RunInitialised([] { SelectPhone(BTPORT_SERIAL); });
}

TEST_F(Dispatch, AValueOutsideTheTablesFailsBeforeTheCall) {
  const BtDeviceRecord kRefused[] = {
      {.major_class = 7},       {.major_class = 1, .minor_class = 6},
      {.service_class = 0x800}, {.profile_count = 17},
      {.profile_count = -1},    {.profile_count = 1, .profiles = {0x110A}},
  };
  Run([&] {
    for (BtDeviceRecord record : kRefused) {
      EXPECT_EQ(Reason(BTRegisterDeviceInfo(&record)), 15);
      EXPECT_EQ(record.status, 15);
    }
    BtDeviceRecord accepted{.major_class = 31, .minor_class = 9, .service_class = 0x801};
    EXPECT_EQ(Reason(BTRegisterDeviceInfo(&accepted)), 256);
  });
  Sim("add 00:00:00:00:00:07 Watch 000700");
  RunInitialised([] {
    BtDeviceRecord watch{};
    EXPECT_EQ(BTGetDeviceName(&watch, u"00:00:00:00:00:07"), 12);
  });
}

}  // namespace
