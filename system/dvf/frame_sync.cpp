#include "system/dvf/frame_sync.h"

#include "outside/processor/display.h"
#include "outside/processor/gpio.h"
#include "platform/kernel/debug.h"

namespace dvf {
namespace {

namespace display = processor::display;
using processor::gpio::kFramePin;

constexpr uint32_t kSystemInterrupt = 45;
constexpr int kMostHookWaits = 21;
constexpr auto kHookWait = 3ms;
constexpr auto kPollPeriod = 1ms;

bool Fail(std::string_view line) {
  os::DebugWrite(line);
  return false;
}

}  // namespace

void FrameSync::PreparePin() const {
  hardware_.pins.Modify(kFramePin.direction(), kFramePin.bit(), 0);
  hardware_.pins.Modify(kFramePin.function(), kFramePin.function_bits(), 0);
  hardware_.pins.Write(kFramePin.edge_status(), kFramePin.bit());
}

bool FrameSync::InstallHook() {
  const os::Result<uint32_t> wanted = os::ReadDword(kSettingsKey, u"VsyncHook");
  if (!wanted) return Fail("[DVF] InstallVsyncHook: GetRegDword failed\r\n");
  if (*wanted == 0) return Fail("[DVF] InstallVsyncHook: GetRegDword FALSE\r\n");

  auto handler = os::ChainedHandler::Install(u"VsyncHook.dll", "ISRHandler", display::kFrameInterrupt);
  if (!handler) return Fail("[DVF] InstallVsyncHook: LoadIntChainHandler failed\r\n");
  if (!handler->Control(os::BytesOf(display::FrameHookSetup{kSystemInterrupt}))) {
    return Fail("[DVF] InstallVsyncHook: KernelLibIoControl failed\r\n");
  }
  os::Result<os::Interrupt> interrupt = os::Interrupt::Bind(kSystemInterrupt, changed_);
  if (!interrupt) return Fail("[DVF] InterruptInitialize SYSINTR_VSYNC failed\r\n");

  interrupt_ = *std::move(interrupt);
  handler_ = *std::move(handler);
  return true;
}

bool FrameSync::AwaitFrameEnd() const {
  if (!handler_) {
    PollFrameEnd();
    return false;
  }
  if (AwaitHook()) return true;
  // A frame that comes late must not have the hook repeat the change.
  hardware_.pins.Modify(kFramePin.rising_edge(), kFramePin.bit(), 0);
  return false;
}

bool FrameSync::AwaitHook() const {
  const auto worth_waiting = [this] { return FramesMatter() && !conditions_.slow_clock_forced; };
  if (!worth_waiting()) return false;

  changed_.Reset();
  EnableInterrupt();
  interrupt_->Done();
  for (int wait = 0; wait < kMostHookWaits && worth_waiting(); ++wait) {
    if (changed_.Wait(kHookWait)) return true;
  }
  return false;
}

void FrameSync::PollFrameEnd() const {
  hardware_.Set(FrameEndWord, 0);
  EnableInterrupt();
  while (FramesMatter() && hardware_.Get(FrameEndWord) == 0 && os::Sleep(kPollPeriod)) {
  }
  hardware_.Set(FrameEndWord, 0);
}

void FrameSync::EnableInterrupt() const {
  PreparePin();
  hardware_.pins.Modify(kFramePin.rising_edge(), 0, kFramePin.bit());
}

bool FrameSync::FramesMatter() const {
  return !conditions_.changes_suppressed && (hardware_.display.Read(display::kControl) & display::kRunning);
}

}  // namespace dvf
