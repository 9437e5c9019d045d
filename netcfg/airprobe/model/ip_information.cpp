#include "netcfg/airprobe/model/ip_information.h"

#include <fmt/format.h>

#include "netcfg/common/adapter.h"
#include "platform/base/text.h"
#include "platform/registry/registry.h"

namespace netcfg {
namespace {

using ServerPair = std::array<std::string, 2>;

constexpr size_t kLargestServerValue = 512;

// Empty for what is no address.
std::string PlainAddress(std::string_view text) {
  std::vector<int64_t> octets;
  for (const std::string_view part : os::Split(text, '.')) {
    const auto octet = part.find_first_not_of("0123456789") == part.npos ? os::ParseNumber(part) : std::nullopt;
    if (!octet || *octet > UINT8_MAX) return {};
    octets.push_back(*octet);
  }
  return octets.size() == 4 ? fmt::format("{}", fmt::join(octets, ".")) : "";
}

// The value is one text or a list of them.
ServerPair ReadServers(const os::RegistryKey& key, std::u16string_view name) {
  const os::Buffer data = key.Read(name).value_or({}).data;
  if (data.size() > kLargestServerValue) return {};
  const std::string texts = os::ToUtf8(os::WideFromBytes(data));
  std::vector<std::string_view> list = os::Split(texts, '\0');
  list.resize(2);
  return {PlainAddress(list[0]), PlainAddress(list[1])};
}

// Those of the lease fill in for the ones that are not set.
ServerPair ServersInUse(const os::RegistryKey& key, bool dhcp, std::u16string_view name,
                        std::u16string_view dhcp_name) {
  ServerPair servers = ReadServers(key, name);
  if (!dhcp) return servers;
  ServerPair leased = ReadServers(key, dhcp_name);
  if (servers[0].empty()) return leased;
  if (servers[1].empty()) servers[1] = leased[1];
  return servers;
}

std::string LeaseTime(uint32_t seconds) {
  if (seconds == 0) return {};
  const os::FileTime utc{os::FileTime::kUnixEpoch + seconds * os::FileTime::kPerSecond};
  const os::CalendarTime time = os::ToCalendar(os::ToLocal(utc));
  return fmt::format("{:04}/{:02}/{:02} {}:{:02}:{:02}", time.year, time.month, time.day, time.hour, time.minute,
                     time.second);
}

}  // namespace

std::optional<os::AdapterEntry> FindWirelessAdapter() {
  for (os::AdapterEntry& adapter : os::ListAdapters()) {
    if (adapter.name == kAdapterName) return std::move(adapter);
  }
  return std::nullopt;
}

std::vector<IpProperty> DescribeAdapter(const os::AdapterEntry& adapter, std::vector<std::string> dns_servers) {
  dns_servers.resize(2);
  ServerPair dns{dns_servers[0], dns_servers[1]};
  ServerPair wins = adapter.wins_servers;
  bool dhcp = true;
  if (const auto key = os::RegistryKey::Open(os::LocalMachine(u"Comm\\" + adapter.name + u"\\Parms\\TcpIp"))) {
    dhcp = key->ReadDword(u"EnableDHCP").value_or(0) != 0;
    dns = ServersInUse(*key, dhcp, u"DNS", u"DhcpDNS");
    wins = ServersInUse(*key, dhcp, u"WINS", u"DhcpWINS");
  }

  return {{u"物理ｱﾄﾞﾚｽ", os::ToHex(adapter.physical_address, " ")},
          {u"IPｱﾄﾞﾚｽ", adapter.address},
          {u"ｻﾌﾞﾈｯﾄﾏｽｸ", adapter.mask},
          {u"ﾃﾞﾌｫﾙﾄｹﾞｰﾄｳｪｲ", adapter.gateway},
          {u"DHCPｻｰﾊﾞｰ", dhcp ? adapter.dhcp_server : ""},
          {u"ﾘｰｽの取得日", dhcp ? LeaseTime(adapter.lease_obtained) : ""},
          {u"ﾘｰｽの有効期限", dhcp ? LeaseTime(adapter.lease_expires) : ""},
          {u"DNSｻｰﾊﾞｰ", dns[0]},
          {{}, dns[1]},
          {u"WINSｻｰﾊﾞｰ", wins[0]},
          {{}, wins[1]}};
}

}  // namespace netcfg
