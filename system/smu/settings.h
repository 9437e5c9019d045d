#pragma once

#include <cstdint>

namespace smu {

// What is read once, at the start, with the defaults.
struct Settings {
  uint32_t power_button_thread = 1;
  uint32_t key_watcher_thread = 0;
  uint32_t cradle_thread = 1;
  uint32_t temperature_thread = 1;
  uint32_t power_state_monitor_thread = 0;
  uint32_t system_watcher_thread = 0;
  uint32_t test_thread = 0;
  uint32_t repeat_message = 0;  // every press of the locked power key announces "off"

  uint32_t interrupt = 18;
  uint32_t interrupt_priority = 50;
  uint32_t power_button_priority = 200;
  uint32_t cradle_priority = 251;
  uint32_t temperature_priority = 200;

  uint32_t back_up_controller = 1;
  uint32_t filter_control = 0x55155B68;
  uint32_t timing_control = 0x55570025;
  uint32_t cause_control = 1;
  uint32_t power_state_control = 3;
  uint32_t enabled_causes = 0x2007;

  uint32_t suspend_options = 0;
  uint32_t key_sense_half_seconds = 2;
  uint32_t power_key_hold = 2;
  uint32_t trigger_hold = 0;
  uint32_t cradle_check_seconds = 3;

  static Settings Load();
};

}  // namespace smu
