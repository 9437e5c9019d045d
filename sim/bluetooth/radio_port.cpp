/*
 * Turns the opening of a virtual serial port into a link of the stack. Connect either calls the
 * bound peer or waits for a caller, depending on the profile, and holds the stack's section except
 * while it waits. Disconnect drops the link, which also ends an opening that is still waiting.
 */
#include "sim/bluetooth/radio_port.h"

#include "platform/registry/registry.h"

namespace sim::bluetooth {
namespace {

// The registry names a key for the port, and that key holds the peer's address. A missing value or
// an address that cannot be parsed gives no binding.
std::optional<Binding> DefaultOfSerialPort() {
  const std::u16string store = u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\";
  const std::u16string defaults = store + u"DefaultDevice";
  const auto key = os::ReadString(os::LocalMachine(defaults), u"COM6");
  const auto channel = os::ReadDword(os::LocalMachine(defaults), u"RFCOMMChannel_COM6");
  if (!key || !channel) return std::nullopt;
  const auto text = os::ReadString(os::LocalMachine(store + *key), u"DeviceAddress");
  const auto address = rxbt::ParseAddress(os::ToUtf8(text.value_or({})));
  return address ? std::optional(Binding{*address, *channel}) : std::nullopt;
}

}  // namespace

os::Status RadioPort::Connect() {
  const os::Lock lock(stack_.section);
  DiscardReceived();
  const int32_t result = profile_ == Profile::kSerial ? CallPeer() : AwaitCall();
  return result == kRxOk ? os::kOk : os::Error::kNotReady;
}

// A binding made in the stack goes before the registry's default. The call has no time limit, so a
// silent peer holds it until Drop ends the attempt.
int32_t RadioPort::CallPeer() {
  const auto bound = stack_.virtual_ports.find(kSerialServiceName);
  const auto binding = bound == stack_.virtual_ports.end() ? DefaultOfSerialPort() : bound->second;
  if (!binding) return kRxUnknownDevice;
  return stack_.Connect(profile_, binding->peer, kRxSerialPortClass, binding->channel, os::kForever);
}

int32_t RadioPort::AwaitCall() {
  if (!stack_.running()) return kRxNotRunning;
  Link& link = stack_.link(profile_);
  // This state marks the attempt so that Drop can end it by setting kDown.
  link.state = Link::kConnecting;
  const bool ended = stack_.changed.Wait([&] { return link.state == Link::kDown || stack_.shared_port_caller; });
  // The link goes back to kDown in either case, because Accept refuses a link in another state.
  // The caller is taken out below so that one call is accepted once.
  if (std::exchange(link.state, Link::kDown) == Link::kDown || !ended) return kRxAborted;
  return stack_.Accept(profile_, *std::exchange(stack_.shared_port_caller, std::nullopt));
}

void RadioPort::Disconnect(bool /*used*/) {
  const os::Lock lock(stack_.section);
  stack_.Drop(profile_);
}

os::Result<size_t> RadioPort::Transmit(os::Bytes bytes, os::Deadline /*deadline*/) {
  const os::Lock lock(stack_.section);
  stack_.serial_output.insert(stack_.serial_output.end(), bytes.begin(), bytes.end());
  return bytes.size();
}

}  // namespace sim::bluetooth
