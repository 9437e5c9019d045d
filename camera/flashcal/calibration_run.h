// A calibration of both sizes, from the captures to the files. It knows no window but the preview's.
#pragma once

#include <functional>

#include "camera/common/calibration_files.h"
#include "platform/kernel/lock.h"

namespace flashcal {

// How the user steers a run from another thread. The run looks at it before each capture.
class RunControl {
 public:
  enum class Word : int32_t { kAsking = -1, kCancelled = 0, kRunning = 1 };

  void Set(Word word);
  // Waits while the user is being asked.
  bool MayGoOn();

 private:
  os::CriticalSection section_;
  os::Condition answered_{section_};
  Word word_ = Word::kRunning;
};

inline constexpr int kProgressSteps = 6;

struct RunOutcome {
  bool succeeded = false;
  std::u16string_view message;  // for the user; not every failure has one
};

bool IsCalibrated();

// Starts the preview, and fixes the sensor's exposure and gains at the digital flash's limits.
void PrepareSensor(uint32_t preview_window);

RunOutcome Calibrate(uint32_t preview_window, RunControl& control, const std::function<void()>& step_done);

}  // namespace flashcal
