#include "system/devicecore/led_blinker.h"

#include "directdsv.h"
#include "system/devicecore/system_library.h"

namespace devicecore {

LedBlinker& TheLedBlinker() {
  static LedBlinker blinker;
  return blinker;
}

bool LedBlinker::Start(Blink blink) {
  RequestStop();
  thread_.Join();
  stop_requested_ = false;

  os::Result<os::Thread> thread = os::Thread::Start("LedBlink", [this, blink] { LedBlinkThread(blink); });
  if (!thread) return false;
  indicator_ = blink.indicator;
  thread_ = *std::move(thread);
  return true;
}

void LedBlinker::ShutDown() {
  RequestStop();
  shutting_down_.Set();
  thread_.Join();
  thread_ = {};
}

std::optional<int32_t> LedBlinker::blinking() const {
  return thread_.running() ? std::optional(indicator_) : std::nullopt;
}

void LedBlinker::LedBlinkThread(Blink blink) const {
  for (uint32_t round = 0; round < blink.count && !stop_requested_; ++round) {
    Show(blink.indicator, blink.on_steps);
    Show(DSV_INDICATOR_OFF, blink.off_steps);
  }
}

void LedBlinker::Show(int32_t indicator, uint32_t steps) const {
  Call("DSVSetIndicator", indicator, 1, 1, 1);
  shutting_down_.Wait(os::Milliseconds(steps * kLedStepMs));
}

}  // namespace devicecore
