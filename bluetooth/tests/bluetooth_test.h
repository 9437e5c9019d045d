// A unit with a phone in range, for the tests of the Bluetooth libraries.
#pragma once

#include "pairkit.h"
#include "platform/base/text.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"
#include "radiohal.h"

using testing::HasSubstr;
using testing::Not;

inline constexpr auto kStoreKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit");
inline constexpr auto kDefaultsKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\DefaultDevice");
inline constexpr char16_t kPhone[] = u"00:11:22:AA:BB:CC";

// The last error of a call that gave 1024; -1 for any other result.
inline int32_t Reason(int32_t result) { return result == 1024 ? BTGetLastError() : -1; }

template <typename Record = BtDeviceRecord>
Record Device(std::u16string_view address = kPhone, std::u16string_view name = u"Phone") {
  Record record{};
  os::StoreText(record.address, address);
  os::StoreText(record.name, name);
  return record;
}

inline std::string Text(std::span<const char16_t> field) { return os::ToUtf8(os::FieldText(field)); }

inline int32_t Read(int32_t (*get)(int32_t*)) {
  int32_t value = -1;
  EXPECT_EQ(get(&value), 0);
  return value;
}

class BluetoothTest : public testing::Test {
 protected:
  BluetoothTest() {
    unit_.BootWithClockStopped();
    Sim("add 00:11:22:AA:BB:CC Phone 04025A");
    for (const std::string service : {"1101 3", "1108 4", "1105 9 hidden", "1116 0 hidden"}) {
      Sim("service 00:11:22:AA:BB:CC " + service);
    }
  }

  std::string Sim(const std::string& verb) const { return unit_.Sim("bluetooth " + verb); }
  void Run(const std::function<void()>& code) const { unit_.RunSkippingWaits(code); }
  void RunInitialised(const std::function<void()>& code) const {
    Run([&] {
      ASSERT_EQ(BTInitialize(), 0);
      code();
      EXPECT_EQ(BTDeInitialize(), 0);
    });
  }
  static void SelectPhone(const char16_t* port) {
    BtDeviceRecord phone = Device();
    ASSERT_EQ(BTSelectDevice(&phone, port), 0);
  }

  test::Unit unit_;
};
