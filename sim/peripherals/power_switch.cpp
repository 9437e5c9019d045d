#include "sim/peripherals/power_switch.h"

#include <atomic>

#include "platform/devices/stream_device.h"
#include "platform/power/power.h"

namespace sim {

using os::DevicePowerState;

void AddPowerSwitch(std::u16string_view name, std::function<void(bool)> switched) {
  constexpr os::PowerCapabilities kOnAndOff{.states = 1 << 0 | 1 << 4};
  auto state = std::make_shared<std::atomic<DevicePowerState>>(DevicePowerState::kD0);

  os::AddControlDevice(name, [=, switched = std::move(switched)](const os::ControlRequest& request) -> int32_t {
    if (request.code() == os::kControlPowerCapabilities) return request.Answer(kOnAndOff);
    if (request.code() == os::kControlGetPower) return request.Answer(state->load());
    if (request.code() != os::kControlSetPower) return os::Refuse(os::Error::kNotSupported);

    const std::optional<DevicePowerState> wanted = os::RecordFrom<DevicePowerState>(request.output());
    if (!wanted) return os::Refuse(os::Error::kInvalidParameter);
    const bool on = wanted == DevicePowerState::kD0;
    *state = on ? DevicePowerState::kD0 : DevicePowerState::kD4;
    switched(on);
    return request.Answer(state->load());
  }).Ignore();
}

}  // namespace sim
