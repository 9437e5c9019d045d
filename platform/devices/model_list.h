// The models that the build has left, and the words of `handheld sim`. Private to the platform.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/devices/board.h"

namespace devices {

// For the device manager: makes every model. Throws board::Refusal when a module cannot be loaded.
void MakeModels();
// Those, in the order of their registration.
std::span<const std::unique_ptr<board::Model>> Models();

struct SimCommand {
  std::vector<std::string> words;  // [DEVICE [VERB ARG...]]
  std::string caller_folder;
};

struct SimAnswer {
  bool refused = false;
  std::string text;
};

// In the device manager the command goes to the running model. Anywhere else it goes to one that is made for the
// purpose and never started.
SimAnswer RunSimCommand(const SimCommand& command);

}  // namespace devices
