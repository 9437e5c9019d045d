#include "platform/inet/ip_helper.h"

#include <arpa/inet.h>
#include <netdb.h>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/inet/surroundings.h"
#include "platform/ndis/uio.h"
#include "platform/net/host_side.h"
#include "platform/tcpip/controls.h"

namespace os {
namespace {

std::string MappedHost(std::string_view name) {
  if (posix::IsDottedAddress(name)) return std::string(name);
  for (const auto& [from, to] : posix::NetMappings()) {
    if (EqualsNoCase(from.host, name)) return to.host;
  }
  return std::string(name);
}

std::string Dotted(tcpip::Address address) {
  char dotted[INET_ADDRSTRLEN];
  return inet_ntop(AF_INET, &address, dotted, sizeof dotted);
}

std::vector<std::u16string> BoundAdapterNames() {
  std::vector<std::u16string> names;
  const auto uio = ndis::Uio::Open();
  if (!uio) return names;
  for (uint32_t index = 0; const auto binding = uio->QueryBinding(index); ++index) names.push_back(binding->name);
  return names;
}

tcpip::Addresses AddressesOf(std::u16string_view adapter) {
  tcpip::Addresses addresses;
  ControlDevice(tcpip::kDevice, tcpip::kControlAddresses, TextBytes(adapter), MutableBytesOf(addresses)).Ignore();
  return addresses;
}

}  // namespace

std::optional<std::string> LookUpHost(std::string_view name) {
  const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(MappedHost(name).c_str(), nullptr, &wanted, &found) != 0) return std::nullopt;
  const ScopeExit release([&] { freeaddrinfo(found); });
  return Dotted(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
}

bool Ping(std::string_view address, Deadline deadline) {
  if (address != kBroadcastAddress && !posix::kSilentHosts.Find(address)) return true;
  Sleep(deadline);
  return false;
}

std::vector<AdapterEntry> ListAdapters() {
  std::vector<AdapterEntry> adapters;
  for (const std::u16string& name : BoundAdapterNames()) {
    const tcpip::Addresses known = AddressesOf(name);
    const auto given = posix::kAdapterAddresses.Find(ToUtf8(name));
    adapters.push_back({.name = name,
                        .type = kEthernetAdapter,
                        .physical_address = known.physical,
                        .address = given ? given->front() : Dotted(known.own),
                        .mask = Dotted(known.mask),
                        .gateway = Dotted(known.gateway),
                        .dhcp_server = Dotted(known.dhcp_server),
                        .wins_servers = {Dotted(known.wins[0]), Dotted(known.wins[1])},
                        .lease_obtained = known.lease_obtained,
                        .lease_expires = known.lease_expires});
  }
  return adapters;
}

std::vector<std::string> ListDnsServers() {
  std::vector<std::string> servers;
  for (const std::u16string& name : BoundAdapterNames()) {
    for (const tcpip::Address server : AddressesOf(name).dns) {
      if (server != 0) servers.push_back(Dotted(server));
    }
  }
  return servers;
}

Result<AddressWatch> AddressWatch::Start() {
  // One waiting message stands for any number of changes.
  Result<MessageQueue> queue = MessageQueue::Create({}, {.messages = 1, .message_size = 1});
  if (!queue) return queue.error();
  const ControlResult result = ControlDevice(tcpip::kDevice, tcpip::kControlWatch, BytesOf(queue->token()));
  if (!result) return result.error;
  return AddressWatch(std::move(*queue));
}

}  // namespace os
