// The arithmetic of a calibration: what frames taken in the dark say about the sensor.
//
// Frames are YUV 4:2:2. A result has their layout, and each of its bytes is a signed deviation from the mean of its
// kind: U, V or luminance.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace flashcal {

struct BlackFrame {
  os::Buffer deviations;
  uint32_t black_offset;  // the mean luminance
};

// The mean of every byte of the frame.
class BlackAccumulator {
 public:
  // Nothing for a lack of memory, here and below.
  static std::optional<BlackAccumulator> Create(size_t frame_bytes);

  void Add(os::Bytes frame);
  BlackFrame Finish() const;

 private:
  std::vector<uint32_t> sums_;
  uint32_t frames_ = 0;
};

// The mean of every byte column, in 1/16 level.
class LineAccumulator {
 public:
  static std::optional<LineAccumulator> Create(size_t row_bytes);

  void Add(os::Bytes frame);
  os::Buffer Finish() const;

 private:
  std::vector<uint32_t> sums_;
  uint32_t rows_ = 0;
};

}  // namespace flashcal
