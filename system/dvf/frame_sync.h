#pragma once

#include "platform/devices/chained_handler.h"
#include "system/dvf/hardware.h"

namespace dvf {

// Puts a clock change between two frames of the display, where it does not tear the picture.
class FrameSync {
 public:
  FrameSync(const Hardware& hardware, const Conditions& conditions) : hardware_(hardware), conditions_(conditions) {}

  void PreparePin() const;

  // Without the hook, which "VsyncHook" asks for, the end of a frame is polled. Failures are logged.
  bool InstallHook();

  // Returns at the end of a frame, or at once when none is to be waited for. True when the hook has then made the
  // change that the shared region describes; otherwise that is left to the caller.
  bool AwaitFrameEnd() const;

 private:
  bool AwaitHook() const;
  void PollFrameEnd() const;
  void EnableInterrupt() const;
  bool FramesMatter() const;

  const Hardware& hardware_;
  const Conditions& conditions_;
  const os::Event changed_;
  std::optional<os::Interrupt> interrupt_;
  std::optional<os::ChainedHandler> handler_;
};

}  // namespace dvf
