#include <algorithm>
#include <array>

#include "netcfg/settingsfile/values.h"
#include "netcfg/wifiapply1/settings.h"
#include "platform/base/text.h"
#include "platform/inet/ip_helper.h"
#include "platform/registry/registry.h"

namespace netcfg {
namespace {

struct AddressRow {
  std::string_view key;
  std::u16string_view value_name;
  std::string_view when_empty;
};

constexpr AddressRow kStaticAddresses[] = {
    {"IPADDRESS", u"IpAddress", os::kNoAddress},
    {"SUBNETMASK", u"Subnetmask", os::kNoAddress},
    {"DEFAULTGATEWAY", u"DefaultGateway", {}},
};

struct ServersRow {
  std::string_view first_key;
  std::string_view second_key;
  std::u16string_view value_name;
};

constexpr ServersRow kServers[] = {{"DNS1", "DNS2", u"DNS"}, {"WINS1", "WINS2", u"WINS"}};

// The address in its plain form, which may be empty; nothing when it is invalid. WifiSetup stores an octet that was
// left empty as a blank.
std::optional<std::string> CheckAddress(std::string_view text) {
  if (text.empty()) return "";
  const std::vector<std::string_view> parts = os::Split(text, '.');
  std::array<int32_t, 4> octets{};
  if (text.size() > kLongestAddress || parts.size() < octets.size()) return std::nullopt;

  bool all_empty = true;
  for (size_t index = 0; index < octets.size(); ++index) {
    std::string_view part = parts[index];
    part.remove_prefix(std::min(part.find_first_not_of(' '), part.size()));
    octets[index] = LeadingNumber(part);
    if (!IsDecimal(part) || octets[index] > UINT8_MAX) return std::nullopt;
    all_empty = all_empty && part.empty();
  }
  return all_empty ? "" : fmt::format("{}.{}.{}.{}", octets[0], octets[1], octets[2], octets[3]);
}

class TcpIpSection {
 public:
  TcpIpSection(const IniReader& ini, WlanLog& log, std::string_view section, const os::RegistryKey& key)
      : ini_(ini), log_(log), section_(section), key_(key) {}

  void Apply() {
    const bool dhcp = ini_.IniGetValue(section_, "DHCP") != "0";
    log_.WlanLogPrintf("DHCP={:d}", dhcp);
    key_.WriteDword(u"EnableDHCP", dhcp).Ignore();
    if (!dhcp) {
      for (const AddressRow& row : kStaticAddresses) ApplyAddress(row);
    }
    for (const ServersRow& row : kServers) ApplyServers(row);
  }

 private:
  // Nothing when the entry is missing or invalid.
  std::optional<std::string> TakeAddress(std::string_view key) {
    const auto text = ini_.IniGetValue(section_, key);
    if (!text) return std::nullopt;
    std::optional<std::string> address = CheckAddress(*text);
    if (address) {
      log_.WlanLogPrintf("{}={}", key, *address);
    } else {
      log_.WlanLogPrintf("{}={}  NG", key, *text);
    }
    return address;
  }

  void ApplyAddress(const AddressRow& row) {
    const std::optional<std::string> address = TakeAddress(row.key);
    if (address) WriteList(row.value_name, {address->empty() ? row.when_empty : *address});
  }

  void ApplyServers(const ServersRow& row) {
    if (!ini_.IniGetValue(section_, row.first_key) && !ini_.IniGetValue(section_, row.second_key)) return;
    const std::string first = TakeAddress(row.first_key).value_or("");
    const std::string second = TakeAddress(row.second_key).value_or("");
    WriteList(row.value_name, {first, second});
  }

  // An empty text would end the list, so it is left out.
  void WriteList(std::u16string_view name, std::initializer_list<std::string_view> addresses) {
    std::vector<std::u16string> list;
    for (const std::string_view address : addresses) {
      if (!address.empty()) list.push_back(os::ToWide(address));
    }
    key_.Write(name, os::RegistryValue::MultiString(list)).Ignore();
  }

  const IniReader& ini_;
  WlanLog& log_;
  const std::string_view section_;
  const os::RegistryKey& key_;
};

}  // namespace

void ApplyTcpIp(const IniReader& ini, WlanLog& log, std::string_view section, std::u16string_view adapter) {
  const auto key = os::RegistryKey::Create(os::LocalMachine(ParametersPath(adapter) + u"\\TCPIP"));
  if (key) TcpIpSection(ini, log, section, *key).Apply();
}

}  // namespace netcfg
