#include "filelink/engine/link_port.h"

#include <algorithm>

#include "filelink/engine/serial_link_port.h"
#include "filelink/engine/socket_link_port.h"
#include "platform/kernel/thread.h"

namespace nexor {
namespace {

using os::socket_error::kWouldBlock;

constexpr auto kFrameBodyWait = 30s;
constexpr auto kSendWait = 30s;

}  // namespace

void PortSignals::Raise(Flag flag) {
  flags_ |= flag;
  raised_.Set();
}

void PortSignals::NoteSocketError(LastSocketError error) {
  const os::Lock lock(section_);
  socket_error_ = error;
}

LastSocketError PortSignals::TakeSocketError() {
  const os::Lock lock(section_);
  return std::exchange(socket_error_, {});
}

bool LinkPort::Send(os::Bytes frame) {
  // The peer could not find the end indication behind half a frame.
  if (!unsent_.empty()) {
    const os::Buffer earlier = std::exchange(unsent_, {});
    if (os::Bytes rest = earlier; !SendRest(rest)) return false;
  }
  os::Bytes rest = frame;
  if (SendRest(rest)) return true;
  if (rest.size() < frame.size()) unsent_.assign(rest.begin(), rest.end());
  return false;
}

bool LinkPort::SendRest(os::Bytes& rest) {
  const os::Deadline deadline(kSendWait);
  while (!rest.empty()) {
    if (!MayGoOn(status::kTimedOut)) return false;
    const auto sent = TryWrite(rest);
    if (sent) {
      rest = rest.subspan(*sent);
    } else if (sent.error() != kWouldBlock) {
      return LoseLine(sent.error());
    } else if (deadline.passed()) {
      context_.signals.Raise(PortSignals::kTimeOut);
    } else {
      AwaitRoom(deadline);
    }
  }
  return true;
}

bool LinkPort::Receive(os::MutableBytes buffer) {
  while (!buffer.empty()) {
    if (!MayGoOn(status::kTimedOut)) return false;
    if (context_.signals.IsRaised(PortSignals::kInterrupt)) return context_.status.Fail(status::kUnknownFrame);
    if (received_.empty()) {
      RunTimer();
      const os::Error error = Refill();
      if (error == kWouldBlock) {
        Await(readable());
      } else if (error != os::Error::kNone) {
        return LoseLine(error);
      }
    }
    const size_t taken = os::CopyBytes(buffer, received_);
    buffer = buffer.subspan(taken);
    received_ = received_.subspan(taken);
  }
  return true;
}

bool LinkPort::AwaitInput(os::Deadline deadline) {
  while (!InputPending()) {
    if (!Await(readable(), deadline)) return false;
  }
  return true;
}

void LinkPort::ArmTimer(TimerKind kind) {
  if (timer_held_) return;
  StopTimer();
  const LinkWaits& waits = context_.settings.waits;
  if (kind == TimerKind::kConnect) {
    if (waits.connect != 0s) timer_due_ = os::Now() + waits.connect;
  } else {
    timer_due_ = os::Now() + (kind == TimerKind::kFrameBody ? kFrameBodyWait : waits.receive);
  }
  timer_held_ = kind == TimerKind::kIdentification;
}

void LinkPort::StopTimer() {
  if (std::exchange(window_timer_set_, false)) context_.timer_window.KillTimer(kPortTimerId);
  timer_due_.reset();
  timer_held_ = false;
}

void LinkPort::LineCheck() {
  context_.signals.Take(PortSignals::kAbort);
  const os::Deadline deadline(context_.settings.waits.disconnect);
  while (!deadline.passed() && !context_.signals.IsRaised(PortSignals::kAbort) && !os::ThreadCancelled()) {
    const os::Error error = Refill();
    if (error == kWouldBlock) {
      Await(readable(), deadline);
    } else if (error != os::Error::kNone) {
      break;
    }
  }
  received_ = {};
}

bool LinkPort::Await(os::Waitable object, os::Deadline deadline) {
  RunTimer();
  if (timer_due_ && !window_timer_set_) deadline = std::min(deadline.instant(), *timer_due_);
  const bool ready = os::WaitAny({object, context_.signals.raised()}, deadline).Is(0);
  RunTimer();
  return ready;
}

bool LinkPort::MayGoOn(uint16_t time_out_status) {
  PortSignals& signals = context_.signals;
  if (signals.IsRaised(PortSignals::kAbort) || os::ThreadCancelled()) {
    signals.Take(PortSignals::kAbort);
    return context_.status.Fail(status::kStopped);
  }
  if (signals.IsRaised(PortSignals::kTimeOut)) {
    StopTimer();
    if (!TimeOutIsFinal()) signals.Take(PortSignals::kTimeOut);
    return context_.status.Fail(time_out_status);
  }
  return !signals.IsRaised(PortSignals::kLineDrop) || LoseLine(os::Error::kNone);
}

os::Error LinkPort::Refill() {
  const auto count = TryRead(receive_buffer_);
  received_ = os::Bytes(receive_buffer_).first(count.value_or(0));
  return count.error();
}

bool LinkPort::LoseLine(os::Error error) {
  Close();
  return context_.status.Fail(status::kLineLost, error);
}

// A window goes with the thread that made it. Without one the port watches the clock itself.
void LinkPort::RunTimer() {
  if (!timer_due_ || window_timer_set_) return;
  const auto left = std::chrono::ceil<os::Milliseconds>(std::max(*timer_due_ - os::Now(), os::Duration{}));
  window_timer_set_ = context_.timer_window && context_.timer_window.SetTimer(kPortTimerId, left);
  if (!window_timer_set_ && left == 0ms) context_.signals.Raise(PortSignals::kTimeOut);
}

std::unique_ptr<LinkPort> CreateLinkPort(const PortContext& context) {
  if (context.settings.device == DeviceKind::kSerial) return std::make_unique<SerialLinkPort>(context);
  if (context.settings.device == DeviceKind::kLan) return std::make_unique<TcpLinkPort>(context);
  return std::make_unique<IrdaLinkPort>(context);
}

}  // namespace nexor
