#include "system/smu/context.h"

#include "system/common/power_requests.h"
#include "system/smu/cpu_mode.h"
#include "system/smu/interface.h"

namespace smu {
namespace {

constexpr uint8_t kAllDeviceStates = 0x1F;
constexpr uint32_t kDetector3 = '!';
constexpr uint32_t kDetector5 = '2';

template <typename Record>
int32_t Answer(const os::ControlRequest& request, Record record) {
  return request.Answer(record) ? true : os::Refuse(os::Error::kInvalidParameter);
}

int32_t GetCpuMode(const os::ControlRequest& request) {
  if (request.output().size() < sizeof(uint32_t)) return os::Refuse(os::Error::kInvalidParameter);
  const std::optional<uint32_t> mode = ReadCpuMode();
  return mode && request.Answer(*mode);
}

int32_t SetCpuMode(const os::ControlRequest& request) {
  const std::optional<uint32_t> mode = request.Input<uint32_t>();
  return mode ? WriteCpuMode(*mode) : os::Refuse(os::Error::kInvalidParameter);
}

}  // namespace

SmuContext::SmuContext(PowerBoard board) : board_(std::move(board)) { StartThreads(); }

void SmuContext::StartThreads() {
  const auto start = [this](bool wanted, std::string_view name, std::function<void()> body) {
    if (wanted) threads_.push_back(StartThread(name, fmt::format("Create{} Failed", name), std::move(body)));
  };
  const Settings& settings = board_.settings();
  start(true, "PowerIST", [this] { interrupts_.Serve(); });
  start(settings.power_button_thread, "PowerButtonThread", [this] { button_.Serve(); });
  start(settings.cradle_thread, "CradleCheckThread", [this] { interrupts_.WatchCradle(); });
  start(settings.temperature_thread, "TemperatureCheckThread", [this] { temperature_.Serve(); });
  start(settings.power_state_monitor_thread, "PowerStateMonitor", MonitorPowerState);
  start(settings.system_watcher_thread, "SystemWatcherThread", WatchSystem);
  start(settings.test_thread, "TestThread", [this] { indicator_test_.Serve(); });
}

// The power manager's codes come while a suspend that holds the turn is under way.
int32_t SmuContext::Control(const os::ControlRequest& request) {
  switch (request.code()) {
    case os::kControlPowerCapabilities: return ReportPowerStates(request, kAllDeviceStates);
    case os::kControlGetPower: return Answer(request, device_state_.load());
    case os::kControlSetPower: return SetDeviceState(request);
    case kGetPowerOffLock: return Answer(request, uint32_t{button_.locked()});
    case kUnlockPowerOff: button_.SetLocked(false); return true;
    case kLockPowerOff: button_.SetLocked(true); return true;
    case IOCTL_SMU_POWER_OFF:
    case kSoftReset:
    case kGetCpuMode:
    case kSetCpuMode:
    case kReloadWakeSources:
    case kLowVoltageOff: return ControlInTurn(request);
    default: return false;
  }
}

int32_t SmuContext::ControlInTurn(const os::ControlRequest& request) {
  const os::Lock lock(turn_);
  switch (request.code()) {
    case IOCTL_SMU_POWER_OFF: kLog.Info("IOCTL_SMU_POWER_OFF"); return board_.Suspend();
    case kSoftReset: board_.Reset(); return false;
    case kGetCpuMode: return GetCpuMode(request);
    case kSetCpuMode: return SetCpuMode(request);
    case kReloadWakeSources: board_.LoadWakeSources(); return true;
    default: return SuspendForLowVoltage(request);
  }
}

int32_t SmuContext::SetDeviceState(const os::ControlRequest& request) {
  const auto state = os::RecordFrom<os::DevicePowerState>(request.output());
  if (!state) return os::Refuse(os::Error::kInvalidParameter);
  device_state_ = *state;
  return true;
}

int32_t SmuContext::SuspendForLowVoltage(const os::ControlRequest& request) const {
  const uint32_t detector = request.Input<uint32_t>().value_or(0);
  if (detector != kDetector3 && detector != kDetector5) return os::Refuse(os::Error::kInvalidParameter);
  kLog.Write('I', detector == kDetector3 ? "VDETC3" : "VDETC5");
  board_.SetCause(detector == kDetector3 ? Cause::kDetector3 : Cause::kDetector5);
  return board_.SuspendHastily();
}

void SmuContext::PowerUp() {
  board_.PowerUp();
  button_.PowerUp();
  temperature_.PowerUp();
  indicator_test_.PowerUp();
}

}  // namespace smu
