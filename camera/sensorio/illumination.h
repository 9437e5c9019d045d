#pragma once

#include <atomic>

#include "camera/sensorio/hardware.h"

namespace camera {

// The LED beside the lens. It is lit while it is switched on and its level is above 0.
class Illumination {
 public:
  static constexpr int32_t kFullLevel = 100;

  explicit Illumination(const Hardware& hardware) : hardware_(hardware) { SetLevel(kFullLevel); }

  void SetLevel(int32_t percent);
  void Switch(bool on);

 private:
  void SetDuty() const;
  void Light() const;
  void Darken() const;

  const Hardware& hardware_;
  std::atomic<int32_t> level_ = 0;
  std::atomic<bool> on_ = false;
};

}  // namespace camera
