#pragma once

#include <string>

#include "platform/tcpip/controls.h"

namespace os::tcpip {

// An adapter's values under "Comm\<adapter>\Parms\TcpIp", as they were when this was made.
class Configuration {
 public:
  explicit Configuration(std::u16string_view adapter);

  // What the adapter has once it is connected. A lease is granted at once, and its servers are noted in the registry.
  Addresses Connect() const;

 private:
  Addresses Lease() const;

  std::u16string adapter_;
  std::u16string path_;
  bool dhcp_;
  Addresses configured_;
};

}  // namespace os::tcpip
