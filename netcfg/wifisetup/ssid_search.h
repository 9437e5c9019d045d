// Lets the user pick a network in AirProbe instead of typing its name.
#pragma once

#include <functional>
#include <string>

namespace netcfg {

struct FoundNetwork {
  std::u16string ssid;
  bool adhoc = false;
};

// Starts or raises AirProbe and waits for its one message, so it needs a thread of its own. If a network is handed
// over, `found` is called on that thread before WifiSetup comes to the front again.
void SearchNetwork(const std::function<void(FoundNetwork)>& found);

}  // namespace netcfg
