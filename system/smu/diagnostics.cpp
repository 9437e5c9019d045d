#include "system/smu/diagnostics.h"

#include "platform/devices/hardware.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/thread.h"
#include "platform/power/power.h"

namespace smu {
namespace {

constexpr os::MessageQueue::Limits kQueueLimits{.messages = 16, .message_size = 80};
constexpr auto kWatchPeriod = 30s;

constexpr uint32_t kIndicatorAddress = 0xB6600C00;
constexpr uint32_t kIndicatorSize = 188;
constexpr os::Register32 kColour{0x54};
constexpr uint32_t kFirstColour = 2;
constexpr uint32_t kSecondColour = 4;
constexpr auto kColourPeriod = 3s;

struct SetUpStep {
  os::Register32 at;
  uint32_t value;
  os::Milliseconds pause{};
};

// Every channel is stopped, the controller started, and then the first channel set to shine.
constexpr SetUpStep kIndicatorSetUp[]{
    {{0x10}, 0},
    {{0x18}, 0},
    {{0x30}, 8},
    {{0x34}, 8},
    {{0x58}, 0},
    {{0x78}, 0},
    {{0x98}, 0},
    {{0xB8}, 0, 10ms},
    {{0x10}, 1, 10ms},
    {{0x40}, 1},
    {{0x44}, 0},
    {{0x48}, 0x201},
    {kColour, kFirstColour},
    {{0x58}, 1},
};

}  // namespace

void MonitorPowerState() {
  os::SetThreadPriority(os::kNormalPriority);
  const os::Result<os::MessageQueue> queue = os::MessageQueue::Create(u"SMUMessageQ", kQueueLimits);
  if (!queue || !os::RequestPowerNotifications(*queue, os::PowerNotification::kAll)) return;
  while (queue->Read()) {
  }
}

void WatchSystem() {
  while (os::Sleep(kWatchPeriod)) {
  }
}

void IndicatorTest::Serve() {
  const os::Region indicators = os::Region::Map(kIndicatorAddress, kIndicatorSize).value_or({});
  if (!indicators.mapped()) return os::DebugPrint("[SMU] TestThread LEDInit Failed {}\r\n", os::TickCount());
  do {
    if (needs_set_up_.exchange(false)) {
      for (const auto& [at, value, pause] : kIndicatorSetUp) {
        indicators.Write(at, value);
        os::Sleep(pause);
      }
    } else {
      indicators.Write(kColour, indicators.Read(kColour) == kFirstColour ? kSecondColour : kFirstColour);
    }
  } while (os::Sleep(kColourPeriod));
}

}  // namespace smu
