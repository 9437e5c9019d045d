// What the tests of the system services share.
#pragma once

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"

namespace system_test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Lines = std::vector<std::string>;

inline constexpr auto kSmuKey = os::LocalMachine(u"Drivers\\BuiltIn\\SMU");
inline constexpr auto kSpeedKey = os::CurrentUser(u"ControlPanel\\Speed");

inline void Set(os::KeyPath key, std::u16string_view name, uint32_t value) {
  ASSERT_TRUE(os::WriteDword(key, name, value));
}

class Terminal : public test::Unit {
 public:
  // With nothing in the slot, so that no wireless driver touches the LEDs and the board.
  void BootQuietly() const {
    Sim("slot card out");
    BootWithClockStopped();
  }

  // What a device has recorded since it was last asked.
  Lines TakeHistory(const std::string& device) const {
    Settle();
    return Unit::TakeHistory(device);
  }

  uint32_t Word(uint32_t address) const { return *os::ParseNumber(Sim(fmt::format("board read {}", address))); }
  void SetWord(uint32_t address, uint32_t value) const { Sim(fmt::format("board write {} {}", address, value)); }

  bool Suspended() const {
    Settle();
    return Sim("power state") == "suspended";
  }
};

}  // namespace system_test
