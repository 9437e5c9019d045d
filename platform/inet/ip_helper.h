// Names, addresses and the adapter table of TCP/IP.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/clock.h"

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

struct AdapterEntry {
  std::u16string name;
  uint32_t type;
  std::string address;  // kNoAddress until it has one
};

// The adapters that are bound at this moment.
std::vector<AdapterEntry> ListAdapters();

}  // namespace os
