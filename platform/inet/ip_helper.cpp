#include "platform/inet/ip_helper.h"

#include <arpa/inet.h>
#include <netdb.h>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/inet/surroundings.h"
#include "platform/ndis/uio.h"
#include "platform/net/host_side.h"

namespace os {
namespace {

std::string MappedHost(std::string_view name) {
  if (posix::IsDottedAddress(name)) return std::string(name);
  for (const auto& [from, to] : posix::NetMappings()) {
    if (EqualsNoCase(from.host, name)) return to.host;
  }
  return std::string(name);
}

}  // namespace

std::optional<std::string> LookUpHost(std::string_view name) {
  const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (getaddrinfo(MappedHost(name).c_str(), nullptr, &wanted, &found) != 0) return std::nullopt;
  const ScopeExit release([&] { freeaddrinfo(found); });
  char dotted[INET_ADDRSTRLEN];
  return inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, dotted, sizeof dotted);
}

bool Ping(std::string_view address, Deadline deadline) {
  if (address != kBroadcastAddress && !posix::kSilentHosts.Find(address)) return true;
  Sleep(deadline);
  return false;
}

std::vector<AdapterEntry> ListAdapters() {
  std::vector<AdapterEntry> adapters;
  const auto uio = ndis::Uio::Open();
  if (!uio) return adapters;
  for (uint32_t index = 0; const auto binding = uio->QueryBinding(index); ++index) {
    const auto address = posix::kAdapterAddresses.Find(ToUtf8(binding->name));
    adapters.push_back({binding->name, kEthernetAdapter, address ? address->front() : std::string(kNoAddress)});
  }
  return adapters;
}

}  // namespace os
