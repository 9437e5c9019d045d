#pragma once

#include <array>
#include <cstdint>

#include "enhance/lumastack/image.h"

namespace lumastack {

// The first `width` taps are the kernel, centred on entry width / 2.
struct ConvKernel {
  static constexpr int kMaxWidth = 71;
  static constexpr int kFractionBits = 12;

  int width = 0;
  std::array<int16_t, kMaxWidth> taps{};
};

struct KernelPair {
  ConvKernel gauss;       // sums to 1
  ConvKernel derivative;  // gives 1 on a ramp that rises by 1 per sample
};

// Samples a Gaussian and its derivative, with the tails cut at 1 % of their peaks. Raises
// LUMA_ERR_SHORT_OF_ARRAYSIZE if that leaves no tail to cut.
KernelPair ComputeKernelPair(float sigma);

// Filters `source` along its rows and then its columns, keeping every `step`-th sample from step / 2 on, into a
// `destination` of the source's size / step. The step is 1 or 2. Tap 0 meets the leftmost or topmost sample, and a
// sample whose kernel would reach over the edge is 0.
void ConvolveSeparable(const ImagePlane& source, const ConvKernel& horizontal, const ConvKernel& vertical,
                       ImagePlane& destination, int step);

}  // namespace lumastack
