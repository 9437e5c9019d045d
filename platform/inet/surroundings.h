// What the simulated network knows of hosts, adapters and shares. Not for the terminal's software.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace posix {

bool IsDottedAddress(std::string_view text);

// Rows of texts under a key in any letter case, in a file of the selected unit's folder. They outlive a reset, and
// every process sees a change at once.
class SurroundingsTable {
 public:
  using Row = std::vector<std::string>;

  constexpr explicit SurroundingsTable(std::string_view file_name) : file_name_(file_name) {}

  std::optional<Row> Find(std::string_view key) const;
  // Without a row, the key is removed. kInvalidParameter: a text holds a tab or a line end. kReadFault: the file
  // cannot be read, and is left as it was.
  os::Status Set(std::string_view key, const std::optional<Row>& row) const;

 private:
  std::string HostPath() const;

  std::string_view file_name_;
};

// By address; the row is empty.
inline constexpr SurroundingsTable kSilentHosts{"net-silent-hosts"};
// By the adapter's name: an address that it has whatever TCP/IP makes of it.
inline constexpr SurroundingsTable kAdapterAddresses{"net-addresses"};
// By the adapter's name, what the DHCP server offers it: address, mask, the server, which is the gateway too, and up to
// two DNS and two WINS servers.
inline constexpr SurroundingsTable kLeases{"net-leases"};
// By "SERVER/SHARE": the host folder, and the user and the password if it asks for a login.
inline constexpr SurroundingsTable kShares{"net-shares"};

}  // namespace posix
