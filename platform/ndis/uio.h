// Network adapters as programs and services reach them, from any process: "UIO1:" for requests and notifications,
// "NDS0:" for rebinding. Both devices are there from "Order" 30 of the boot on; a card is bound after the last driver.
//
//   auto uio = os::ndis::Uio::Open();
//   std::optional<int32_t> level = uio->Query<int32_t>(u"QM47BG1", os::ndis::OID_802_11_RSSI);
//
// A service that follows the adapters asks for notifications, then lists the bindings, and reads its queue on a thread
// of its own, from which it may make requests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/devices/device.h"
#include "platform/kernel/message_queue.h"
#include "platform/ndis/oids.h"
#include "platform/ndis/status.h"

namespace os::ndis {

inline constexpr std::u16string_view kUioDevice = u"UIO1:";
inline constexpr std::u16string_view kNdisDevice = u"NDS0:";

// A query or a set travels as a header of this size and its data.
inline constexpr size_t kOidHeaderSize = 8;

struct [[nodiscard]] Answer {
  Status status = Status::kSuccess;
  uint32_t size = 0;    // the bytes that the adapter wrote or read
  uint32_t needed = 0;  // after kInvalidLength or kBufferTooShort

  explicit operator bool() const { return status == Status::kSuccess; }
  void Ignore() const {}
};

struct Binding {
  std::u16string name;
  std::u16string description;
};

struct Statistics {
  uint32_t name_token;
  Medium medium;
  PhysicalMedium physical_medium;
  MediaState media_state;
  uint32_t reserved[24];
};
static_assert(sizeof(Statistics) == 112);

struct AdapterInformation {
  uint32_t zero;
  uint32_t name_token;
  PhysicalMedium physical_medium;
  uint32_t emulates_802_3;  // only told with kNative802_11
  uint32_t reserved[33];
};
static_assert(sizeof(AdapterInformation) == 148);

// What a notification queue receives: os::RecordFrom<Notification>(*queue.Read()).
struct Notification {
  static constexpr uint32_t kMediaConnect = 0x04;
  static constexpr uint32_t kMediaDisconnect = 0x08;  // may be repeated
  static constexpr uint32_t kBound = 0x10;
  static constexpr uint32_t kUnbound = 0x20;
  static constexpr uint32_t kAll = 0xFFFFFFFF;

  uint32_t type;
  char16_t adapter[260];
  uint32_t reserved[2];
};
static_assert(sizeof(Notification) == 532);

// An open "UIO1:". Any number of threads may use it at once.
class Uio {
 public:
  static Result<Uio> Open();

  // The bound adapters, counted from 0. kNoMoreItems: there are not that many.
  Result<Binding> QueryBinding(uint32_t index) const;

  // Both block until the adapter has answered, which for an SSID may take a scan and an association. A query may carry
  // arguments in `data` too. kAdapterNotFound: none of that name is bound.
  Answer Query(std::u16string_view adapter, Oid oid, MutableBytes data) const;
  Answer Set(std::u16string_view adapter, Oid oid, Bytes data) const;

  // What the adapter does not write stays zero.
  template <Record T>
  std::optional<T> Query(std::u16string_view adapter, Oid oid) const {
    T value{};
    return Query(adapter, oid, MutableBytesOf(value)) ? std::optional(value) : std::nullopt;
  }
  template <Record T>
  Answer Set(std::u16string_view adapter, Oid oid, const T& value) const {
    return Set(adapter, oid, BytesOf(value));
  }

  Result<Statistics> QueryStatistics(std::u16string_view adapter) const;
  Result<AdapterInformation> QueryInformation(std::u16string_view adapter) const;

  // From now on, and while this stays open, the notifications in `types` go to the queue. One that finds it full is
  // lost. A second call replaces the first.
  os::Status RequestNotifications(const MessageQueue& queue, uint32_t types) const;

 private:
  explicit Uio(Device device) : device_(std::move(device)) {}

  Answer Request(uint32_t code, std::u16string_view adapter, Oid oid, MutableBytes data) const;

  Device device_;
};

// Unbinds the adapter's protocols and binds them again, through an open "NDS0:". kNotFound: there is no such adapter.
os::Status Rebind(const Device& ndis, std::u16string_view adapter);

}  // namespace os::ndis
