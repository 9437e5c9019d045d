#pragma once

#include <atomic>
#include <optional>

#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"

namespace devicecore {

// An LED's on and off times count in these.
inline constexpr uint32_t kLedStepMs = 62;

// Blinks an LED on model 6, whose system library can only switch it. Callers take turns.
class LedBlinker {
 public:
  struct Blink {
    int32_t indicator;
    uint32_t count;
    uint32_t on_steps;
    uint32_t off_steps;
  };

  // Waits for an earlier blink to finish its round. False when there is no room for the thread.
  bool Start(Blink blink);
  // The blink ends before its next round.
  void RequestStop() { stop_requested_ = true; }
  // Ends it at once with the LED out, and waits for that.
  void ShutDown();

  // The indicator that is being blinked.
  std::optional<int32_t> blinking() const;

 private:
  void LedBlinkThread(Blink blink) const;
  void Show(int32_t indicator, uint32_t steps) const;

  std::atomic<bool> stop_requested_ = false;
  int32_t indicator_ = 0;
  os::Event shutting_down_{os::ResetMode::kManual};
  os::Thread thread_;
};

LedBlinker& TheLedBlinker();

}  // namespace devicecore
