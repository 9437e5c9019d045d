#include "system/smu/interrupts.h"

#include <algorithm>

#include "platform/kernel/system.h"

namespace smu {
namespace {

constexpr auto kContactBounce = 50ms;

struct Inhibit {
  uint32_t flag;
  std::string_view text;
  BootRecordRegion stamp;
  Cause cause;
  bool urgent = false;
};

// The first that is set counts.
constexpr Inhibit kInhibits[]{
    {controller::kLowVoltage3, "IST LV3", LowVoltage3Stamp, Cause::kLowVoltage3, true},
    {controller::kBatteryCoverOpen, "BatteryCover", BatteryCoverStamp, Cause::kBatteryCover},
    {controller::kLowVoltage25, "LoVlt25", LowVoltage25Stamp, Cause::kLowVoltage25},
    {controller::kLowVoltage2, "LoVlt2", LowVoltage2Stamp, Cause::kLowVoltage2},
};

}  // namespace

void PowerInterrupts::Serve() const {
  if (const os::Result<os::Event> ready = os::Event::Open(os::kWindowManagerReadyEvent)) ready->Wait();
  os::SetThreadPriority(static_cast<int>(board_.settings().interrupt_priority));

  const os::Region& registers = board_.controller();
  registers.Write(controller::kAcknowledge, registers.Read(controller::kAcknowledge));
  const os::Event raised;
  const os::Result<os::Interrupt> interrupt = os::Interrupt::Bind(board_.settings().interrupt, raised);
  if (!interrupt) return;

  board_.MarkInterruptReady();
  board_.ClearInhibitFlags();
  registers.Modify(controller::kInterruptEnable, 0, board_.settings().enabled_causes);
  while (raised.Wait()) {
    HandleFirstCause();
    interrupt->Done();
  }
}

// The interrupt comes again for the causes that remain.
void PowerInterrupts::HandleFirstCause() const {
  struct Handler {
    uint32_t cause;
    void (PowerInterrupts::*handle)() const;
  };
  constexpr Handler kHandlers[]{
      {controller::kPowerFailing, &PowerInterrupts::OnPowerFailing},
      {controller::kResetSwitch, &PowerInterrupts::OnResetSwitch},
      {controller::kInhibited, &PowerInterrupts::OnInhibited},
      {controller::kCradleEntered, &PowerInterrupts::OnCradleEntered},
  };

  const uint32_t pending = board_.controller().Read(controller::kPending);
  for (const auto& [cause, handle] : kHandlers) {
    if (!(pending & cause)) continue;
    (this->*handle)();
    board_.controller().Write(controller::kAcknowledge, cause);
    return;
  }
}

void PowerInterrupts::OnPowerFailing() const {
  board_.Stamp(LowVoltage3Stamp);
  board_.SetCause(Cause::kLowVoltage3);
}

void PowerInterrupts::OnResetSwitch() const {
  kLog.Info("Reset");
  board_.Stamp(ResetSwitchStamp);
  board_.SetCause(Cause::kResetSwitch);
  board_.Suspend();
}

void PowerInterrupts::OnInhibited() const {
  const uint32_t flags = board_.InhibitFlags();
  const Inhibit* inhibit = std::ranges::find_if(kInhibits, [=](const Inhibit& each) { return flags & each.flag; });
  if (inhibit == std::end(kInhibits)) {
    kLog.Error("IST unknown inhibit(0{:08X})", flags);
    board_.SuspendHastily();
    return;
  }
  kLog.Write(inhibit->urgent ? 'E' : 'I', inhibit->text);
  board_.Stamp(inhibit->stamp);
  board_.SetCause(inhibit->cause);
  inhibit->urgent ? board_.SuspendHastily() : board_.Suspend();
}

void PowerInterrupts::OnCradleEntered() const {
  board_.Stamp(CradleStamp);
  cradle_entered_.Set();
}

void PowerInterrupts::WatchCradle() const {
  os::SetThreadPriority(static_cast<int>(board_.settings().cradle_priority));
  while (cradle_entered_.Wait()) {
    kLog.Info("Cradle+");
    cradle_changed_.Set();
    board_.SignalUserActivity();

    if (!AwaitRemoval()) return;
    kLog.Info("Cradle-");
    cradle_changed_.Set();
    cradle_entered_.Reset();
  }
}

// Only the way in raises an interrupt.
bool PowerInterrupts::AwaitRemoval() const {
  while (os::Sleep(std::chrono::seconds(board_.settings().cradle_check_seconds))) {
    if (!board_.InCradle() && os::Sleep(kContactBounce) && !board_.InCradle()) return true;
  }
  return false;
}

}  // namespace smu
