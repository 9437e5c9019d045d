/*
 * Packs a device request and its answer into messages and unpacks them at the other end.
 * SendRequest writes the head, the name, all the sizes and perhaps the buffers, and
 * ReceivedRequest::Decode reads them in that order; SendAnswer and TakeAnswer are the same pair
 * for the way back. No message says whether the buffers lie inside it or in the SharedArea: each
 * end works that out from the sizes. Both ends must therefore agree on the rounding, the limit and
 * the order in ForEachBuffer.
 */
#include "platform/devices/protocol.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>

namespace devices {
namespace {

constexpr size_t kLongestName = 260;
constexpr size_t kMostLoans = 256;
// The other half is left for the head, the name and the sizes, which are at most 258 of four bytes
// each, or 1032 bytes.
constexpr size_t kMostBytesInMessage = posix::Channel::kLargestMessage / 2;
constexpr size_t kAreaAlignment = 64;

// How long ReceiveSoon looks before it sleeps, in the host's time.
constexpr auto kSoon = 25us;

// The buffers of a request are counted in this order.
constexpr size_t kInput = 0;
constexpr size_t kOutput = 1;
constexpr size_t kFirstLoan = 2;

// Followed by the name, the size of each buffer and, if they travel in the message, the buffers.
struct RequestHead {
  Operation operation;
  os::Access access;
  os::Share share;
  uint8_t input_comes_back;
  uint32_t handle;
  uint32_t code;
  uint32_t loan_count;
};
// Four single bytes and three fields of four leave no padding, so the bytes sent are all ones that
// were set.
static_assert(sizeof(RequestHead) == 16);

// An answer is this, followed by the buffers that come back if they travel in the message.
static_assert(sizeof(os::ControlResult) == 12);

// The enums arrive as raw bytes and may hold any number. The loan count has to be bounded before
// Decode makes a vector of that length.
bool IsValid(const RequestHead& head) {
  return head.operation <= Operation::kOpenControlClose && head.access <= os::Access::kReadWrite &&
         head.share <= os::Share::kReadWrite && head.loan_count <= kMostLoans;
}

// The room that a buffer takes in the area.
constexpr size_t Room(size_t size) { return (size + kAreaAlignment - 1) / kAreaAlignment * kAreaAlignment; }
// Judged by the rounded sizes: buffers of 1 and 65 bytes count as 64 + 128 = 192.
constexpr bool TravelsInMessage(size_t total_room) { return total_room <= kMostBytesInMessage; }

// Calls `visit` with each buffer, its place in the area, and whether it comes back. Returns the room for them all.
template <typename Visit>
size_t ForEachBuffer(const Request& request, Visit visit) {
  // An input of 100 bytes and an output of 10 lie at 0 and 128, and the room is 192. Empty buffers
  // are visited too, though they take no room, so that input, output and loans keep their
  // positions.
  size_t offset = 0;
  const auto next = [&](os::MutableBytes buffer, bool comes_back) {
    visit(buffer, offset, comes_back);
    offset += Room(buffer.size());
  };
  next(request.input, request.input_comes_back);
  next(request.output, true);
  for (const os::MutableBytes loan : request.loans) next(loan, true);
  return offset;
}

size_t TotalRoom(const Request& request) {
  return ForEachBuffer(request, [](os::MutableBytes, size_t, bool) {});
}

}  // namespace

// The limit on size holds for each buffer by itself, not for their sum.
bool WithinLimits(const Request& request) {
  size_t largest = 0;
  ForEachBuffer(request, [&](os::MutableBytes buffer, size_t, bool) { largest = std::max(largest, buffer.size()); });
  return request.name.size() <= kLongestName && request.loans.size() <= kMostLoans &&
         largest <= os::kLargestRequestBuffer;
}

os::Result<posix::Channel::Message> ReceiveSoon(const posix::Channel& channel) {
  const auto until = std::chrono::steady_clock::now() + kSoon;
  do {
    sched_yield();
    // Only a timeout means that nothing has come yet. A message or any other error ends the wait
    // at once.
    if (auto message = channel.TryReceive(); message.error() != os::Error::kTimeout) return message;
  } while (std::chrono::steady_clock::now() < until);
  return channel.Receive();
}

// munmap needs the length of the mapping, so the deleter carries it; bytes() takes its size from
// there too.
void SharedArea::Unmap::operator()(uint8_t* memory) const { munmap(memory, size); }

os::Result<posix::Descriptor> SharedArea::Create(size_t size) {
  posix::Descriptor descriptor(memfd_create("device request", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  // The seal goes on once the size is set, and Adopt insists on it. If the file could shrink,
  // touching a page beyond its new end would raise SIGBUS. Growing does no harm, as the mapping
  // keeps its length.
  if (!descriptor || ftruncate(descriptor.get(), static_cast<off_t>(size)) != 0 ||
      fcntl(descriptor.get(), F_ADD_SEALS, F_SEAL_SHRINK) != 0 || !Adopt(descriptor)) {
    return os::Error::kNotEnoughMemory;
  }
  return descriptor;
}

bool SharedArea::Adopt(const posix::Descriptor& descriptor) {
  const int seals = fcntl(descriptor.get(), F_GET_SEALS);
  struct stat status;
  if (seals < 0 || !(seals & F_SEAL_SHRINK) || fstat(descriptor.get(), &status) != 0) return false;
  const auto size = static_cast<size_t>(status.st_size);
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor.get(), 0);
  if (memory == MAP_FAILED) return false;
  // This unmaps the area held before, so no view of that one may still be in use.
  memory_ = {static_cast<uint8_t*>(memory), Unmap{size}};
  return true;
}

os::Status SendRequest(const posix::Channel& channel, SharedArea& area, const Request& request) {
  os::ByteWriter message;
  message.Write(RequestHead{request.operation, request.access, request.share, request.input_comes_back, request.handle,
                            request.code, static_cast<uint32_t>(request.loans.size())});
  posix::WriteText(message, request.name);
  const size_t room = ForEachBuffer(
      request, [&](os::MutableBytes buffer, size_t, bool) { message.U32(static_cast<uint32_t>(buffer.size())); });

  if (TravelsInMessage(room)) {
    // The output and the loans are sent in full as well, because Decode takes as many bytes for
    // each buffer as its size says.
    ForEachBuffer(request, [&](os::MutableBytes buffer, size_t, bool) { message.Append(buffer); });
    return channel.Send({message.bytes()});
  }

  posix::Descriptor new_area;
  if (area.bytes().size() < room) {
    // Rounded up to a power of two so that somewhat larger requests can reuse it: a room of 70,000
    // makes an area of 131,072.
    auto created = area.Create(std::bit_ceil(room));
    if (!created) return created.error();
    new_area = *std::move(created);
  }
  ForEachBuffer(request, [&](os::MutableBytes buffer, size_t offset, bool) {
    os::CopyBytes(area.bytes().subspan(offset), buffer);
  });
  const int descriptor = new_area.get();
  // The descriptor goes along only with a new area, since the other end keeps its mapping for
  // later requests. Closing it on return leaves the mapping here intact.
  return channel.Send({message.bytes()}, std::span(&descriptor, new_area ? 1 : 0));
}

// `request` must be the one that was sent, with its buffers unchanged in size: the answer carries
// no sizes, and the places are worked out again from these.
os::ControlResult TakeAnswer(os::Bytes message, const SharedArea& area, const Request& request) {
  os::ByteReader reader(message);
  const auto result = reader.Read<os::ControlResult>();
  const bool in_message = TravelsInMessage(TotalRoom(request));
  ForEachBuffer(request, [&](os::MutableBytes buffer, size_t offset, bool comes_back) {
    // The reader moves on only for buffers that come back, just as SendAnswer appends only those.
    if (comes_back) os::CopyBytes(buffer, in_message ? reader.Take(buffer.size()) : area.bytes().subspan(offset));
  });
  return result;
}

bool ReceivedRequest::Decode(const posix::Channel::Message& message, SharedArea& area) {
  os::ByteReader reader(message.bytes);
  const auto head = reader.Read<RequestHead>();
  if (!IsValid(head)) return false;
  name_ = posix::ReadWideText(reader);

  std::vector<size_t> sizes(kFirstLoan + head.loan_count);
  size_t room = 0;
  for (size_t& size : sizes) {
    size = reader.U32();
    // At most 258 sizes below 4 GiB each add up to about a tebibyte, far from overflowing 64 bits.
    room += Room(size);
  }

  buffers_.reserve(sizes.size());
  if (TravelsInMessage(room)) {
    copies_.reserve(sizes.size());
    for (const size_t size : sizes) {
      const os::Bytes bytes = reader.Take(size);
      buffers_.emplace_back(copies_.emplace_back(bytes.begin(), bytes.end()));
    }
  } else {
    if (!message.descriptors.empty() && !area.Adopt(message.descriptors.front())) return false;
    // The area may be one from an earlier request, or none at all, so its size is checked before
    // any view into it is made.
    if (area.bytes().size() < room) return false;
    size_t offset = 0;
    for (const size_t size : sizes) {
      buffers_.push_back(area.bytes().subspan(offset, size));
      offset += Room(size);
    }
  }

  // The request only refers to name_, buffers_ and the copies or the area, so it is good while
  // this object lives and the area is not replaced.
  request_ = {.operation = head.operation,
              .name = name_,
              .access = head.access,
              .share = head.share,
              .handle = head.handle,
              .code = head.code,
              .input = buffers_[kInput],
              .input_comes_back = head.input_comes_back != 0,
              .output = buffers_[kOutput],
              .loans = std::span(buffers_).subspan(kFirstLoan)};
  // Bytes left over make a message malformed, as missing ones do. The limits come last because
  // they are checked on the finished request.
  return reader.ok() && reader.remaining() == 0 && WithinLimits(request_);
}

os::Status ReceivedRequest::SendAnswer(const posix::Channel& channel, const os::ControlResult& result) const {
  os::ByteWriter returned;
  // Buffers in the area need no sending: the request's views pointed there, so what was written
  // through them is already before the caller.
  if (TravelsInMessage(TotalRoom(request_))) {
    ForEachBuffer(request_, [&](os::MutableBytes buffer, size_t, bool comes_back) {
      if (comes_back) returned.Append(buffer);
    });
  }
  return channel.Send({os::BytesOf(result), returned.bytes()});
}

}  // namespace devices
