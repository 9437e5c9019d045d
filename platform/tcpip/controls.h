// The requests of the service that gives the adapters their addresses. Programs use platform/inet/ip_helper.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace os::tcpip {

inline constexpr std::u16string_view kDevice = u"IPS0:";

// In network byte order; 0 for none.
using Address = uint32_t;
using ServerPair = std::array<Address, 2>;

// The input is the adapter's name, the output its Addresses.
inline constexpr uint32_t kControlAddresses = 1;
struct Addresses {
  std::array<uint8_t, 6> physical{};
  uint16_t padding = 0;
  Address own = 0;
  Address mask = 0;
  Address gateway = 0;
  Address dhcp_server = 0;
  ServerPair dns{};
  ServerPair wins{};
  uint32_t lease_obtained = 0;
  uint32_t lease_expires = 0;
};
static_assert(sizeof(Addresses) == 48);

// The input is the token of a queue, which gets one byte at each change for as long as it is open.
inline constexpr uint32_t kControlWatch = 2;
// Tells the watchers of a change that the service has not made itself.
inline constexpr uint32_t kControlAnnounce = 3;

}  // namespace os::tcpip
