// The adapter's registry keywords, checked, and what follows from them.
#pragma once

#include <optional>
#include <vector>

#include "wlan/qm47bg/basics.h"

namespace wlan {

// Levels are in dBm and times in milliseconds, unless their names say otherwise.
struct Settings {
  static constexpr int32_t kAutomaticRate = 255;

  enum FrameRoaming : int32_t { kOff, kFixedLevel, kLevelAtJoin };

  // The network.
  int32_t infrastructure = 1;
  int32_t shared_key = 0;
  int32_t ad_hoc_channel = 1;
  int32_t connect_level = kNoLevel;
  int32_t disconnect_level = -90;
  int32_t connect_delay_us = 100'000;
  int32_t wep_status = 1;
  std::optional<ndis::WepKey> wep_key;

  // The radio.
  int32_t band_config = 1;  // 0: 802.11b only
  int32_t region_type = 0;
  int32_t data_rate = kAutomaticRate;
  int32_t fragmentation_threshold = 2338;
  int32_t rts_threshold = 2339;
  int32_t transmit_antenna = 2;
  int32_t receive_antenna = 0xFFFF;
  int32_t no_antenna_correction = 0;
  int32_t antenna_correction = 3;
  int32_t qos = 0;
  int32_t hang_check_seconds = 20;

  // Coexistence with Bluetooth.
  int32_t bt_mode = 0;
  int32_t bt_antenna = 0;
  int32_t bt_frequency = 0;
  int32_t bt_transmit_priority_low = 0;
  int32_t bt_transmit_priority_high = 0;
  int32_t bt_receive_priority_low = 0;
  int32_t bt_receive_priority_high = 0;

  // Scanning.
  int32_t passive_scan = 0;
  int32_t max_channel_time = 105;
  int32_t scan_while_connected = 1;
  int32_t scan_interval = 5000;
  int32_t list_channel_mask = 0xFFFF;
  int32_t roaming_channel_mask = 0xFFFF;

  // Roaming by the polled level.
  int32_t roaming = 1;
  int32_t roaming_level = -78;
  int32_t roaming_span = 1;
  int32_t roaming_delay_seconds = 60;
  int32_t roaming_rescan_seconds = 10;
  int32_t poll_period = 300;
  int32_t poll_period_dark = 3000;  // while the display is off
  int32_t average_count = 10;
  int32_t average_count_dark = 3;

  // Roaming by the level of received frames.
  int32_t frame_roaming = kOff;
  int32_t frame_roaming_level = 0;
  int32_t frame_roaming_period = 30;

  // Power save.
  int32_t power_save = 0;
  int32_t power_save_follows_display = 0;
  int32_t power_save_margin = 3;
  int32_t count_traffic = 0;
  int32_t wake_up_period = 1;
  int32_t association_hold = 10'000;
  int32_t traffic_hold = 1100;
  int32_t scan_hold = 5000;

  // No power is saved while the average level is below this.
  int32_t PowerSaveLevel() const;
  // The position of the fixed transmit rate in kRates.
  std::optional<uint8_t> FixedRateIndex() const;
  // The region's channels that one of the two masks selects.
  std::vector<uint8_t> Channels(int32_t mask) const;
};

// A keyword that is missing or out of range has its default. The antenna correction is zero on units that need none.
Settings ReadSettings(const ndis::Keywords& keywords);

}  // namespace wlan
