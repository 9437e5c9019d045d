// The network around the terminal: which host and port a connection really reaches, which hosts answer a ping, the
// servers' shares and the adapters' addresses.
#include <fmt/core.h>

#include "platform/devices/board.h"
#include "platform/devices/device.h"
#include "platform/inet/surroundings.h"
#include "platform/net/host_side.h"
#include "platform/tcpip/controls.h"

namespace sim {
namespace {

// The refusal quotes the user's own word, so that a command with two endpoints shows which one is
// wrong.
posix::Endpoint EndpointArgument(const board::Arguments& arguments, size_t index) {
  const auto endpoint = posix::Endpoint::Parse(arguments.Text(index));
  if (!endpoint) throw board::Refusal{fmt::format("\"{}\" is not HOST:PORT", arguments.Text(index))};
  return *endpoint;
}

// Without a second endpoint the mapping is removed. The empty string returned, as by the other
// setters here, means that there is nothing to report.
std::string SetMapping(const posix::Endpoint& from, const std::optional<posix::Endpoint>& to) {
  if (!posix::SetNetMapping(from, to)) throw board::Refusal{"the mapping cannot be stored"};
  return {};
}

std::string ListMappings(const board::Arguments& /*arguments*/) {
  std::string lines;
  for (const auto& [from, to] : posix::NetMappings()) {
    // The line break goes before each line but the first, so the list does not end in one.
    lines += fmt::format("{}{} {}", lines.empty() ? "" : "\n", from.Text(), to.Text());
  }
  return lines;
}

using Row = posix::SurroundingsTable::Row;

// No row at all removes the key. That differs from a row without columns, which SetPing stores
// just to have the key present.
std::string SetRow(const posix::SurroundingsTable& table, std::string_view key, const std::optional<Row>& row) {
  if (!table.Set(key, row)) throw board::Refusal{"the setting cannot be stored"};
  return {};
}

const std::string& AddressArgument(const board::Arguments& arguments, size_t index) {
  const std::string& text = arguments.Text(index);
  if (!posix::IsDottedAddress(text)) throw board::Refusal{fmt::format("\"{}\" is not a dotted address", text)};
  return text;
}

std::string SetPing(const board::Arguments& arguments) {
  // The table names the silent hosts, so the sense is turned round: "off" adds a row and "on"
  // removes it.
  const bool answers = arguments.Switch(1);
  return SetRow(posix::kSilentHosts, AddressArgument(arguments, 0), answers ? std::nullopt : std::optional(Row{}));
}

std::string SetAddress(const board::Arguments& arguments) {
  // Stored before the announcement, so that whoever reacts to it can find the new address. The
  // announcement's own result is ignored, and the address stays set if it fails.
  SetRow(posix::kAdapterAddresses, arguments.Text(0), Row{AddressArgument(arguments, 1)});
  os::ControlDevice(os::tcpip::kDevice, os::tcpip::kControlAnnounce).Ignore();
  return {};
}

std::string OfferLease(const board::Arguments& arguments) {
  // Argument 0 is the adapter, so row.size() + 1 is the index of the next address: after these
  // three the loop goes on at 4. All are checked before SetRow, so a bad one stores nothing.
  Row row{AddressArgument(arguments, 1), AddressArgument(arguments, 2), AddressArgument(arguments, 3)};
  while (row.size() + 1 < arguments.size()) row.push_back(AddressArgument(arguments, row.size() + 1));
  return SetRow(posix::kLeases, arguments.Text(0), row);
}

std::string OfferShare(const board::Arguments& arguments) {
  Row row{arguments.HostPath(1)};
  // The row has one column without an account and three with one.
  if (arguments.size() > 2) row.insert(row.end(), {arguments.Text(2), arguments.Text(3)});
  return SetRow(posix::kShares, arguments.Text(0), row);
}

// Keeps no state of its own; the verbs write straight to the mappings and tables in posix.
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
    AddVerb({"ping ADDRESS on|off", "says whether a host answers a ping", SetPing, kAnyUnit});
    AddVerb({"address ADAPTER ADDRESS", "gives an adapter its address; 0.0.0.0 for none", SetAddress, kAnyUnit});
    AddVerb({"lease ADAPTER ADDRESS MASK SERVER [DNS1 DNS2 WINS1 WINS2]",
             "says what DHCP offers at the adapter's next connection; address 0.0.0.0 for no answer", OfferLease,
             kAnyUnit});
    AddVerb({"share SERVER/SHARE FOLDER [USER PASSWORD]", "offers a host folder as a share", OfferShare, kAnyUnit});
  }
};

// Constructing this object registers the model, so it must stay although nothing here refers to
// it.
const board::Registration<Net> kNet{"net", "the network around the terminal"};

}  // namespace
}  // namespace sim
