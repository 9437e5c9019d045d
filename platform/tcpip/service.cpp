// TCPIP.dll: gives each adapter its addresses while it is connected. No packet goes through it: the terminal's sockets
// use the host's network.
#include <map>
#include <memory>

#include "platform/base/text.h"
#include "platform/devices/stream_device.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"
#include "platform/ndis/uio.h"
#include "platform/tcpip/configuration.h"

namespace os::tcpip {
namespace {

using ndis::Notification;

// The thread that reads the notifications and the callers of Control meet in `adapters_` and
// `watchers_`, so both sides take `section_` before they touch either.
class Service {
 public:
  Service(ndis::Uio uio, MessageQueue notifications) : uio_(std::move(uio)), notifications_(std::move(notifications)) {}

  bool Start() {
    if (!uio_.RequestNotifications(notifications_, Notification::kAll)) return false;
    thread_ = Thread::Start("tcpip", [this] { FollowAdapters(); }).value_or(Thread());
    return thread_.running();
  }

  int32_t Control(const ControlRequest& request) {
    const Lock lock(section_);
    switch (request.code()) {
      case kControlAddresses: {
        // A bound adapter without a connection is found too and answers with an own address of 0;
        // only an unknown name is refused.
        const auto found = adapters_.find(WideFromBytes(request.input()));
        return found == adapters_.end() ? Refuse(Error::kNotFound) : request.Answer(found->second.addresses);
      }
      case kControlWatch: {
        Result<MessageQueue> queue = MessageQueue::FromToken(request.Input<uint32_t>().value_or(0));
        if (!queue) return Refuse(queue.error());
        // A watcher that has gone shows only when a write to it fails. Each binding of an adapter adds one, and while
        // no address changes, those of the bindings before would be kept for good.
        Announce();
        // Added after the announcement, so that a new watcher gets no byte for its own arrival.
        watchers_.push_back(std::move(*queue));
        return 1;
      }
      case kControlAnnounce: Announce(); return 1;
      default: return Refuse(Error::kNotSupported);
    }
  }

 private:
  struct Adapter {
    Configuration configuration;
    Addresses addresses;
  };

  void FollowAdapters() {
    // The thread ends when a read fails; a message that does not hold a Notification is merely
    // skipped.
    while (const Result<Buffer> message = notifications_.Read()) {
      const auto notification = RecordFrom<Notification>(*message);
      if (!notification) continue;
      const std::u16string name(FieldText(notification->adapter));
      if (notification->type == Notification::kBound) {
        Bind(name);
      } else {
        Change(name, notification->type);
      }
    }
  }

  void Bind(const std::u16string& name) {
    // Asked before the lock is taken, so that Control need not wait for the answer.
    const auto physical = uio_.Query<ndis::MacAddress>(name, ndis::OID_802_3_CURRENT_ADDRESS);
    const Lock lock(section_);
    // A second binding replaces the entry, so the configuration is made anew from the values of
    // that moment.
    adapters_.insert_or_assign(name, Adapter{Configuration(name), {.physical = physical.value_or(ndis::MacAddress{})}});
  }

  void Change(const std::u16string& name, uint32_t event) {
    const Lock lock(section_);
    const auto found = adapters_.find(name);
    if (found == adapters_.end()) return;

    auto& [configuration, addresses] = found->second;
    const Addresses before = addresses;
    addresses = event == Notification::kMediaConnect ? configuration.Connect() : Addresses{};
    addresses.physical = before.physical;
    // Going from no address to one and back to none tells the watchers twice; unbinding an adapter
    // without an address tells them nothing.
    if (addresses.own != before.own) Announce();
    // Erased last, since `addresses` refers into the entry.
    if (event == Notification::kUnbound) adapters_.erase(found);
  }

  // The caller holds `section_`. Only a broken pipe removes a watcher; one whose write fails
  // otherwise stays and is tried again at the next announcement.
  void Announce() {
    std::erase_if(watchers_, [](const MessageQueue& watcher) {
      return watcher.Write(BytesOf(uint8_t{1})).error() == Error::kBrokenPipe;
    });
  }

  const ndis::Uio uio_;
  const MessageQueue notifications_;
  CriticalSection section_;
  std::map<std::u16string, Adapter> adapters_;
  std::vector<MessageQueue> watchers_;
  Thread thread_;
};

bool StartService() {
  Result<ndis::Uio> uio = ndis::Uio::Open();
  Result<MessageQueue> queue = MessageQueue::Create({}, {.messages = 0, .message_size = sizeof(Notification)});
  if (!uio || !queue) return false;

  const auto service = std::make_shared<Service>(std::move(*uio), std::move(*queue));
  // The device is added only once the service has started. Its handler shares ownership, which
  // keeps the service alive after this function returns.
  return service->Start() &&
         AddControlDevice(kDevice, [service](const ControlRequest& request) { return service->Control(request); });
}

}  // namespace
}  // namespace os::tcpip

extern "C" uintptr_t Init(const char16_t* /*active_key*/) { return os::tcpip::StartService(); }
