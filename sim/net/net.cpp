// The network around the terminal: which host and port a connection really reaches.
#include <fmt/core.h>

#include "platform/devices/board.h"
#include "platform/net/host_side.h"

namespace sim {
namespace {

posix::Endpoint EndpointArgument(const board::Arguments& arguments, size_t index) {
  const auto endpoint = posix::Endpoint::Parse(arguments.Text(index));
  if (!endpoint) throw board::Refusal{fmt::format("\"{}\" is not HOST:PORT", arguments.Text(index))};
  return *endpoint;
}

std::string SetMapping(const posix::Endpoint& from, const std::optional<posix::Endpoint>& to) {
  if (!posix::SetNetMapping(from, to)) throw board::Refusal{"the mapping cannot be stored"};
  return {};
}

std::string ListMappings(const board::Arguments& /*arguments*/) {
  std::string lines;
  for (const auto& [from, to] : posix::NetMappings()) {
    lines += fmt::format("{}{} {}", lines.empty() ? "" : "\n", from.Text(), to.Text());
  }
  return lines;
}

class Net : public board::Model {
 public:
  explicit Net(std::string_view name) : Model(name) {
    using enum board::Needs;
    AddVerb({"map HOST:PORT HOST:PORT", "leads the terminal's connections to the first to the second",
             [](const auto& words) { return SetMapping(EndpointArgument(words, 0), EndpointArgument(words, 1)); },
             kAnyUnit});
    AddVerb({"unmap HOST:PORT", "removes a mapping",
             [](const auto& words) { return SetMapping(EndpointArgument(words, 0), std::nullopt); }, kAnyUnit});
    AddVerb({"mappings", "lists the mappings", ListMappings, kAnyUnit});
  }
};

const board::Registration<Net> kNet{"net", "the network around the terminal"};

}  // namespace
}  // namespace sim
