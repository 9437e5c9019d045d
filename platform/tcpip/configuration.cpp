#include "platform/tcpip/configuration.h"

#include <arpa/inet.h>

#include "platform/base/text.h"
#include "platform/inet/surroundings.h"
#include "platform/kernel/clock.h"
#include "platform/registry/registry.h"

namespace os::tcpip {
namespace {

constexpr uint32_t kLeaseSeconds = 24 * 60 * 60;

// The columns of posix::kLeases.
enum Offer : size_t { kOwn, kMask, kServer, kFirstDns, kSecondDns, kFirstWins, kSecondWins, kOfferSize };

Address Parse(const std::string& text) {
  Address address = 0;
  return inet_pton(AF_INET, text.c_str(), &address) == 1 ? address : 0;
}

// The value is one text or a list of them.
ServerPair ReadAddresses(KeyPath key, std::u16string_view name) {
  const std::string texts = ToUtf8(WideFromBytes(ReadValue(key, name).value_or({}).data));
  std::vector<std::string_view> list = Split(texts, '\0');
  list.resize(2);
  return {Parse(std::string(list[0])), Parse(std::string(list[1]))};
}

ServerPair NoteServers(KeyPath key, std::u16string_view name, const std::string& first, const std::string& second) {
  std::vector<std::u16string> list;
  for (const std::string& server : {first, second}) {
    if (Parse(server) != 0) list.push_back(ToWide(server));
  }
  WriteValue(key, name, RegistryValue::MultiString(list)).Ignore();
  return ReadAddresses(key, name);
}

}  // namespace

Configuration::Configuration(std::u16string_view adapter)
    : adapter_(adapter),
      path_(u"Comm\\" + adapter_ + u"\\Parms\\TcpIp"),
      dhcp_(ReadDword(LocalMachine(path_), u"EnableDHCP").value_or(1) != 0) {
  const KeyPath key = LocalMachine(path_);
  configured_ = {.own = ReadAddresses(key, u"IpAddress")[0],
                 .mask = ReadAddresses(key, u"Subnetmask")[0],
                 .gateway = ReadAddresses(key, u"DefaultGateway")[0],
                 .dns = ReadAddresses(key, u"DNS"),
                 .wins = ReadAddresses(key, u"WINS")};
}

Addresses Configuration::Connect() const {
  if (!dhcp_) return configured_;
  Addresses addresses = Lease();
  if (configured_.dns[0] != 0) addresses.dns = configured_.dns;
  if (configured_.wins[0] != 0) addresses.wins = configured_.wins;
  return addresses;
}

Addresses Configuration::Lease() const {
  using Row = posix::SurroundingsTable::Row;
  Row offer = posix::kLeases.Find(ToUtf8(adapter_))
                  .value_or(Row{"192.168.0.100", "255.255.255.0", "192.168.0.1", "192.168.0.1"});
  offer.resize(kOfferSize);
  if (Parse(offer[kOwn]) == 0) return {};

  const auto now = static_cast<uint32_t>((SystemTime().steps - FileTime::kUnixEpoch) / FileTime::kPerSecond);
  return {.own = Parse(offer[kOwn]),
          .mask = Parse(offer[kMask]),
          .gateway = Parse(offer[kServer]),
          .dhcp_server = Parse(offer[kServer]),
          .dns = NoteServers(LocalMachine(path_), u"DhcpDNS", offer[kFirstDns], offer[kSecondDns]),
          .wins = NoteServers(LocalMachine(path_), u"DhcpWINS", offer[kFirstWins], offer[kSecondWins]),
          .lease_obtained = now,
          .lease_expires = now + kLeaseSeconds};
}

}  // namespace os::tcpip
