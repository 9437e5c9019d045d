// Writing a miniport: the driver of a network adapter.
//
// Miniports are serialised. Every handler and timer function of an adapter runs on that adapter's one thread, and none
// while another is under way or sleeps, so a miniport needs no locks. It is given one request at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/devices/hardware.h"
#include "platform/ndis/oids.h"
#include "platform/ndis/status.h"
#include "platform/registry/registry.h"

namespace os::ndis {

// A query or a set. It and its buffer stay valid until it is completed.
struct Request {
  Oid oid = 0;
  MutableBytes buffer;
  uint32_t transferred = 0;  // bytes written by a query, or read by a set
  uint32_t needed = 0;
};

// A frame, in pieces.
struct Packet {
  std::vector<Buffer> buffers;
  Status status = Status::kSuccess;
  uint32_t cancel_id = 0;
};

// Receive packets of one buffer each, allocated once.
class PacketPool {
 public:
  PacketPool(size_t count, size_t buffer_size);

  // With its buffer at full size; null when all are in use.
  Packet* Take();
  void Return(Packet& packet) { free_.push_back(&packet); }

 private:
  const size_t buffer_size_;
  std::vector<Packet> packets_;
  std::vector<Packet*> free_;
};

// The values of "Comm\<adapter>\Parms".
class Keywords {
 public:
  enum class Base : uint8_t { kDecimal = 10, kHexadecimal = 16 };

  explicit Keywords(RegistryKey key) : key_(key) {}

  // A DWORD, or a string of digits in `base`.
  std::optional<uint32_t> ReadInteger(std::u16string_view name, Base base) const;
  Result<std::u16string> ReadString(std::u16string_view name) const { return key_.ReadString(name); }
  os::Status WriteString(std::u16string_view name, std::u16string_view text) const {
    return key_.WriteString(name, text);
  }

 private:
  RegistryKey key_;
};

class Timer;

// The timers of one adapter.
class TimerSet {
 public:
  Instant NextDue() const;
  void RunFirstDue();

 private:
  friend class Timer;

  Timer* Earliest() const;

  std::vector<Timer*> timers_;
};

// Once it is stopped or destroyed its function does not run.
class Timer {
 public:
  Timer(TimerSet& set, std::function<void()> expired);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  // Each replaces what was set before.
  void Start(Duration delay) { Arm(delay, std::nullopt); }
  void StartPeriodic(Duration period) { Arm(period, period); }
  void Stop() { due_ = Instant::max(); }

  // A one-shot timer is no longer armed when its function runs.
  bool armed() const { return due_ != Instant::max(); }

 private:
  friend class TimerSet;

  void Arm(Duration delay, std::optional<Duration> period);

  TimerSet& set_;
  const std::function<void()> expired_;
  Instant due_ = Instant::max();
  std::optional<Duration> period_;
};

// The bus that an adapter sits on, as NDIS numbers them.
enum class InterfaceType : uint32_t { kPcCard = 8 };

// Host::Attributes::flags.
inline constexpr uint32_t kSurpriseRemovalAllowed = 0x80;  // it wants to hear that its card is gone before it is halted

// What NDIS does for one adapter's miniport.
class Host {
 public:
  struct Attributes {
    std::chrono::seconds hang_check_period;  // 0: two seconds
    uint32_t flags;
    InterfaceType interface_type;
  };

  virtual Result<Keywords> OpenKeywords() = 0;
  virtual void SetAttributes(Attributes attributes) = 0;
  virtual TimerSet& timers() = 0;

  // The card's interrupt is the adapter's until it is halted or fails to initialise.
  virtual os::Status RegisterInterrupt() = 0;
  // For Initialize, which must hear from its card before it can return. An interrupt that is pending when the time is
  // up is still served.
  virtual void SleepServingInterrupts(Duration span) = 0;

  // Once for each request or packet that was answered with kPending; the handler need not have returned yet.
  virtual void CompleteRequest(Status status) = 0;
  virtual void CompleteSend(Packet& packet, Status status) = 0;
  // A packet that was refused with kResources may be offered again.
  virtual void SendResourcesAvailable() = 0;

  virtual void IndicateStatus(Status status, Bytes details = {}) = 0;
  // A packet with the status kResources is copied and stays the miniport's; any other comes back by ReturnPacket.
  virtual void IndicateReceive(Packet& packet) = 0;

 protected:
  ~Host() = default;
};

class Miniport {
 public:
  struct InterruptClaim {
    bool recognised = false;
    bool queue_handler = false;
  };

  virtual ~Miniport() = default;

  // Picks its medium from `media`. After a failure the miniport is destroyed, otherwise only after Halt.
  virtual Status Initialize(std::span<const Medium> media, size_t& selected) = 0;
  virtual void Halt() = 0;
  virtual bool CheckForHang() = 0;
  virtual Status Reset() = 0;
  virtual void SurpriseRemoved() = 0;
  virtual void Shutdown() = 0;

  virtual Status QueryInformation(Request& request) = 0;
  virtual Status SetInformation(Request& request) = 0;

  virtual Status Send(Packet& packet) = 0;
  // Answers in each packet's status.
  virtual void SendPackets(std::span<Packet* const> packets) = 0;
  virtual void CancelSendPackets(uint32_t cancel_id) = 0;
  virtual void ReturnPacket(Packet& packet) = 0;

  // HandleInterrupt, if the service routine asks for it, runs between DisableInterrupt and EnableInterrupt.
  virtual InterruptClaim Isr() = 0;
  virtual void HandleInterrupt() = 0;
  virtual void DisableInterrupt() = 0;
  virtual void EnableInterrupt() = 0;
};

struct Characteristics {
  uint8_t major_version = 0;
  uint8_t minor_version = 0;
  std::unique_ptr<Miniport> (*create)(Host& host) = nullptr;
};

// What a miniport's library exports as DriverEntry. It is loaded for a card, and unloaded when the card has left.
using DriverEntry = uint32_t(void* driver_object, const char16_t* registry_path);

// A driver's standing with NDIS: made by DriverEntry, and ended by destroying it.
class Wrapper {
 public:
  explicit Wrapper(void* driver_object) : registered_(*static_cast<Characteristics*>(driver_object)) {}
  Wrapper(const Wrapper&) = delete;
  Wrapper& operator=(const Wrapper&) = delete;
  ~Wrapper() { registered_ = {}; }

  // kBadVersion: it is not written for NDIS 5.1.
  Status RegisterMiniport(const Characteristics& characteristics);

 private:
  Characteristics& registered_;
};

}  // namespace os::ndis
