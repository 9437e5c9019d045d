#include "system/dvf/speed_steps.h"

#include "outside/processor/clocks.h"
#include "outside/processor/system_units.h"

namespace dvf {
namespace {

namespace clocks = processor::clocks;

constexpr OperatingPoints kPointsFor3445{
    .slow_clock = {0, 0, false, false, false, 14},
    .low = {8, 2, true, false, true, 14},
    .middle = {16, 5, true, false, false, 22},
    .before_turbo = {16, 2, true, false, false, 40},
    .high = {16, 5, true, true, false, 40},
};

constexpr OperatingPoints kPointsFor1587{
    .slow_clock = {0, 0, false, false, false, 10},
    .low = {8, 2, true, false, true, 10},
    .middle = {16, 3, false, false, false, 20},
    .before_turbo = {16, 3, false, true, false, 30},
    .high = {16, 3, false, true, false, 30},
};

constexpr uint32_t kBothPllsOff = clocks::kCorePllOff | clocks::kPeripheralPllOff;
constexpr uint32_t kSlowClockRefresh = 2;
constexpr uint32_t kUsualRefresh = 0x18;

// Only type 3445 takes its voltages from the registry. Two of them are for the kernel.
OperatingPoints LoadPoints(const Hardware& hardware, Regulator::Type type) {
  if (type != Regulator::Type::k3445) return kPointsFor1587;
  const auto voltage = [](const char16_t* name) {
    return os::ReadDword(os::LocalMachine(u"Drivers\\BuiltIn\\DVF\\Voltage"), name);
  };
  if (const os::Result<uint32_t> code = voltage(u"Off")) hardware.Set(SuspendVoltageWord, *code);
  if (const os::Result<uint32_t> code = voltage(u"91M")) hardware.Set(SlowClockVoltageWord, *code);

  OperatingPoints points = kPointsFor3445;
  const std::pair<const char16_t*, OperatingPoint&> settings[]{
      {u"13M", points.slow_clock},     {u"PowerSave", points.low}, {u"Standard", points.middle},
      {u"Turbo", points.before_turbo}, {u"Turbo", points.high},
  };
  for (const auto& [name, point] : settings) {
    point.voltage = static_cast<uint8_t>(voltage(name).value_or(point.voltage));
  }
  return points;
}

}  // namespace

SpeedSteps::SpeedSteps(const Hardware& hardware, const Conditions& conditions, const Regulator& regulator,
                       const FrameSync& frames)
    : hardware_(hardware),
      conditions_(conditions),
      regulator_(regulator),
      clock_(hardware, frames),
      points_(LoadPoints(hardware, regulator.type())) {}

template <typename Steps>
void SpeedSteps::Change(Steps steps) {
  const os::Lock lock(section_);
  change_running_ = true;
  steps();
  change_running_ = false;
}

// Asked inside the change, so that none slips in after the climb that it was waiting for.
template <typename Steps>
void SpeedSteps::ChangeUnlessSuppressed(Steps steps) {
  Change([&] {
    if (!conditions_.changes_suppressed) steps();
  });
}

void SpeedSteps::Select(Level level) {
  ChangeUnlessSuppressed([&] {
    if (level == level_) return;
    switch (level) {
      case Level::kLow:
        Apply(points_.low);
        SetVoltage(points_.low);
        Publish(RunLevel::kLow);
        break;
      case Level::kMiddle: StepToMiddle(); break;
      case Level::kHigh:
        SetVoltage(points_.before_turbo);
        ClockUpToHigh();
        break;
    }
    level_ = level;
  });
}

void SpeedSteps::EnterSlowClock(PeripheralClock peripheral_clock) {
  ChangeUnlessSuppressed([&] { StepIntoSlowClock(peripheral_clock); });
}

void SpeedSteps::LeaveSlowClock() {
  ChangeUnlessSuppressed([this] { StepOutOfSlowClock(); });
}

void SpeedSteps::ClimbForSuspend() {
  Change([this] {
    SetVoltage(points_.high);
    if (OnSlowClock()) ClockOutOfSlowClock();
    ClockUpToHigh();
  });
}

void SpeedSteps::RestoreAfterResume(bool slow_clock) {
  Change([&] {
    if (slow_clock) return StepIntoSlowClock(PeripheralClock::kKept);
    // Without a climb before the suspend, the step out of the slow clock may have been suppressed.
    if (OnSlowClock()) return StepOutOfSlowClock();
    if (level_ == Level::kHigh) {
      Publish(RunLevel::kHigh);
    } else {
      Apply(level_ == Level::kLow ? points_.low : points_.middle);
      Publish(level_ == Level::kLow ? RunLevel::kLow : RunLevel::kMiddle);
    }
    hardware_.SpinMilliseconds(1);
  });
}

void SpeedSteps::StepToMiddle() {
  const bool rising = level_ == Level::kLow;
  if (rising) SetVoltage(points_.middle);
  Apply(points_.middle);
  if (!rising) SetVoltage(points_.middle);
  Publish(RunLevel::kMiddle);
}

void SpeedSteps::ClockUpToHigh() {
  Apply(points_.before_turbo);
  Publish(RunLevel::kBeforeTurbo);
  Apply(points_.high);
  Publish(RunLevel::kHigh);
}

void SpeedSteps::StepIntoSlowClock(PeripheralClock peripheral_clock) {
  const uint32_t plls_off = peripheral_clock == PeripheralClock::kKept ? clocks::kCorePllOff : kBothPllsOff;
  if ((hardware_.clocks.Read(clocks::kStatus) & plls_off) == plls_off) return;

  hardware_.clocks.Modify(clocks::kConfiguration, 0, plls_off | clocks::kSlowDisplayAt26MHz);
  SetRefreshInterval(kSlowClockRefresh);

  OperatingPoint point = points_.slow_clock;
  const uint32_t configuration = hardware_.clocks.Read(clocks::kConfiguration);
  point.run_multiplier = configuration & clocks::kRunMultiplier;
  point.turbo_multiplier = (configuration & clocks::kTurboMultiplier) >> clocks::kTurboMultiplierShift;
  Apply(point);
  SetVoltage(point);
  Pause();
  Publish(RunLevel::kSlowClock);
}

void SpeedSteps::StepOutOfSlowClock() {
  SetVoltage(points_.low);
  Pause();
  ClockOutOfSlowClock();
  level_ = Level::kLow;
}

void SpeedSteps::ClockOutOfSlowClock() {
  hardware_.clocks.Modify(clocks::kConfiguration, kBothPllsOff, 0);
  Apply(points_.low);
  SetRefreshInterval(kUsualRefresh);
  Publish(RunLevel::kLow);
}

bool SpeedSteps::OnSlowClock() const { return hardware_.clocks.Read(clocks::kStatus) & kBothPllsOff; }

void SpeedSteps::Apply(const OperatingPoint& point) {
  clock_.Apply(point, regulator_.type() == Regulator::Type::k3445);
}

void SpeedSteps::SetVoltage(const OperatingPoint& point) const {
  regulator_.SetVoltage(point.voltage);
  hardware_.SpinMilliseconds(1);
}

void SpeedSteps::SetRefreshInterval(uint32_t interval) const {
  hardware_.memory.Modify(processor::memory::kRefreshControl, processor::memory::kRefreshInterval, interval);
}

void SpeedSteps::Publish(RunLevel run_level) const { hardware_.Set(RunLevelWord, static_cast<uint32_t>(run_level)); }

void SpeedSteps::Pause() const {
  if (conditions_.must_not_sleep) return hardware_.SpinMilliseconds(1);
  os::Sleep(1ms);
}

}  // namespace dvf
