// Messages between the processes of a unit, over sockets in a folder that only the unit's owner can enter.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/posix/descriptor.h"

namespace posix {

// One end of a connection that keeps message boundaries. One thread may send while another receives.
class Channel {
 public:
  // Anything larger goes in several messages or in shared memory.
  static constexpr size_t kLargestMessage = 64 * 1024;

  struct Message {
    os::Buffer bytes;
    std::vector<Descriptor> descriptors;
  };

  Channel() = default;
  explicit Channel(Descriptor socket) : socket_(std::move(socket)) {}

  // kNotReady: that service of that unit is not running.
  static os::Result<Channel> Connect(const std::string& unit_folder, std::string_view service);

  // Sends one message made of `parts`, with copies of up to four descriptors. It waits for room until the deadline.
  // kBrokenPipe: the peer has gone. kTimeout, kCancelled: there was no room.
  os::Status Send(std::initializer_list<os::Bytes> parts, std::span<const int> descriptors = {},
                  os::Deadline deadline = os::kForever) const;

  // kBrokenPipe: the peer has gone. kTimeout, kCancelled: nothing came.
  os::Result<Message> Receive(os::Deadline deadline = os::kForever) const;
  // Without a wait: kTimeout when nothing is there.
  os::Result<Message> TryReceive() const;

  // The host's id of the process at the other end, which is also its id in the unit.
  uint32_t PeerProcessId() const;

  int descriptor() const { return socket_.get(); }
  operator os::Waitable() const { return Readable(socket_.get()); }

 private:
  Descriptor socket_;
};

class Listener {
 public:
  explicit Listener(Descriptor socket);

  // Replaces what an earlier process may have left of that service.
  static os::Result<Listener> Listen(const std::string& unit_folder, std::string_view service);

  // kTimeout, kCancelled: nobody came. kTooManyOpenFiles: this process had no descriptor for the caller, who was hung
  // up on, so that the listener does not stay ready.
  os::Result<Channel> Accept(os::Deadline deadline = os::kForever) const;

  int descriptor() const { return socket_.get(); }
  operator os::Waitable() const { return Readable(socket_.get()); }

 private:
  Descriptor socket_;
  // Held for the moment when the process has run out: given up, it lets a caller in to be hung up on.
  mutable Descriptor reserve_;
};

// Texts inside messages: a 32-bit size in bytes, then the text.
void WriteText(os::ByteWriter& writer, std::string_view text);
void WriteText(os::ByteWriter& writer, std::u16string_view text);
std::string ReadText(os::ByteReader& reader);
std::u16string ReadWideText(os::ByteReader& reader);

}  // namespace posix
