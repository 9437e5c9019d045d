#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/inet/ip_helper.h"

namespace netcfg {

// Nothing while the wireless adapter is not bound.
std::optional<os::AdapterEntry> FindWirelessAdapter();

struct IpProperty {
  std::u16string_view label;
  std::string value;
};

// The rows of the window "IP Information". Where the adapter has a TCP/IP key, that decides about the servers.
std::vector<IpProperty> DescribeAdapter(const os::AdapterEntry& adapter, std::vector<std::string> dns_servers);

}  // namespace netcfg
