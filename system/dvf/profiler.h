#pragma once

#include "system/dvf/events.h"
#include "system/dvf/speed_steps.h"

namespace dvf {

// Samples the processor's load and, when that is high, the kind of its work. It decides nothing: it writes the shared
// region and tells the governor when something has changed.
class Profiler {
 public:
  Profiler(const Hardware& hardware, const Events& events, const SpeedSteps& steps, const Thresholds& thresholds);

  // The body of a thread.
  void Serve();

 private:
  // Each of these tells whether the governor should look.
  bool EvaluateSample();
  bool NoteBand(uint32_t load);
  bool NoteActivity(uint32_t load) const;
  bool NoteProfile(bool slow_clock);

  void StartCounters() const;
  void RestartCounters() const;
  void ReadCounters(uint32_t kilohertz) const;
  uint32_t Kilohertz(bool slow_clock) const;
  void SetProcessorActive(bool active) const;

  const Hardware& hardware_;
  const Events& events_;
  const SpeedSteps& steps_;
  const Thresholds thresholds_;
  const uint32_t low_kilohertz_ = Setting(u"FreqLow", 104000);
  const uint32_t middle_kilohertz_ = Setting(u"FreqMid", 208000);
  const uint32_t high_kilohertz_ = Setting(u"FreqHig", 520000);
  const uint32_t slow_clock_kilohertz_ = Setting(u"Freq13M", 13000);
  os::Region monitor_;
  uint32_t band_ = thresholds_.back();
  Profile profile_ = Profile::kLight;
};

}  // namespace dvf
