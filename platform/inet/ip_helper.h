// Names, addresses and the adapter table of TCP/IP.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/kernel/message_queue.h"

namespace os {

// Addresses are IPv4, in dotted form.
inline constexpr std::string_view kNoAddress = "0.0.0.0";
inline constexpr std::string_view kBroadcastAddress = "255.255.255.255";

// The first address of a host, given by name or by address. A name that `sim net map` leads elsewhere has the address
// that it leads to.
std::optional<std::string> LookUpHost(std::string_view name);

// Sends one echo request, and tells whether it was answered in time. Nothing leaves the unit: every host answers,
// unless `sim net ping` has silenced it.
bool Ping(std::string_view address, Deadline deadline);

// Also the type of a wireless adapter.
inline constexpr uint32_t kEthernetAdapter = 6;

// An adapter has its addresses while it is connected: those of "Comm\<adapter>\Parms\TcpIp" as they were at its bind,
// or a lease. What it lacks is kNoAddress.
struct AdapterEntry {
  std::u16string name;
  uint32_t type;
  std::array<uint8_t, 6> physical_address;
  std::string address;
  std::string mask;
  std::string gateway;
  std::string dhcp_server;
  std::array<std::string, 2> wins_servers;
  // In seconds since 1970; 0 without a lease.
  uint32_t lease_obtained;
  uint32_t lease_expires;
};

// The adapters that are bound at this moment.
std::vector<AdapterEntry> ListAdapters();

// The name servers of all the adapters.
std::vector<std::string> ListDnsServers();

// Is signalled when an adapter's addresses have changed, and stays so until Rearm.
class AddressWatch {
 public:
  // kDeviceNotFound: TCP/IP is not running.
  static Result<AddressWatch> Start();

  void Rearm() const { queue_.Read(Now()).Ignore(); }
  operator Waitable() const { return queue_; }

 private:
  explicit AddressWatch(MessageQueue queue) : queue_(std::move(queue)) {}

  MessageQueue queue_;
};

}  // namespace os
