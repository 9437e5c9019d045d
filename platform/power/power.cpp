/*
 * Turns the public power calls into control requests to the power device, whose owner does the
 * work. Ask sends the packed arguments and returns the error; AskFor also decodes a fixed-size
 * answer.
 */
#include "platform/power/power.h"

#include "platform/devices/device.h"
#include "platform/power/power_device.h"

namespace os {
namespace {

Status Ask(power::PowerCode code, Bytes input = {}, MutableBytes output = {}) {
  return ControlDevice(power::kPowerDevice, code, input, output).error;
}

template <Record Answer>
Result<Answer> AskFor(power::PowerCode code, Bytes input = {}) {
  Answer answer{};
  const Status asked = Ask(code, input, MutableBytesOf(answer));
  if (!asked) return asked.error();
  return answer;
}

}  // namespace

Status Suspend(uint32_t options) { return Ask(power::kSuspend, BytesOf(options)); }

Result<DevicePowerState> GetDevicePower(std::u16string_view name) {
  return AskFor<DevicePowerState>(power::kGetDeviceState, TextBytes(name));
}

Status SetDevicePower(std::u16string_view name, DevicePowerState state) {
  // The state goes first because its size is fixed; the name takes up whatever follows.
  return Ask(power::kSetDeviceState, ByteWriter().Write(state).Append(TextBytes(name)).bytes());
}

Status RequestPowerNotifications(const MessageQueue& queue, uint32_t kinds) {
  // The queue travels as its token, from which the power manager opens a queue of its own to write
  // to.
  return Ask(power::kSubscribe, BytesOf(power::Subscription{queue.token(), kinds}));
}

Result<PowerStatus> GetPowerStatus() { return AskFor<PowerStatus>(power::kGetStatus); }

void ResetIdleTimer() { Ask(power::kResetIdleTimer).Ignore(); }

}  // namespace os
