#include "system/smu/settings.h"

#include "system/smu/interface.h"

namespace smu {
namespace {

struct Row {
  const char16_t* name;
  uint32_t Settings::*field;
};

constexpr Row kRows[]{
    {u"bPowerButtonThread", &Settings::power_button_thread},
    {u"bPowerButtonIsrThread", &Settings::key_watcher_thread},
    {u"bCradleCheckThread", &Settings::cradle_thread},
    {u"bTemperatureCheckThread", &Settings::temperature_thread},
    {u"bPowerStateMonitorThread", &Settings::power_state_monitor_thread},
    {u"bSystemWatcherThread", &Settings::system_watcher_thread},
    {u"bTestThread", &Settings::test_thread},
    {u"RepeatMsg", &Settings::repeat_message},
    {u"SysIntr", &Settings::interrupt},
    {u"PriorityPowerIST", &Settings::interrupt_priority},
    {u"PriorityPowerButtonThread", &Settings::power_button_priority},
    {u"PriorityCradleCheckThread", &Settings::cradle_priority},
    {u"PriorityTemperatureCheckThread", &Settings::temperature_priority},
    {u"bPscBackup", &Settings::back_up_controller},
    {u"PscFltCtl", &Settings::filter_control},
    {u"PscTimCtl", &Settings::timing_control},
    {u"PscCausCtl", &Settings::cause_control},
    {u"PscPwrSttCtl", &Settings::power_state_control},
    {u"PscIntCtl", &Settings::enabled_causes},
    {u"SetSystemPowerStateOption", &Settings::suspend_options},
    {u"PowerKeySenseTime", &Settings::key_sense_half_seconds},
    {u"PowerOnHoldTime", &Settings::power_key_hold},
    {u"TrigOnHoldTime", &Settings::trigger_hold},
    {u"CradleCheckInterval", &Settings::cradle_check_seconds},
};

}  // namespace

Settings Settings::Load() {
  Settings settings;
  for (const auto& [name, field] : kRows) settings.*field = os::ReadDword(kSettingsKey, name).value_or(settings.*field);
  return settings;
}

}  // namespace smu
