/*
 * Carries messages between processes over Unix sequenced-packet sockets, which are named by paths
 * in a unit's run folder. A service makes a Listener and gets a Channel for a caller it accepts;
 * the caller gets its own from Connect, and both ends then use Send and Receive. The transfers
 * themselves never block: when a socket is full or empty, control goes through Await to os::Wait
 * with the caller's deadline, and the transfer is tried again. Open descriptors travel beside the
 * bytes as control data.
 */
#include "platform/posix/channel.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/base/text.h"
#include "platform/posix/unit_folder.h"

namespace posix {
namespace {

constexpr size_t kMostParts = 8;
constexpr size_t kMostDescriptors = 4;

// The CMSG macros read and write a cmsghdr in place, which a plain byte array would not be aligned
// for. On a 64-bit host four descriptors take 32 bytes: 16 of header and 4 * 4 of numbers.
struct alignas(cmsghdr) DescriptorSpace {
  std::array<uint8_t, CMSG_SPACE(kMostDescriptors * sizeof(int))> bytes{};
};

// A socket's path may have about a hundred bytes and a unit's folder any number, so the path leads through a
// descriptor.
class ServiceAddress {
 public:
  // With the folder open as 7, service "x" gets the path /proc/self/fd/7/x. That path works only
  // while folder_ is open, so the object must outlive the connect or bind that uses it. If the
  // folder cannot be opened the path leads nowhere, and that later call reports the failure.
  ServiceAddress(const std::string& unit_folder, std::string_view service)
      : folder_(open((unit_folder + kRunFolder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    os::StoreText(address_.sun_path, fmt::format("/proc/self/fd/{}/{}", folder_.get(), service));
  }

  const char* path() const { return address_.sun_path; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t size() const { return sizeof address_; }

 private:
  Descriptor folder_;
  sockaddr_un address_{.sun_family = AF_UNIX};
};

os::Status Await(os::Waitable socket, os::Deadline deadline) {
  const os::WaitResult result = os::Wait(socket, deadline);
  if (result) return os::kOk;
  return result.timed_out() ? os::Error::kTimeout : os::Error::kCancelled;
}

// The length goes in before CMSG_FIRSTHDR, which returns null when there is no room for a header.
// CMSG_SPACE counts the padding at the end and CMSG_LEN does not: for three descriptors on a
// 64-bit host, 32 and 28.
void AttachDescriptors(msghdr& message, DescriptorSpace& space, std::span<const int> descriptors) {
  if (descriptors.empty()) return;
  assert(descriptors.size() <= kMostDescriptors);
  message.msg_control = space.bytes.data();
  message.msg_controllen = CMSG_SPACE(descriptors.size_bytes());
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(descriptors.size_bytes());
  std::memcpy(CMSG_DATA(header), descriptors.data(), descriptors.size_bytes());
}

// The count follows from the header's length: 24 bytes less a header of 16 leave 8, which is two
// descriptors. Each number gets an owner here, so a message that is dropped closes what came with
// it.
std::vector<Descriptor> DetachDescriptors(msghdr& message) {
  std::vector<Descriptor> descriptors;
  const cmsghdr* header = CMSG_FIRSTHDR(&message);
  if (!header || header->cmsg_type != SCM_RIGHTS) return descriptors;
  os::ByteReader numbers({CMSG_DATA(header), header->cmsg_len - CMSG_LEN(0)});
  while (numbers.remaining() > 0) descriptors.emplace_back(numbers.Read<int>());
  return descriptors;
}

Descriptor OpenReserve() { return Descriptor(open("/dev/null", O_RDONLY | O_CLOEXEC)); }

}  // namespace

os::Result<Channel> Channel::Connect(const std::string& unit_folder, std::string_view service) {
  const ServiceAddress address(unit_folder, service);
  Descriptor connection(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
  if (!connection) return os::Error::kTooManyOpenFiles;
  if (TEMP_FAILURE_RETRY(connect(connection.get(), address.get(), address.size())) != 0) return os::Error::kNotReady;
  return Channel(std::move(connection));
}

os::Status Channel::Send(std::initializer_list<os::Bytes> parts, std::span<const int> descriptors,
                         os::Deadline deadline) const {
  assert(parts.size() <= kMostParts);
  std::array<iovec, kMostParts> vectors;
  msghdr message{.msg_iov = vectors.data()};
  size_t size = 0;
  for (const os::Bytes part : parts) {
    vectors[message.msg_iovlen++] = {const_cast<uint8_t*>(part.data()), part.size()};
    size += part.size();
  }
  // TryReceive has a buffer of just this size, and a sequenced-packet socket drops what does not
  // fit in the reader's buffer.
  if (size > kLargestMessage) return os::Error::kInvalidParameter;
  DescriptorSpace space;
  AttachDescriptors(message, space, descriptors);

  // The socket takes a message whole or not at all, so a retry sends all of it again. MSG_NOSIGNAL
  // turns a peer that has gone into an error instead of a SIGPIPE that could end the process.
  while (sendmsg(socket_.get(), &message, MSG_DONTWAIT | MSG_NOSIGNAL) < 0) {
    if (errno != EAGAIN) return os::Error::kBrokenPipe;
    if (const os::Status room = Await(Writable(socket_.get()), deadline); !room) return room;
  }
  return os::kOk;
}

os::Result<Channel::Message> Channel::TryReceive() const {
  std::array<uint8_t, kLargestMessage> bytes;
  iovec vector{bytes.data(), bytes.size()};
  DescriptorSpace space;
  msghdr message{
      .msg_iov = &vector, .msg_iovlen = 1, .msg_control = space.bytes.data(), .msg_controllen = space.bytes.size()};
  ssize_t size = recvmsg(socket_.get(), &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
  // A peer that closed with something unread is reported once, ahead of the messages that it had sent.
  if (size < 0 && errno == ECONNRESET) size = recvmsg(socket_.get(), &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
  if (size < 0 && errno == EAGAIN) return os::Error::kTimeout;
  // Zero is how the socket reports that the peer has hung up.
  if (size <= 0) return os::Error::kBrokenPipe;
  return Message{{bytes.begin(), bytes.begin() + size}, DetachDescriptors(message)};
}

os::Result<Channel::Message> Channel::Receive(os::Deadline deadline) const {
  // A Channel that is empty or moved from has no socket to wait on.
  if (!socket_) return os::Error::kBrokenPipe;
  for (;;) {
    if (const os::Status ready = Await(*this, deadline); !ready) return ready.error();
    auto message = TryReceive();
    // kTimeout here means that the socket was ready but held no message after all, so the wait
    // goes on until the same deadline.
    if (message.error() != os::Error::kTimeout) return message;
  }
}

// For the side that connected, the host gives the process that called listen, even if another one
// has inherited the socket since.
uint32_t Channel::PeerProcessId() const {
  ucred peer{};
  socklen_t size = sizeof peer;
  getsockopt(socket_.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size);
  return static_cast<uint32_t>(peer.pid);
}

Listener::Listener(Descriptor socket) : socket_(std::move(socket)), reserve_(OpenReserve()) {}

os::Result<Listener> Listener::Listen(const std::string& unit_folder, std::string_view service) {
  const ServiceAddress address(unit_folder, service);
  // Non-blocking, so that Accept can try first and do its waiting in Await.
  Descriptor listener(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  // bind refuses a name that exists, even when nobody listens there any more.
  unlink(address.path());
  if (bind(listener.get(), address.get(), address.size()) != 0 || listen(listener.get(), SOMAXCONN) != 0) {
    return os::Error::kAccessDenied;
  }
  return Listener(std::move(listener));
}

os::Result<Channel> Listener::Accept(os::Deadline deadline) const {
  for (;;) {
    Descriptor connection(accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (connection) return Channel(std::move(connection));
    if (errno == EMFILE || errno == ENFILE) {
      // The spare descriptor makes room to take the caller and hang up on it at once.
      reserve_ = {};
      Descriptor(accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));  // NOLINT(bugprone-unused-raii)
      reserve_ = OpenReserve();
      return os::Error::kTooManyOpenFiles;
    }
    if (const os::Status ready = Await(*this, deadline); !ready) return ready.error();
  }
}

void WriteText(os::ByteWriter& writer, std::string_view text) {
  writer.U32(static_cast<uint32_t>(text.size())).Append(os::TextBytes(text));
}

// The size counts bytes, not characters: u"ab" is written as 4 and then four bytes.
void WriteText(os::ByteWriter& writer, std::u16string_view text) { WriteText(writer, os::AsText(os::TextBytes(text))); }

std::string ReadText(os::ByteReader& reader) { return std::string(os::AsText(reader.Take(reader.U32()))); }

std::u16string ReadWideText(os::ByteReader& reader) { return os::WideFromBytes(reader.Take(reader.U32())); }

}  // namespace posix
