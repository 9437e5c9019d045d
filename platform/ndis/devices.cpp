// NDIS.dll: the devices "UIO1:" and "NDS0:".

#include <map>

#include "platform/base/text.h"
#include "platform/devices/stream_device.h"
#include "platform/ndis/bindings.h"
#include "platform/ndis/controls.h"

namespace os::ndis {
namespace {

std::shared_ptr<Adapter> AdapterNamedBy(Bytes name) {
  const std::u16string text = WideFromBytes(name);
  return FindAdapter(FieldText(text));
}

std::shared_ptr<Adapter> AdapterLentAs(uint32_t token) {
  const Result<MutableBytes> name = BorrowBuffer(token);
  return name ? AdapterNamedBy(*name) : nullptr;
}

int32_t RefuseWith(Status status) { return Refuse(static_cast<Error>(status)); }

// The queues that have asked for notifications, by their session.
class Notifier final : public Protocol {
 public:
  void Subscribe(const void* session, MessageQueue queue, uint32_t types) {
    const Lock lock(section_);
    subscriptions_.insert_or_assign(session, Subscription{std::move(queue), types});
  }
  void Unsubscribe(const void* session) {
    const Lock lock(section_);
    subscriptions_.erase(session);
  }

  void Bound(std::u16string_view adapter) override { Notify(Notification::kBound, adapter); }
  void Unbound(std::u16string_view adapter) override { Notify(Notification::kUnbound, adapter); }
  void StatusIndicated(std::u16string_view adapter, Status status, Bytes /*details*/) override {
    if (status == Status::kMediaConnect) Notify(Notification::kMediaConnect, adapter);
    if (status == Status::kMediaDisconnect) Notify(Notification::kMediaDisconnect, adapter);
  }

 private:
  struct Subscription {
    MessageQueue queue;
    uint32_t types;
  };

  void Notify(uint32_t type, std::u16string_view adapter) {
    Notification notification{.type = type};
    StoreText(notification.adapter, adapter);
    const Lock lock(section_);
    for (const auto& [session, subscription] : subscriptions_) {
      if (subscription.types & type) subscription.queue.Write(BytesOf(notification)).Ignore();
    }
  }

  CriticalSection section_;
  std::map<const void*, Subscription> subscriptions_;
};

class UioSession final : public StreamDevice::Session {
 public:
  explicit UioSession(Notifier& notifier) : notifier_(notifier) {}
  ~UioSession() override { notifier_.Unsubscribe(this); }

  int32_t Control(const ControlRequest& request) override {
    switch (request.code()) {
      case kControlQueryOid:
      case kControlSetOid: return PassOid(request);
      case kControlQueryBinding: return QueryBinding(request);
      case kControlRequestNotifications: return RequestNotifications(request);
      case kControlStatistics: return Describe<Statistics>(request);
      case kControlAdapterInformation: return Describe<AdapterInformation>(request);
      default: return Refuse(Error::kNotSupported);
    }
  }

 private:
  static int32_t PassOid(const ControlRequest& request) {
    const std::optional<OidHeader> header = request.Input<OidHeader>();
    if (!header) return Refuse(Error::kInvalidParameter);
    const std::shared_ptr<Adapter> adapter = AdapterLentAs(header->name_token);
    if (!adapter) return RefuseWith(Status::kAdapterNotFound);

    const MutableBytes data = request.input().subspan(kOidHeaderSize);
    const Answer answer =
        request.code() == kControlQueryOid ? adapter->Query(header->oid, data) : adapter->Set(header->oid, data);
    request.SetReturned(kOidHeaderSize + (answer ? answer.size : answer.needed));
    return answer ? 1 : RefuseWith(answer.status);
  }

  static int32_t QueryBinding(const ControlRequest& request) {
    std::optional<BindingRecord> record = request.Input<BindingRecord>();
    if (!record) return Refuse(Error::kInvalidParameter);
    const std::vector<std::shared_ptr<Adapter>> adapters = BoundAdapters();
    if (record->index >= adapters.size()) return Refuse(Error::kNoMoreItems);

    const Bytes name = TextBytes(adapters[record->index]->binding().name);
    const Bytes description = TextBytes(adapters[record->index]->binding().description);
    record->name_offset = sizeof(BindingRecord);
    record->name_size = name.size();
    record->description_offset = record->name_offset + name.size() + sizeof(char16_t);
    record->description_size = description.size();
    ByteWriter answer;
    answer.Write(*record).Append(name).U16(0).Append(description).U16(0);
    if (answer.size() > request.output().size()) return Refuse(Error::kInsufficientBuffer);
    request.SetReturned(CopyBytes(request.output(), answer.bytes()));
    return 1;
  }

  int32_t RequestNotifications(const ControlRequest& request) {
    const std::optional<NotificationRequest> wish = request.Input<NotificationRequest>();
    if (!wish) return Refuse(Error::kInvalidParameter);
    Result<MessageQueue> queue = MessageQueue::FromToken(wish->queue_token);
    if (!queue) return Refuse(queue.error());
    notifier_.Subscribe(this, std::move(*queue), wish->types);
    return 1;
  }

  template <typename Description>
  static int32_t Describe(const ControlRequest& request) {
    std::optional<Description> description = RecordFrom<Description>(request.output());
    if (!description) return Refuse(Error::kInvalidParameter);
    const std::shared_ptr<Adapter> adapter = AdapterLentAs(description->name_token);
    if (!adapter) return Refuse(Error::kNotFound);
    description->physical_medium = adapter->physical_medium();
    if constexpr (std::is_same_v<Description, Statistics>) description->media_state = adapter->media_state();
    return request.Answer(*description);
  }

  Notifier& notifier_;
};

class UioDevice final : public StreamDevice {
 public:
  UioDevice() { RegisterProtocol(notifier_); }

  Result<std::unique_ptr<Session>> Open(Access, Share) override { return std::make_unique<UioSession>(notifier_); }

 private:
  Notifier notifier_;
};

class NdisSession final : public StreamDevice::Session {
 public:
  int32_t Control(const ControlRequest& request) override {
    if (request.code() != kControlRebind) return Refuse(Error::kNotSupported);
    const std::shared_ptr<Adapter> adapter = AdapterNamedBy(request.input());
    if (!adapter) return Refuse(Error::kNotFound);
    RebindAdapter(*adapter);
    return 1;
  }
};

// The adapters follow the system into a suspend and out of it.
class NdisDevice final : public StreamDevice {
 public:
  Result<std::unique_ptr<Session>> Open(Access, Share) override { return std::make_unique<NdisSession>(); }
  void PowerDown() override { SetPower(PowerState::kD3); }
  void PowerUp() override { SetPower(PowerState::kD0); }

 private:
  static void SetPower(PowerState state) {
    for (const auto& adapter : BoundAdapters()) adapter->BeginSet(OID_PNP_SET_POWER, BytesOf(state));
  }
};

}  // namespace
}  // namespace os::ndis

extern "C" uintptr_t Init(const char16_t* /*active_key*/) {
  using namespace os::ndis;
  return os::AddDevice(kUioDevice, std::make_shared<UioDevice>()) &&
         os::AddDevice(kNdisDevice, std::make_shared<NdisDevice>());
}
