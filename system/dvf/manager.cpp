#include "system/dvf/manager.h"

#include "platform/kernel/debug.h"
#include "system/common/power_requests.h"
#include "system/dvf/interface.h"

namespace dvf {
namespace {

constexpr uint8_t kStatesD0AndD3 = 0x09;
constexpr auto kChangePollPeriod = 10ms;

Thresholds LoadThresholds() {
  return {Setting(u"Thresh1", 0), Setting(u"Thresh2", 20), Setting(u"Thresh3", 50), Setting(u"Thresh4", 101)};
}

void LogWithTicks(std::string_view text) { os::DebugPrint("[DVF] {} {}\r\n", text, os::TickCount()); }

}  // namespace

bool Manager::Start() {
  frames_.PreparePin();
  if (regulator_.Detect() == Regulator::Type::kNone) {
    os::DebugWrite("[DVF] PowerIC unknown\r\n");
    return false;
  }
  steps_.emplace(hardware_, conditions_, regulator_, frames_);
  if (!frames_.InstallHook()) os::DebugWrite("[DVF] MainInit: Enter Polling Mode\r\n");

  events_ = Events::Create();
  if (!events_) return false;
  const Thresholds thresholds = LoadThresholds();
  governor_.emplace(hardware_, conditions_, *events_, *steps_, thresholds);
  profiler_.emplace(hardware_, *events_, *steps_, thresholds);
  return StartThreads();
}

bool Manager::StartThreads() {
  bool all_started = true;
  const auto start = [&](std::string_view name, std::string_view failure, std::function<void()> body) {
    os::Result<os::Thread> thread = os::Thread::Start(name, std::move(body));
    if (thread) return threads_.push_back(*std::move(thread));
    os::DebugPrint("[DVF] Init: {}\r\n", failure);
    all_started = false;
  };
  start("DvfDevices", "DVF_DevicesActivityThread creation failed", [this] { governor_->WatchDevices(); });
  start("DvfMain", "main thread creation failed ", [this] { governor_->Serve(); });
  start("DvfProfiler", "profiler manager thread  failed!!!", [this] { profiler_->Serve(); });
  return all_started;
}

int32_t Manager::Control(const os::ControlRequest& request) {
  switch (request.code()) {
    case os::kControlPowerCapabilities: return ReportPowerStates(request, kStatesD0AndD3);
    case os::kControlSetPower: return SetDeviceState(request);
    case kPrepareSuspend:
      conditions_.changes_suppressed = true;
      steps_->ClimbForSuspend();
      break;
    case kEnterSlowClock:
      if (conditions_.slow_clock_forced) steps_->EnterSlowClock(SpeedSteps::PeripheralClock::kKept);
      break;
    case kLeaveSlowClock:
      if (conditions_.slow_clock_forced) steps_->LeaveSlowClock();
      break;
  }
  return false;
}

int32_t Manager::SetDeviceState(const os::ControlRequest& request) {
  const auto state = os::RecordFrom<os::DevicePowerState>(request.output());
  if (!state) return os::Refuse(os::Error::kInvalidParameter);
  if (state == os::DevicePowerState::kD3) {
    LogWithTicks("IOCTL_POWER_SET D3+++");
    conditions_.changes_suppressed = true;
    AwaitEndOfChange();
    LogWithTicks("IOCTL_POWER_SET D3---");
  } else if (state != os::DevicePowerState::kD0) {
    LogWithTicks("IOCTL_POWER_SET unknown");
  }
  return true;
}

void Manager::AwaitEndOfChange() const {
  const os::Deadline give_up = change_timeout_;
  while (steps_->change_running()) {
    if (give_up.passed() || !os::Sleep(kChangePollPeriod)) return os::DebugWrite("[DVF] D3 timeout\r\n");
  }
}

void Manager::PowerDown() {
  LogWithTicks("DVF_PowerDown+++");
  conditions_.must_not_sleep = true;
  LogWithTicks("DVF_PowerDown---");
}

void Manager::PowerUp() {
  LogWithTicks("DVF_PowerUp+++");
  frames_.PreparePin();
  steps_->RestoreAfterResume(governor_->in_slow_clock());
  conditions_.changes_suppressed = false;
  os::SetEventAfterResume(events_->keep_alive);
  os::SetEventAfterResume(events_->change_mode);
  hardware_.Set(FrameEndWord, 1);
  LogWithTicks("DVF_PowerUp---");
  conditions_.must_not_sleep = false;
}

}  // namespace dvf
