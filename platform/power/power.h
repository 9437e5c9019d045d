// The power manager. Its simulated side is the device "power": mains, battery, `suspend`, `wake` and `state`. Resets
// are in platform/kernel/system.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/result.h"
#include "platform/kernel/event.h"
#include "platform/kernel/message_queue.h"

namespace os {

// Suspends the system and returns after the resume. Drivers that report power capabilities are set to D3 (D4 if they
// lack it), then every driver's PowerDown is called, the last loaded first; the way back is the reverse. Other threads
// are not frozen. A call during a suspend waits for the same resume. kCancelled: the thread gave up waiting.
// `options` change nothing here; the history of "power" shows them.
Status Suspend(uint32_t options = 0);

// For a driver's PowerUp, which must not block: sets the event once the system is running again.
void SetEventAfterResume(const Event& event);

enum class DevicePowerState : uint32_t { kD0, kD1, kD2, kD3, kD4 };

// The control codes by which the power manager talks to a driver. A state travels in the output buffer.
inline constexpr uint32_t kControlPowerCapabilities = 0x321000;
inline constexpr uint32_t kControlGetPower = 0x321004;
inline constexpr uint32_t kControlSetPower = 0x321008;

struct PowerCapabilities {
  uint8_t states;  // bit n: the device has state Dn
  uint8_t wake_states;
  uint8_t inrush_states;
  uint8_t reserved;
  uint32_t power[5];
  uint32_t latency[5];
  uint32_t flags;
};
static_assert(sizeof(PowerCapabilities) == 48);

// By the device's name, such as "CAM1:". kDeviceNotFound: there is none, or it reports no power capabilities.
Result<DevicePowerState> GetDevicePower(std::u16string_view name);
Status SetDevicePower(std::u16string_view name, DevicePowerState state);

// What a notification queue receives.
struct PowerNotification {
  static constexpr uint32_t kTransition = 1;
  static constexpr uint32_t kResume = 2;
  static constexpr uint32_t kSupplyChanged = 4;
  static constexpr uint32_t kBatteryChanged = 8;
  static constexpr uint32_t kAll = 0xFFFFFFFF;

  static constexpr uint32_t kStateOn = 0x10000;
  static constexpr uint32_t kStateSuspend = 0x200000;

  uint32_t kind;
  uint32_t state;  // of a transition
};

// Sends the notifications whose kind is in `kinds` to the queue, until it is closed.
Status RequestPowerNotifications(const MessageQueue& queue, uint32_t kinds);

struct PowerStatus {
  static constexpr uint8_t kBatteryHigh = 1;
  static constexpr uint8_t kBatteryLow = 2;
  static constexpr uint8_t kBatteryCritical = 4;

  bool on_mains;
  uint8_t battery_percent;
  uint8_t battery_flag = kBatteryHigh;
};

// kReadFault: the battery's gauge does not answer.
Result<PowerStatus> GetPowerStatus();

// The activity timers are the subkeys of "System\CurrentControlSet\Control\Power\ActivityTimers", each with a "Timeout"
// in seconds. Setting the automatic event "PowerManager/ActivityTimer/<name>" restarts one; of the manual events
// "PowerManager/<name>_Active" and "PowerManager/<name>_Inactive", one is set at a time.
inline constexpr std::u16string_view kDevicesActivityEvent = u"PowerManager/ActivityTimer/DevicesActivity";

// Restarts the time to the automatic power-off, as a key press does. That time is "ExtPowerOff" on mains and
// "BattPowerOff" on the battery, in seconds, in "System\CurrentControlSet\Control\Power"; 0, as on a new unit, is
// never.
void ResetIdleTimer();

}  // namespace os
