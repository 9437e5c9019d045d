#include "system/dvf/profiler.h"

#include "outside/processor/system_units.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/debug.h"

namespace dvf {
namespace {

namespace monitor = processor::performance_monitor;

constexpr uint32_t kSampleInterrupt = 38;
constexpr uint32_t kActiveFrom = 5;
constexpr uint32_t kCountedAbove = 90;
constexpr uint32_t kFrequencyScale = 100;

}  // namespace

Profiler::Profiler(const Hardware& hardware, const Events& events, const SpeedSteps& steps,
                   const Thresholds& thresholds)
    : hardware_(hardware),
      events_(events),
      steps_(steps),
      thresholds_(thresholds),
      monitor_(os::Region::Map(monitor::kAddress, monitor::kSize).value_or({})) {}

void Profiler::Serve() {
  hardware_.Set(ProfilerReadyWord, 1);
  const os::Event sample_ended;
  const os::Result<os::Interrupt> interrupt = os::Interrupt::Bind(kSampleInterrupt, sample_ended);
  if (!interrupt) {
    return os::DebugWrite("DVF_ProfilerManagerThread: ERROR! Failed to bind Interrupt event to Interrupt ID!\r\n");
  }

  while (true) {
    hardware_.Set(IdleTicksWord, 0);
    hardware_.Set(SampleStartWord, hardware_.TimerCount());
    if (!sample_ended.Wait()) return;
    hardware_.Set(SampleEndWord, hardware_.TimerCount());

    const bool changed = EvaluateSample();
    interrupt->Done();
    if (changed) events_.cpu_threshold.Set();
  }
}

bool Profiler::EvaluateSample() {
  const uint32_t elapsed = hardware_.Get(SampleEndWord) - hardware_.Get(SampleStartWord);
  const uint32_t load = Load(hardware_.Get(IdleTicksWord), elapsed).value_or(hardware_.Get(CpuLoadWord));
  hardware_.Set(CpuLoadWord, load);

  const bool counting = load > kCountedAbove && monitor_.mapped();
  if (counting && !hardware_.Get(CounterRunningWord)) StartCounters();
  hardware_.Set(CounterRunningWord, counting);

  // At 13 MHz any work is a high load, so only the counters tell whether there is some.
  const bool slow_clock = hardware_.Get(PowerStateWord) == DVF_STATE_SLOW_CLOCK;
  bool changed = NoteBand(load) && !slow_clock;
  if (!slow_clock) changed |= NoteActivity(load);
  if (counting) changed |= NoteProfile(slow_clock);
  return changed;
}

bool Profiler::NoteBand(uint32_t load) {
  const uint32_t band = Band(load, thresholds_).value_or(band_);
  return std::exchange(band_, band) != band;
}

bool Profiler::NoteActivity(uint32_t load) const {
  SetProcessorActive(load >= kActiveFrom);
  return load < kActiveFrom;
}

bool Profiler::NoteProfile(bool slow_clock) {
  ReadCounters(Kilohertz(slow_clock));
  RestartCounters();
  const Profile profile = Classify(hardware_.Get(InstructionRateWord), hardware_.Get(MissRateWord)).value_or(profile_);
  hardware_.Set(ProfileStateWord, static_cast<uint32_t>(profile));

  if (slow_clock && profile != Profile::kLight) {
    SetProcessorActive(true);
    events_.override_low_power.Set();
  }
  return std::exchange(profile_, profile) != profile && !slow_clock;
}

void Profiler::StartCounters() const {
  hardware_.Set(Counter0Word, 0);
  hardware_.Set(Counter1Word, 0);
  RestartCounters();
}

void Profiler::RestartCounters() const {
  monitor_.Write(monitor::kEventSelect, monitor::kDataCacheMiss << 8 | monitor::kInstructionExecuted);
  monitor_.Write(monitor::kControl, monitor::kEnable | monitor::kResetEventCounters | monitor::kResetCycleCounter);
}

void Profiler::ReadCounters(uint32_t kilohertz) const {
  hardware_.Set(Counter0Word, monitor_.Read(monitor::kCounter0));
  hardware_.Set(Counter1Word, monitor_.Read(monitor::kCounter1));
  hardware_.Set(FrequencyWord, kilohertz * kFrequencyScale);
  if (kilohertz == 0) return;
  hardware_.Set(InstructionRateWord, hardware_.Get(Counter0Word) / kilohertz);
  hardware_.Set(MissRateWord, hardware_.Get(Counter1Word) / kilohertz);
}

uint32_t Profiler::Kilohertz(bool slow_clock) const {
  if (slow_clock) return slow_clock_kilohertz_;
  const Level level = steps_.level();
  return level == Level::kLow ? low_kilohertz_ : level == Level::kHigh ? high_kilohertz_ : middle_kilohertz_;
}

void Profiler::SetProcessorActive(bool active) const {
  hardware_.shared.Modify(os::Register32{ActivityFlagsWord}, kProcessorActive, active ? kProcessorActive : 0);
}

}  // namespace dvf
