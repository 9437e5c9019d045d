#include "netcfg/wifisetup/model/settings.h"

#include "netcfg/wifisetup/model/settings_file.h"
#include "outside/eeprom/reader.h"
#include "platform/base/text.h"

namespace netcfg {

std::string FitField(std::u16string_view text, size_t capacity) {
  const std::string multibyte = os::ToMultibyte(text.substr(0, text.find_first_of(u"\r\n")));
  return std::string(os::CutMultibyte(multibyte, capacity));
}

int ReadRegionChannelCount() {
  uint16_t count = 0;
  return eeprom::LoadAndRead(eeprom::kChannelCount, os::MutableBytesOf(count)) ? count : 0;
}

WlanSettings LoadDefaults(int region_channel_count) {
  WlanSettings settings;
  settings.channel_count = region_channel_count == 11 || region_channel_count == 14 ? region_channel_count : 13;
  settings.wlan.channels = ChannelText(ChannelsUpTo(settings.channel_count));
  return settings;
}

Setup LoadSetup() {
  Setup setup{.settings = LoadDefaults(ReadRegionChannelCount())};
  WlanLog no_log;
  IniReader ini(no_log);
  if (ini.IniLoad(kSettingsFile)) ReadSettingsFile(ini, setup.settings, setup.flags);
  setup.settings_as_read = setup.settings;
  return setup;
}

void RepairAdvancedSettings(WlanSettings& settings) {
  WlanGroup& wlan = settings.wlan;
  wlan.available_time = kAvailableTime.Repair(wlan.available_time);
  wlan.rssi_span = kRssiSpan.Repair(wlan.rssi_span);
  wlan.scan_time = kScanTime.Repair(wlan.scan_time);

  const ChannelMask existing = ChannelsUpTo(settings.channel_count);
  std::erase_if(wlan.channels, [existing](char c) { return ParseChannels({&c, 1}) & ~existing; });
  if (ParseChannels(wlan.channels) == 0) wlan.channels = ChannelText(existing);
}

}  // namespace netcfg
