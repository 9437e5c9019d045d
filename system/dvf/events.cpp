#include "system/dvf/events.h"

#include "platform/kernel/debug.h"
#include "platform/power/power.h"
#include "system/common/speed_settings.h"
#include "system/dvf/interface.h"

namespace dvf {
namespace {

struct Row {
  os::Event Events::*event;
  std::u16string_view name;
  std::string_view description;
  os::ResetMode mode = os::ResetMode::kManual;
};

constexpr Row kRows[]{
    {&Events::cpu_threshold, u"DVF/CpuThreshold", "CPU threshold"},
    {&Events::keep_alive, kKeepAliveEvent, "keep alive"},
    {&Events::override_low_power, u"DVF/OverrideLowPower", "override low power"},
    {&Events::devices_timed_out, u"DVF/DevicesTO", "devices time out"},
    {&Events::keep_turbo_update, u"DVF/KeepTurboUpdate", "keep turbo update"},
    {&Events::change_mode, speed::kChangedEvent, "change mode"},
    {&Events::devices_activity, os::kDevicesActivityEvent, "devices activity", os::ResetMode::kAutomatic},
    {&Events::not_slow_clock, u"DVF/NotThirteenMPowerState", "not thirteenm ps"},
};

}  // namespace

std::optional<Events> Events::Create() {
  Events events;
  for (const Row& row : kRows) {
    os::Result<os::Event> event = os::Event::Create(row.name, row.mode);
    if (!event) {
      os::DebugPrint("[DVF] MainInit: {} event creation failed\r\n", row.description);
      return std::nullopt;
    }
    events.*row.event = *std::move(event);
  }
  return events;
}

}  // namespace dvf
