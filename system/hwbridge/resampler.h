#pragma once

#include "system/hwbridge/wave_file.h"

namespace hwbridge {

// How far the input moves on for each output frame, in 1/256 of a frame: `whole` and a reduced fraction, whose
// denominator is 0 when there is none.
struct ResamplingStep {
  uint64_t whole;
  uint32_t numerator;
  uint32_t denominator;

  static ResamplingStep Between(uint32_t input_rate, uint32_t output_rate);
  bool operator==(const ResamplingStep&) const = default;
};

// Turns a sound into 16-bit stereo at another rate, by linear interpolation.
class Resampler {
 public:
  static constexpr uint32_t kUnityGain = 0x10000;

  // Nothing for an output rate of 0, or when the result would be too large for the terminal's memory.
  static std::optional<Resampler> Create(PcmSound sound, uint32_t output_rate);

  // In bytes.
  uint32_t converted_size() const { return converted_size_; }
  // Stops when the output is full.
  void Convert(uint32_t gain, os::MutableBytes output) const;

 private:
  Resampler(PcmSound sound, ResamplingStep step);

  template <typename Emit>
  void Walk(Emit emit) const;
  int32_t Sample(size_t frame, uint32_t channel) const;

  PcmSound sound_;
  ResamplingStep step_;
  uint32_t converted_size_ = 0;
};

}  // namespace hwbridge
