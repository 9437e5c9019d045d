/*
 * Turns registry keywords into one Settings value, driven by a table whose rows tie a keyword to a
 * field, an inclusive range and a number base. ReadSettings starts from the defaults in the
 * header, walks the table, and then applies the rules that need several fields, a string or the
 * EEPROM. The methods of Settings work on the result and rely on those checks instead of repeating
 * them.
 */
#include "wlan/qm47bg/settings.h"

#include <algorithm>
#include <limits>

#include "outside/eeprom/reader.h"
#include "platform/base/text.h"
#include "platform/kernel/system.h"

namespace wlan {
namespace {

using Base = ndis::Keywords::Base;

constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// The bounds are inclusive and compared as signed numbers. A row that stops early takes the
// remaining members from these defaults.
struct Keyword {
  std::u16string_view name;
  int32_t Settings::*field;
  int32_t least = kLeast;
  int32_t most = kMost;
  Base base = Base::kDecimal;
};

// "DesiredSSID", "Preamble", "PSNumPktPerPeriod", "TxPower", "DebugOut" and "QM047PowerModeLevel" may be present too,
// and change nothing.
constexpr Keyword kKeywordTable[] = {
    {u"NetWorkMode", &Settings::infrastructure, 0, 1},
    {u"AuthMode", &Settings::shared_key, 0, 1},
    {u"TxAntenna", &Settings::transmit_antenna, 0, 0xFFFF, Base::kHexadecimal},
    {u"RxAntenna", &Settings::receive_antenna, 0, 0xFFFF, Base::kHexadecimal},
    {u"Channel", &Settings::ad_hoc_channel, 1, 13},
    {u"DataRate", &Settings::data_rate, 0, 12, Base::kHexadecimal},
    {u"FragThsd", &Settings::fragmentation_threshold},
    {u"RTSThsd", &Settings::rts_threshold},
    {u"MaxChanTime", &Settings::max_channel_time, 20, 1000},
    {u"EnablePowerPacketCounterTimer", &Settings::count_traffic, 0, 1},
    {u"PowerMode", &Settings::power_save, 0, 1},
    {u"RoamingMode", &Settings::frame_roaming, 0, 2},
    {u"RoamingRSSILevel", &Settings::frame_roaming_level},
    {u"RoamingPeriod", &Settings::frame_roaming_period, 30},
    {u"BTMode", &Settings::bt_mode},
    {u"BTAntennaConfig", &Settings::bt_antenna},
    {u"BTFrequencyConfig", &Settings::bt_frequency},
    {u"BTWLANTxPriorityLo", &Settings::bt_transmit_priority_low},
    {u"BTWLANTxPriorityHi", &Settings::bt_transmit_priority_high},
    {u"BTWLANRxPriorityLo", &Settings::bt_receive_priority_low},
    {u"BTWLANRxPriorityHi", &Settings::bt_receive_priority_high},
    {u"QOS", &Settings::qos},
    {u"WepStatus", &Settings::wep_status},
    {u"QM047RoamingMode", &Settings::roaming, 0, 1},
    {u"QM047RoamingAverageCount", &Settings::average_count, 1, 20},
    {u"QM047RoamingRSSILevel", &Settings::roaming_level, -255, 127},
    {u"QM047RoamingAvailableTime", &Settings::roaming_delay_seconds, 1, 120},
    {u"QM047RoamingRSSISpan", &Settings::roaming_span, 1, 10},
    {u"QM047RoamingRescanTime", &Settings::roaming_rescan_seconds, 1, 30},
    {u"QM047ScanType", &Settings::passive_scan, 0, 1},
    {u"QM047RegionType", &Settings::region_type, 0, 2},
    {u"BandConfig", &Settings::band_config, 0, 1},
    {u"PsWakeUpPeriod", &Settings::wake_up_period, 1, 100},
    {u"QM047RoamingCycle", &Settings::poll_period, 100},
    {u"QM047RoamingCycle2", &Settings::poll_period_dark, 100},
    {u"QM047PowerMode", &Settings::power_save_follows_display, 0, 1},
    {u"QM047RoamingAverageCount2", &Settings::average_count_dark, 1, 20},
    {u"QM047CheckForHangTime", &Settings::hang_check_seconds},
    {u"QM047ScanWhileConnect", &Settings::scan_while_connected, 0, 1},
    {u"QM047ScanInterval", &Settings::scan_interval, 0},
    {u"QM047PsStartTime", &Settings::association_hold, 0},
    {u"QM047PacketPsStartTime", &Settings::traffic_hold, 0},
    {u"QM047DiscLevel", &Settings::disconnect_level, 0},
    {u"QM047ScanPsStartTime", &Settings::scan_hold, 0},
    {u"QM047AssocRtnDelayTime", &Settings::connect_delay_us},
    {u"QM047RoamingControlLevel", &Settings::power_save_margin, -255, 127},
    {u"QM047ConnectLevel", &Settings::connect_level, kLeast, 0},
    {u"QM047ChannelSelect", &Settings::list_channel_mask},
    {u"QM047RoamChannelSelect", &Settings::roaming_channel_mask},
    {u"antmode", &Settings::no_antenna_correction},
    {u"anthosei", &Settings::antenna_correction},
};

constexpr std::u16string_view kWepKeywords[] = {u"WepKey1", u"WepKey2", u"WepKey3", u"WepKey4"};
constexpr uint32_t kLastWepStatus = 7;
// Indexed by region_type without a further check, so the range of QM047RegionType, 0 to 2, must
// match its length.
constexpr uint8_t kChannelsOfRegionType[] = {14, 11, 13};
constexpr int32_t kLowestPowerSaveLevel = -78;

// "DataRate" counts through kRates with a gap after the rates of 802.11b.
constexpr int32_t kRateGap = kRatesOf11b;

// Units whose ID starts with a lower number have the older antenna.
constexpr uint8_t kFirstCorrectedUnit = 0xCD;

// Gives nothing when the index is past the four keywords or the chosen string is missing or empty.
// The index counts from 0: 2 selects WepKey3, and a missing TxWepKey selects WepKey1.
std::optional<ndis::WepKey> ReadTransmitKey(const ndis::Keywords& keywords) {
  const uint32_t index = keywords.ReadInteger(u"TxWepKey", Base::kDecimal).value_or(0);
  if (index >= std::size(kWepKeywords)) return std::nullopt;
  const std::string text = os::ToMultibyte(keywords.ReadString(kWepKeywords[index]).value_or(u""));
  if (text.empty()) return std::nullopt;
  ndis::WepKey key{.index = index | ndis::kTransmitKey};
  key.key_length = os::CopyBytes(key.material, os::TextBytes(text));
  return key;
}

// Zero when the EEPROM cannot be read.
uint8_t UnitSeries() {
  std::array<uint8_t, 16> id{};
  const os::Status read = eeprom::LoadAndRead(eeprom::kDeviceId, id);
  if (read.error() == os::Error::kModuleNotFound) Log("eeprom.dll load NG\r\n");
  if (read.error() == os::Error::kEntryNotFound) Log("GetProcAddress NG\r\n");
  // Zero lies below kFirstCorrectedUnit, so a unit whose ID cannot be read gets no antenna
  // correction.
  if (!read) return 0;
  // Takes upper-case hexadecimal: the characters C and D give 12 * 16 + 13 = 205, which is 0xCD.
  const auto digit = [](uint8_t c) { return c >= 'A' ? c - 'A' + 10 : c - '0'; };
  return static_cast<uint8_t>(digit(id[0]) * 16 + digit(id[1]));
}

}  // namespace

// A margin of 5 over a level of -70 gives -65, while 3 over -100 gives -97, which is raised to
// -78.
int32_t Settings::PowerSaveLevel() const { return std::max(power_save_margin + roaming_level, kLowestPowerSaveLevel); }

// ReadSettings has replaced the gap value itself by then. Values past it move down by one, so 7 is
// position 6.
std::optional<uint8_t> Settings::FixedRateIndex() const {
  if (data_rate == kAutomaticRate) return std::nullopt;
  return data_rate < kRateGap ? data_rate : data_rate - 1;
}

std::vector<uint8_t> Settings::Channels(int32_t mask) const {
  const uint8_t count = kChannelsOfRegionType[region_type];
  // Only the region's own bits count: 0x1021 in a region of 11 channels selects 1 and 6, as bit 12
  // is cut off, and 0x1000 alone selects none, which yields all 11.
  const bool selects_none = (mask & ((1 << count) - 1)) == 0;
  std::vector<uint8_t> channels;
  for (uint8_t bit = 0; bit < count; ++bit) {
    if (selects_none || (mask >> bit & 1)) channels.push_back(bit + 1);
  }
  return channels;
}

Settings ReadSettings(const ndis::Keywords& keywords) {
  Settings settings;
  for (const Keyword& keyword : kKeywordTable) {
    const std::optional<uint32_t> word = keywords.ReadInteger(keyword.name, keyword.base);
    if (!word) continue;
    const auto value = static_cast<int32_t>(*word);
    // A value out of range is dropped and not clamped. The cast above makes 0xFFFFFFB0 read as
    // -80, which the bounds of the level keywords depend on.
    if (value >= keyword.least && value <= keyword.most) settings.*keyword.field = value;
  }

  // Waits for the whole table, since the row of BandConfig comes after that of DataRate. The gap
  // is no rate, and the rates beyond it are not for band 0.
  if (settings.data_rate == kRateGap || (settings.data_rate > kRateGap && settings.band_config == 0)) {
    settings.data_rate = Settings::kAutomaticRate;
  }
  // As unsigned, a negative number is above the limit too. The replacement is 0, not the default
  // of 1.
  if (static_cast<uint32_t>(settings.wep_status) > kLastWepStatus) settings.wep_status = 0;
  settings.wep_key = ReadTransmitKey(keywords);
  // Any one of the three conditions is enough to turn the correction off.
  if (UnitSeries() < kFirstCorrectedUnit || os::SystemLanguage() == os::kEnglish ||
      settings.no_antenna_correction == 1) {
    settings.antenna_correction = 0;
  }
  return settings;
}

}  // namespace wlan
