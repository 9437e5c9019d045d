// What the kernel and its clients agree on: the calls on its socket, and the page that they share.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/base/result.h"
#include "platform/kernel/clock.h"

namespace kernel {

inline constexpr std::string_view kService = "kernel";

// The descriptors that the kernel is started with.
inline constexpr int kListenerDescriptor = 3;
inline constexpr int kUnitLockDescriptor = 4;

// Each request has one reply, unless it says otherwise. `a`, `b` and `tail` are the request's; after the arrow, the
// reply's.
enum class Call : uint32_t {
  // From anyone, on a connection of its own. A failure's tail is a line for the user.
  kStatus,     // -> a: the boot count, b: the kernel's process id
  kJoin,       // tail: name -> tail: path, command line; descriptors: page, doorbell. The connection is the lifeline.
  kAddThread,  // descriptors: wake-up, watch set -> a: slot, b: thread id
  kLaunch,     // tail: path, command line -> a: process id
  kAwaitExit,  // a: process id, b: wait -> a: exit code, b: a reset came first
  kAdvance,    // a: least boot count, b: patience in ms, tail: span -> a: boot count, tail: a busy program
  kSkipWaits,  // lasts as long as the connection
  kSetFlow,    // a: flowing
  kReset,      // a: os::ResetKind -> a: the new boot count
  kOff,        // no reply
  kCut,        // no reply

  // From a thread of a member.
  kExemptThread,
  kReportReady,
  kExpel,  // a: process id, tail: reason
  kClose,
  kWait,         // a: only look, tail: handles -> a: index, b: abandoned; kTimeout
  kCancelWait,   // no reply of its own: the wait is answered now, if it has not been
  kCreateEvent,  // a: manual, b: set, tail: name -> a: handle, b: existed
  kOpenEvent,    // tail: name -> a: handle
  kSetEvent,
  kResetEvent,
  kPulseEvent,
  kGetEventData,  // -> a
  kSetEventData,  // a
  kCreateMutex,   // a: take, tail: name -> a: handle, b: existed
  kOpenMutex,     // tail: name -> a: handle
  kReleaseMutex,
  kCreateMapping,   // a: size, or 0 only to open, tail: name -> a: handle, b: existed; descriptor: memory
  kCreateQueue,     // a: messages, b: message size, tail: name -> a: handle
  kOpenQueue,       // a: another handle -> a: handle
  kWriteQueue,      // tail: message
  kReadQueue,       // -> tail: message; kTimeout
  kStartProcess,    // tail: path, command line -> a: handle, b: process id
  kOpenProcess,     // a: process id -> a: handle
  kGetExitCode,     // -> a
  kTerminate,       // a: exit code
  kSetOwnExitCode,  // a
  kListProcesses,   // -> a: count, tail: id and name of each
};

struct Request {
  Call call;
  uint32_t handle = 0;
  uint32_t a = 0;
  uint32_t b = 0;
};
static_assert(sizeof(Request) == 16);

struct Reply {
  os::Error error = os::Error::kNone;
  uint32_t a = 0;
  uint32_t b = 0;
};
static_assert(sizeof(Reply) == 12);

// The host's monotonic clock.
os::Duration HostTime();

// The unit's clock in one word, so that it is read in one piece: its distance from the host's clock while it flows, and
// the reading itself while it is stopped.
class SharedClock {
 public:
  struct Reading {
    os::Instant now;
    bool flowing;
  };

  Reading Read() const {
    const int64_t word = word_;
    const bool flowing = (word & 1) != 0;
    return {os::Instant(os::Duration(word >> 1) + (flowing ? HostTime() : os::Duration::zero())), flowing};
  }

  void Set(Reading reading) {
    const os::Duration value = reading.now.time_since_epoch() - (reading.flowing ? HostTime() : os::Duration::zero());
    word_ = value.count() * 2 + reading.flowing;
  }

 private:
  std::atomic<int64_t> word_;
};

// What a thread tells the kernel about its sleep. The count is odd while the thread is busy, or asleep unwatched; it is
// made even after the deadline is stored and the descriptors are in the thread's watch set.
struct alignas(64) ThreadSlot {
  std::atomic<uint32_t> stirs;
  std::atomic<os::Instant> deadline;
};

inline constexpr uint32_t kMostThreads = 1024;

struct SharedPage {
  SharedClock clock;
  std::atomic<os::Instant> booted;
  std::atomic<int64_t> wall_epoch;  // the os::FileTime of instant zero
  std::atomic<uint32_t> boot_count;
  std::atomic<bool> watching;  // a thread that goes to sleep must fill in its slot and ring the doorbell
  std::array<ThreadSlot, kMostThreads> slots;
};

}  // namespace kernel
