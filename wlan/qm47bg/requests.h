// Reading the buffers of queries and sets, which any program may have filled, and answering in them.
#pragma once

#include <optional>

#include "wlan/qm47bg/message.h"

namespace wlan {

inline constexpr uint32_t kWepKeyCount = 4;
inline constexpr size_t kEepromCommandHeader = 14;

// A key's index without its flags.
constexpr uint32_t KeyNumber(uint32_t index) { return index & ~(ndis::kTransmitKey | ndis::kPairwiseKey); }

// kInvalidLength, with the bytes needed, when the buffer is shorter.
Status Need(ndis::Request& request, size_t size);

struct LeastLength {
  ndis::Oid oid;
  size_t size;
};

// The same by a table, in which the request's OID may be missing.
Status Need(ndis::Request& request, std::span<const LeastLength> table);

// Puts out a value that the adapter holds. kBufferTooShort, with the bytes needed, when it does not fit.
Status AnswerWith(ndis::Request& request, os::Bytes value);

// The word at that offset; zero beyond the buffer's end.
uint32_t WordAt(const ndis::Request& request, size_t offset);

// What a reader found in a request, or the status with which the request is refused.
template <typename T>
struct [[nodiscard]] Reading {
  Reading(T read) : value(std::move(read)) {}
  Reading(Status status) : refusal(status) {}

  std::optional<T> value;
  Status refusal = Status::kSuccess;
};

// A buffer too short for the fixed fields gives kInvalidLength; a length, offset or index among those fields that does
// not fit gives kInvalidData.
Reading<Ssid> ReadSsid(ndis::Request& request);
Reading<ndis::WepKey> ReadWepKey(ndis::Request& request);
Reading<ndis::Key> ReadKey(ndis::Request& request);
Reading<os::Bytes> ReadRequestElements(ndis::Request& request);
// The details of the status that OID_802_11_TEST asks the adapter to indicate.
Reading<os::Bytes> ReadTestIndication(ndis::Request& request);
// The part of the buffer that an EEPROM request's length word covers.
Reading<os::Bytes> ReadEepromRequest(ndis::Request& request);
// A tool's own command. A size word that does not fit gives kInvalidLength too.
Reading<Message> ReadRawCommand(ndis::Request& request);

// The right to complete a pending request. Whoever drops it unused fails the request, so each completes exactly once.
class Ticket {
 public:
  Ticket() = default;
  Ticket(ndis::Host& host, ndis::Request& request) : host_(&host), request_(&request) {}
  Ticket(Ticket&& other) noexcept : host_(other.host_), request_(std::exchange(other.request_, nullptr)) {}
  Ticket& operator=(Ticket other) noexcept {
    std::swap(host_, other.host_);
    std::swap(request_, other.request_);
    return *this;
  }
  ~Ticket() { Complete(Status::kFailure); }

  void Complete(Status status) {
    if (std::exchange(request_, nullptr)) host_->CompleteRequest(status);
  }

  // Null once it is completed, and for a command that no request waits for.
  ndis::Request* request() const { return request_; }

 private:
  ndis::Host* host_ = nullptr;
  ndis::Request* request_ = nullptr;
};

}  // namespace wlan
