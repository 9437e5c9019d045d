// A protocol bound above the adapter, in the place of the TCP/IP stack that the terminal's sockets do without.

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/devices/board.h"
#include "platform/ndis/bindings.h"

namespace sim {
namespace {

namespace ndis = os::ndis;
using board::Arguments;

// These words end up in the records of sends and media changes. Any status without a case of its
// own, known or not, reads as failure.
std::string_view NameOf(ndis::Status status) {
  switch (status) {
    case ndis::Status::kSuccess: return "success";
    case ndis::Status::kResources: return "resources";
    case ndis::Status::kNoCable: return "no cable";
    case ndis::Status::kRequestAborted: return "aborted";
    case ndis::Status::kAdapterRemoved: return "removed";
    case ndis::Status::kMediaConnect: return "connect";
    case ndis::Status::kMediaDisconnect: return "disconnect";
    case ndis::Status::kMediaSpecific: return "specific";
    default: return "failure";
  }
}

// The verbs work on the first bound adapter. The shared pointer keeps it alive for the length of
// the call, even if it is unbound meanwhile.
std::shared_ptr<ndis::Adapter> TheAdapter() {
  const auto adapters = ndis::BoundAdapters();
  if (adapters.empty()) throw board::Refusal{"no adapter is bound"};
  return adapters.front();
}

// Verbs go down to the adapter, and what comes back up through the protocol's handlers is written
// as records. A send therefore prints nothing itself; its outcome is a record such as "sent 1:
// success".
class LanProtocol : public board::Model, private ndis::Protocol {
 public:
  explicit LanProtocol(std::string_view name) : Model(name) {
    using Handler = ndis::Adapter::SendHandler;
    AddVerb({"send HEX...", "sends Ethernet frames, numbered from 1 since the boot",
             [this](const Arguments& arguments) { return Send(arguments, Handler::kSendPackets); }});
    AddVerb({"send-singly HEX...", "the same through the miniport's handler for single frames",
             [this](const Arguments& arguments) { return Send(arguments, Handler::kSend); }});
    AddVerb({"cancel NUMBER", "cancels a frame", [](const Arguments& arguments) {
               // The number is the cancel_id that Send gave the frame.
               TheAdapter()->CancelSends(arguments.Number(0));
               return "";
             }});
    AddVerb({"shutdown", "tells the miniport that the system shuts down", [](const Arguments&) {
               TheAdapter()->Shutdown();
               return "";
             }});
  }

  // From the registration on, the handlers below can be called on this object.
  void Start() override { ndis::RegisterProtocol(*this); }

 private:
  // With what the miniport told the host of itself.
  void Bound(std::u16string_view adapter) override {
    const std::shared_ptr<ndis::Adapter> bound = ndis::FindAdapter(adapter);
    // The adapter may not be found under its name; then the name alone is recorded, as there are
    // no attributes to read.
    if (!bound) return Record("bound " + os::ToUtf8(adapter));
    const ndis::Host::Attributes& attributes = bound->attributes();
    Record(fmt::format("bound {} interface {} flags 0x{:X} hang check {} s", os::ToUtf8(adapter),
                       static_cast<uint32_t>(attributes.interface_type), attributes.flags,
                       attributes.hang_check_period.count()));
  }
  void Unbound(std::u16string_view adapter) override { Record("unbound " + os::ToUtf8(adapter)); }
  void FrameReceived(std::u16string_view, os::Bytes frame) override { Record("received " + os::ToHex(frame)); }
  void StatusIndicated(std::u16string_view, ndis::Status status, os::Bytes details) override {
    Record(fmt::format("media {}{}{}", NameOf(status), details.empty() ? "" : " ", os::ToHex(details)));
  }

  std::string Send(const Arguments& arguments, ndis::Adapter::SendHandler handler) {
    std::vector<ndis::Packet> packets;
    do {
      // The number of packets so far is also the index of the next argument. The loop body runs at
      // least once, so a call without arguments still asks for the first one.
      packets.push_back({.buffers = {arguments.Hex(packets.size())}, .cancel_id = ++frames_});
    } while (packets.size() < arguments.size());
    // The frames are numbered before the adapter is looked up, so a call refused for want of one
    // leaves a gap in the numbers. The callback holds only this, none of the locals, and runs for
    // a packet with its final status.
    TheAdapter()->Send(std::move(packets), handler, [this](const ndis::Packet& packet) {
      Record(fmt::format("sent {}: {}", packet.cancel_id, NameOf(packet.status)));
    });
    return "";
  }

  // Shared by both send verbs, so a number names one frame whichever handler it went through.
  std::atomic<uint32_t> frames_ = 0;
};

const board::Registration<LanProtocol> kRegistration{"lan", "a protocol above the network adapter"};

}  // namespace
}  // namespace sim
