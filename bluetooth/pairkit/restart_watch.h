#pragma once

#include <atomic>

#include "platform/devices/hardware.h"
#include "platform/kernel/thread.h"

namespace pairkit {

// Follows the restarts of the kit's stack, through its events and a word of the shared driver page.
class RestartWatch {
 public:
  // Maps the page and clears the word. A restart may take up to `timeout_ms`.
  bool Open(uint32_t timeout_ms);
  // Ends a watch under way and releases the page. The kit's events must have stopped.
  void Close();

  bool restarting() const;
  // A restart has not finished in time.
  bool timed_out() const { return timed_out_; }
  void ClearWord() const;
  // False when the word is still set after ten seconds.
  bool AwaitEnd() const;

  // From the kit's thread.
  void RestartBegun();
  void StackUp() const;

 private:
  void Watch();

  os::Region page_;
  uint32_t timeout_ms_ = 0;
  os::Event stack_up_;
  std::atomic<bool> watching_ = false;
  std::atomic<bool> timed_out_ = false;
  os::Thread thread_;
};

}  // namespace pairkit
