#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/wifisetup/model/settings_file.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

class Section {
 public:
  Section(const IniReader& ini, std::string_view name) : ini_(ini), name_(name) {}

  std::optional<std::string_view> Value(std::string_view key) const { return ini_.IniGetValue(name_, key); }

  bool Digits(std::string_view key, int& field) const {
    const auto value = Value(key);
    if (!value || value->empty() || !IsDecimal(*value)) return false;
    field = LeadingNumber(*value);
    return true;
  }

  void Negative(std::string_view key, int& field) const {
    const auto value = Value(key);
    if (value && value->starts_with('-') && IsDecimal(value->substr(1))) field = LeadingNumber(*value);
  }

  void Text(std::string_view key, std::string& field, size_t capacity) const {
    if (const auto value = Value(key)) field = os::CutMultibyte(*value, capacity);
  }

  void Secret(std::string_view key, std::string& field, size_t capacity) const {
    const auto value = Value(key);
    if (const auto secret = value ? OpenValue(*value) : std::nullopt) field = os::CutMultibyte(*secret, capacity);
  }

 private:
  const IniReader& ini_;
  const std::string_view name_;
};

void ReadWlan(const Section& section, WlanGroup& wlan) {
  section.Digits("WLANPOWER", wlan.power);
  section.Digits("POWERSAVE", wlan.power_save);
  section.Digits("BandConfig", wlan.band);
  section.Negative("RoamingRSSILevel", wlan.roaming_level);
  section.Digits("RoamingAvailableTime", wlan.available_time);
  section.Digits("RoamingRSSISpan", wlan.rssi_span);
  section.Digits("MAX_SCAN_TIME", wlan.scan_time);
  section.Text("SCAN_CHANNELS", wlan.channels, kLongestWlanText);
  section.Text("WLAN_CFGTOOL", wlan.tool, kLongestWlanText);
  section.Digits("INTERFACE", wlan.interface);
}

void ReadField(const Section& section, AuthField field, StaticGroup& network) {
  const std::string key = KeyOf(network, field);
  switch (field) {
    case AuthField::kKeyIndex: section.Digits(key, network.key_index); break;
    case AuthField::kKey: section.Secret(key, network.key, kLongestKey); break;
    case AuthField::kUser: section.Text(key, network.user, kLongestFreeText); break;
    case AuthField::kPassword: section.Secret(key, network.password, kLongestFreeText); break;
    case AuthField::kCertificate: section.Text(key, network.certificate, kLongestFreeText); break;
    case AuthField::kDomain: section.Text(key, network.domain, kLongestFreeText); break;
    case AuthField::kValidateServer: section.Digits(key, network.validate_server); break;
  }
}

void ReadOldKeys(const Section& section, StaticGroup& network) {
  section.Digits("WEP", network.wep);
  if (int from_zero = 0; section.Digits("KEYINDEX", from_zero) && from_zero < INT32_MAX) {
    network.key_index = from_zero + 1;
  }
  section.Secret("KEYDATA", network.key, kLongestKey);
}

void ReadStatic(const Section& section, StaticGroup& network, SetupFlags& flags) {
  section.Text("SSID", network.ssid, kLongestSsid);
  section.Digits("ADHOC", network.adhoc);
  if (network.adhoc == 1) flags.adhoc_allowed = true;

  section.Text("SECURITY", network.security, kLongestMode);
  if (os::EqualsNoCase(network.security, "NONE")) return;
  const bool wep = os::EqualsNoCase(network.security, "WEP");
  if (!wep && !os::EqualsNoCase(network.security, "WPA")) return ReadOldKeys(section, network);

  section.Text("AUTH", network.auth, kLongestMode);
  const std::span<const AuthField> fields = FieldsOf(network);
  for (const AuthField field : fields) ReadField(section, field, network);
  if (!wep || fields.empty()) return;

  if (!os::EqualsNoCase(network.auth, "OPEN")) {
    flags.all_auth_allowed = true;
  } else if (const auto old_switch = section.Value("WEP")) {
    network.wep = LeadingNumber(*old_switch);
  }
}

void ReadTcpIp(const Section& section, TcpIpGroup& tcpip) {
  section.Digits("DHCP", tcpip.dhcp);
  for (size_t row = 0; row < kAddressKeys.size(); ++row) {
    section.Text(kAddressKeys[row], tcpip.addresses[row], kLongestAddress);
  }
}

}  // namespace

void ReadSettingsFile(const IniReader& ini, WlanSettings& settings, SetupFlags& flags) {
  ReadWlan({ini, kWlanSection}, settings.wlan);
  ReadStatic({ini, kStaticSection}, settings.network, flags);
  ReadTcpIp({ini, kTcpIpSection}, settings.tcpip);

  const Section title(ini, kTitleSection);
  title.Text("COMMENT", settings.wlan.comment, kLongestFreeText);
  title.Text("VERSION", settings.version, kLongestFreeText);
  if (os::EqualsNoCase(title.Value("NETUI_ONLY").value_or(""), "ENABLED")) flags.netui_only = true;
}

}  // namespace netcfg
