// How a request travels to the device manager and its answer back, one message each. Private to the platform.
//
// Small buffers travel inside the messages. When they are too large for that they all lie in an area of shared memory,
// which the caller makes and both ends keep for the connection's later requests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/request.h"
#include "platform/posix/channel.h"

namespace devices {

inline constexpr std::string_view kRequestService = "devices";

// Whether the request's name and buffers are within what the device manager accepts.
bool WithinLimits(const Request& request);

class SharedArea {
 public:
  SharedArea() = default;

  // Returns the descriptor to pass to the other end.
  os::Result<posix::Descriptor> Create(size_t size);
  // False for anything that the other end could still take away from under us.
  bool Adopt(const posix::Descriptor& descriptor);

  os::MutableBytes bytes() const { return {memory_.get(), memory_.get_deleter().size}; }

 private:
  struct Unmap {
    size_t size;
    void operator()(uint8_t* memory) const;
  };

  std::unique_ptr<uint8_t, Unmap> memory_{nullptr, Unmap{0}};
};

// The next message from the other end. Most come sooner than a thread can go to sleep and be woken again, so it looks
// for a moment first. When no other processor was free, though, the other end was woken on this one, and it runs only
// when we give way: so we give way before each look.
os::Result<posix::Channel::Message> ReceiveSoon(const posix::Channel& channel);

// ---- The caller's end ----

os::Status SendRequest(const posix::Channel& channel, SharedArea& area, const Request& request);

// Copies what comes back into the request's buffers.
os::ControlResult TakeAnswer(os::Bytes message, const SharedArea& area, const Request& request);

// ---- The device manager's end ----

class ReceivedRequest {
 public:
  ReceivedRequest() = default;
  ReceivedRequest(const ReceivedRequest&) = delete;

  // False when the message is malformed.
  [[nodiscard]] bool Decode(const posix::Channel::Message& message, SharedArea& area);
  os::Status SendAnswer(const posix::Channel& channel, const os::ControlResult& result) const;

  const Request& request() const { return request_; }

 private:
  Request request_{};
  std::u16string name_;
  std::vector<os::Buffer> copies_;  // of buffers that came inside the message: apart, so that each is aligned
  std::vector<os::MutableBytes> buffers_;
};

}  // namespace devices
