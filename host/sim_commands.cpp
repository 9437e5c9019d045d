// The unit's simulated devices.
#include <fmt/core.h>

#include "host/command.h"

namespace host {
namespace {

void Sim(const Call& call) {
  const std::string output = posix::RunSimVerb(call.AnyUnit(), call.words);
  // Adds a newline only where the output lacks one, so text that already ends its line gets no
  // blank line after it.
  if (!output.empty()) fmt::print("{}{}", output, output.ends_with('\n') ? "" : "\n");
}

const CommandTable kCommands{
    {"sim", "[DEVICE [VERB ARG...]]", "Lists the simulated devices or a device's verbs, or runs a verb", Sim},
};

}  // namespace
}  // namespace host
