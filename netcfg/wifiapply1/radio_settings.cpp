#include "netcfg/common/adapter.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/settingsfile/values.h"
#include "netcfg/wifiapply1/settings.h"
#include "outside/eeprom/reader.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

struct NumberRow {
  std::string_view key;
  std::u16string_view value_name;  // empty: the entry is only logged
  std::string_view logged_as = key;
};

constexpr NumberRow kNumbers[] = {
    {"WLANPOWER", {}},
    {"POWERSAVE", u"PowerMode"},
    {"WIFIAPPLY", {}},
    {"RoamingRSSILevel", u"QM047RoamingRSSILevel"},
    {"RoamingAvailableTime", u"QM047RoamingAvailableTime", "RoamingAvailabeTime"},
    {"RoamingRSSISpan", u"QM047RoamingRSSISpan"},
    {"BandConfig", u"BandConfig"},
    {"MAX_SCAN_TIME", u"MaxChanTime"},
};

os::Result<os::RegistryKey> CreateParameters(std::u16string_view adapter) {
  return os::RegistryKey::Create(os::LocalMachine(ParametersPath(adapter)));
}

os::Status WriteNumber(const os::RegistryKey& key, std::u16string_view name, std::string_view text) {
  return key.WriteDword(name, static_cast<uint32_t>(LeadingNumber(text)));
}

os::Status ApplyChannels(const os::RegistryKey& key, WlanLog& log, std::string_view text) {
  ChannelMask channels = ParseChannels(text.substr(0, kMostChannels));
  if (channels == 0) channels = ChannelsUpTo(kMostChannels);
  log.WlanLogPrintf("SCAN_CHANNELS={}", ChannelText(channels));
  key.WriteDword(u"QM047ChannelSelect", channels).Ignore();
  return key.WriteDword(u"QM047RoamChannelSelect", channels);
}

void ApplyTool(WlanLog& log, std::string_view tool) {
  const bool netui = os::EqualsNoCase(tool, "NETUI");
  if (netui || os::EqualsNoCase(tool, "WIFISETUP")) {
    log.WlanLogPrintf("WLAN_CFGTOOL={}", os::ToUpper(tool));
  } else {
    log.WlanLogPrintf("WLAN_CFGTOOL error [{}]", tool);
  }
  os::WriteDword(kAppletKey, u"UseNetui", netui).Ignore();
}

uint32_t RegionType(uint16_t channel_count) {
  switch (channel_count) {
    case 14: return 0;
    case 11: return 1;
    default: return 2;
  }
}

std::optional<uint16_t> ReadEepromWord(uint32_t address) {
  uint16_t word = 0;
  if (!eeprom::LoadAndRead(address, os::MutableBytesOf(word))) return std::nullopt;
  return word;
}

}  // namespace

std::u16string ParametersPath(std::u16string_view adapter) { return u"Comm\\" + std::u16string(adapter) + u"\\Parms"; }

void ApplyWlan(const IniReader& ini, WlanLog& log) {
  const auto key = CreateParameters(kAdapterName);
  if (!key) return;

  for (const NumberRow& row : kNumbers) {
    const auto text = ini.IniGetValue(kWlanSection, row.key);
    if (!text) continue;
    log.WlanLogPrintf("{}={}", row.logged_as, *text);
    if (!row.value_name.empty() && !WriteNumber(*key, row.value_name, *text)) return;
  }
  const auto channels = ini.IniGetValue(kWlanSection, "SCAN_CHANNELS");
  if (channels && !ApplyChannels(*key, log, *channels)) return;
  if (const auto tool = ini.IniGetValue(kWlanSection, "WLAN_CFGTOOL")) ApplyTool(log, *tool);
}

void ApplyParameters(const IniReader& ini, WlanLog& log, std::string_view section, std::u16string_view adapter) {
  const auto key = CreateParameters(adapter);
  if (!key) return;

  for (size_t index = 0; index < ini.IniKeyCount(section); ++index) {
    const auto [name, text] = ini.IniGetEntry(section, index);
    log.WlanLogPrintf("{}={}", name, LoggableValue(name, text));
    const os::Status written = WriteNumber(*key, os::FromMultibyte(name), text);
    if (!written) log.WlanLogPrintf("SetCommonInfo[err={}]:{}", os::Number(written.error()), name);
  }
}

void ApplyRegion() {
  const std::u16string path = ParametersPath(kAdapterName);
  if (const auto count = ReadEepromWord(eeprom::kChannelCount)) {
    os::WriteDword(os::LocalMachine(path), u"QM047RegionType", RegionType(*count)).Ignore();
  }
  if (const auto config = ReadEepromWord(eeprom::kChannelConfig)) {
    os::WriteDword(os::LocalMachine(path), u"QM047ChannelConfig", *config).Ignore();
  }
}

}  // namespace netcfg
