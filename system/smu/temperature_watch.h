#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace smu {

// Judges the temperature readings since the last resume. The lower a reading, the hotter it is.
class TemperatureWatch {
 public:
  struct Thresholds {
    uint32_t warn;
    uint32_t off;
  };

  struct Verdict {
    bool warn = false;
    bool switch_off = false;
  };

  explicit TemperatureWatch(Thresholds thresholds) : thresholds_(thresholds) {}

  Verdict Add(uint32_t reading);
  bool has_warned() const { return warned_; }

 private:
  // The latest readings. It is always full, since it starts with made-up ones.
  template <size_t kSize>
  struct Ring {
    std::array<uint32_t, kSize> readings{};
    size_t oldest = 0;

    void Push(uint32_t reading) {
      readings[oldest] = reading;
      oldest = (oldest + 1) % kSize;
    }
  };

  void Seed(uint32_t first_reading);

  Thresholds thresholds_;
  Ring<6> recent_;
  Ring<50> history_;
  bool seeded_ = false;
  bool warned_ = false;
  uint32_t hot_rounds_ = 0;
};

}  // namespace smu
