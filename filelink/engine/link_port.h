// The line under the engine: a serial or USB port, an IrDA socket or a TCP socket.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "filelink/engine/end_status.h"
#include "filelink/engine/engine_build.h"
#include "filelink/engine/link_job.h"
#include "platform/kernel/lock.h"
#include "platform/net/socket.h"
#include "platform/ui/handle.h"

namespace nexor {

struct LastSocketError {
  std::u16string_view call;
  os::Error error = os::Error::kNone;
};

// What other threads and the port, which belongs to the engine's thread, tell each other.
class PortSignals {
 public:
  enum Flag : uint8_t {
    kTimeOut = 1,    // the port's timer has fired
    kAbort = 2,      // the user or the application stops the request
    kInterrupt = 4,  // the application has a request of its own, so the wait for the peer ends
    kLineDrop = 8,   // the terminal was suspended: the line cannot be trusted any more
  };

  // Ends the port's present wait.
  void Raise(Flag flag);
  // Clears the flag, and tells whether it was raised.
  bool Take(Flag flag) { return (flags_.fetch_and(static_cast<uint8_t>(~flag)) & flag) != 0; }
  bool IsRaised(Flag flag) const { return (flags_ & flag) != 0; }
  void Clear() { flags_ = 0; }
  const os::Event& raised() const { return raised_; }

  void NoteSocketError(LastSocketError error);
  LastSocketError TakeSocketError();

 private:
  std::atomic<uint8_t> flags_ = 0;
  os::Event raised_;
  os::CriticalSection section_;
  LastSocketError socket_error_;
};

// The port's time-outs are this timer of a window, which answers it by raising kTimeOut.
inline constexpr uint32_t kPortTimerId = 1;

struct PortContext {
  const EngineBuild& build;
  LinkSettings settings;
  PortSignals& signals;
  ui::Handle timer_window;
  StatusRegister& status;
};

// An operation that fails sets the end status and returns false.
class LinkPort {
 public:
  enum class TimerKind : uint8_t {
    kConnect,
    kFrame,
    kFrameBody,
    kIdentification,  // a receive wait that later timers do not replace, until it is stopped
  };

  explicit LinkPort(const PortContext& context) : context_(context) {}
  LinkPort(const LinkPort&) = delete;
  LinkPort& operator=(const LinkPort&) = delete;
  virtual ~LinkPort() = default;

  virtual bool Prepare() { return true; }
  virtual bool Establish() = 0;
  virtual void Close() = 0;

  bool Send(os::Bytes frame);
  // Fills the buffer.
  bool Receive(os::MutableBytes buffer);

  // Whether a receive would not have to wait, now or by the deadline.
  bool InputPending() { return !received_.empty() || Refill() != os::socket_error::kWouldBlock; }
  bool AwaitInput(os::Deadline deadline);

  // Tells a USB peer that a frame or a chunk has arrived.
  virtual void SendReceipt() {}
  bool is_usb() const { return context_.settings.usb; }

  void ArmTimer(TimerKind kind);
  void StopTimer();

  // After an end indication: waits for the peer to drop the line, and discards what it still sends.
  virtual void LineCheck();

 protected:
  // Neither waits long. socket_error::kWouldBlock: there is no room, or nothing has come.
  virtual os::Result<size_t> TryWrite(os::Bytes bytes) = 0;
  virtual os::Result<size_t> TryRead(os::MutableBytes buffer) = 0;
  virtual void AwaitRoom(os::Deadline deadline) = 0;
  virtual os::Waitable readable() const = 0;
  // Whether a time-out spoils the line for good.
  virtual bool TimeOutIsFinal() const = 0;

  // Waits for the object, a signal or the deadline, with the timer running; true for the object.
  bool Await(os::Waitable object, os::Deadline deadline = os::kForever);
  // False, with the status set, once a signal has ended the operation.
  bool MayGoOn(uint16_t time_out_status);

  const PortContext& context() const { return context_; }

 private:
  static constexpr size_t kReceiveBufferSize = 30'000;

  bool SendRest(os::Bytes& rest);
  os::Error Refill();
  bool LoseLine(os::Error error);
  void RunTimer();

  const PortContext context_;

  std::array<uint8_t, kReceiveBufferSize> receive_buffer_{};
  os::Bytes received_;
  os::Buffer unsent_;  // the rest of a frame whose sending was stopped

  // The window's timer is set only when the line has to be asked for more, which most blocks of a stream do not.
  std::optional<os::Instant> timer_due_;
  bool timer_held_ = false;
  bool window_timer_set_ = false;
};

std::unique_ptr<LinkPort> CreateLinkPort(const PortContext& context);

}  // namespace nexor
