/*
 * Builds a Gaussian and its derivative as fixed-point kernels, and convolves an image with one
 * kernel along the rows and another along the columns, at full or half size. Both passes hand the
 * same inner loop one pointer per tap, arranged so that consecutive outputs read consecutive
 * samples. Only outputs whose kernel fits inside the source are computed; the border stays 0.
 */
#include "enhance/lumastack/convolution.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>
#include <vector>

#include "enhance/lumastack/arithmetic.h"
#include "enhance/lumastack/error.h"

namespace lumastack {
namespace {

constexpr std::string_view kModule = "kltfilter";
constexpr int kCentre = ConvKernel::kMaxWidth / 2;
constexpr float kTailShare = 0.01F;

using SampledCurve = std::array<float, ConvKernel::kMaxWidth>;

// Counts from the left only and cuts as much on the right, since both curves have equal magnitudes
// on either side of the centre. With sigma 1 the Gaussian is 0.011 at distance 3 and 0.0003 at 4,
// which leaves 7 taps. The span points into `curve`, which must outlive it.
std::span<const float> CutTails(const SampledCurve& curve, float peak) {
  size_t cut = 0;
  while (cut < kCentre && std::abs(curve[cut] / peak) < kTailShare) ++cut;
  // If even the outermost tap is not negligible, the curve is too wide for the array.
  if (cut == 0) Raise(kShortOfArraySize, kModule);
  return std::span(curve).subspan(cut, curve.size() - 2 * cut);
}

ConvKernel ToFixedPoint(std::span<const float> taps, float divisor) {
  ConvKernel kernel{.width = static_cast<int>(taps.size())};
  std::ranges::transform(taps, kernel.taps.begin(), [divisor](float tap) {
    return static_cast<int16_t>(tap / divisor * (1 << ConvKernel::kFractionBits));
  });
  return kernel;
}

// For each tap, the samples that it meets for output 0, 1, 2 and so on. Put this way, both passes are one loop over
// consecutive samples.
using TapInputs = std::array<const int16_t*, ConvKernel::kMaxWidth>;

// `width` repeats kernel.width so that a caller can pass it as a constant. `out` must not overlap
// the inputs.
[[gnu::always_inline]] inline void WeighTaps(const ConvKernel& kernel, int width, const TapInputs& inputs, int count,
                                             int16_t* __restrict out) {
  for (int i = 0; i < count; ++i) {
    int32_t sum = 0;
    for (int tap = 0; tap < width; ++tap) sum += kernel.taps[tap] * inputs[tap][i];
    out[i] = static_cast<int16_t>(sum >> ConvKernel::kFractionBits);
  }
}

// The loop vectorises only where the width is a constant, so those of the pyramid and the gradients are spelt out.
LUMA_VECTORISED void Weigh(const ConvKernel& kernel, const TapInputs& inputs, int count, int16_t* __restrict out) {
  switch (kernel.width) {
    case 9: return WeighTaps(kernel, 9, inputs, count, out);
    case 13: return WeighTaps(kernel, 13, inputs, count, out);
    case 15: return WeighTaps(kernel, 15, inputs, count, out);
    default: return WeighTaps(kernel, kernel.width, inputs, count, out);
  }
}

// Puts the even samples of a row into the first half of `phases` and the odd ones into the second.
LUMA_VECTORISED void SplitPhases(const int16_t* __restrict row, int width, int16_t* __restrict phases) {
  const int half = width / 2;
  for (int i = 0; i < half; ++i) {
    phases[i] = row[2 * i];
    phases[half + i] = row[2 * i + 1];
  }
}

// The outputs along one direction whose kernel lies wholly inside the source.
struct InnerOutputs {
  InnerOutputs(int length, const ConvKernel& kernel, int step) {
    const int reach = kernel.width / 2;
    // Output i is centred on source position i * step + step / 2, and this counts the outputs
    // centred before `position`. For length 20, width 9 and step 2, the first is 4 / 2 = 2,
    // centred on 5; the count is 16 / 2 - 2 = 6, and tap 0 starts at 1.
    const auto outputs_before = [step](int position) { return (position - step / 2 + step - 1) / step; };
    first = outputs_before(reach);
    // A source shorter than the kernel has no inner outputs.
    count = std::max(outputs_before(length - reach) - first, 0);
    first_input = first * step + step / 2 - reach;
  }

  int first;
  int count;
  int first_input;  // what tap 0 meets for the first of them
};

void ConvolveRows(const ImagePlane& source, const ConvKernel& kernel, int step, ImagePlane& zeroed) {
  const InnerOutputs inner(source.width(), kernel, step);
  std::vector<int16_t> phases(source.width());
  TapInputs inputs{};
  for (int tap = 0; tap < kernel.width; ++tap) {
    const int x = inner.first_input + tap;
    // The remainder picks the half of `phases` and the quotient the place in it. At source width
    // 20 and step 2, x = 1 is at index 10 and x = 2 at index 1. The pointers serve all rows,
    // because `phases` is refilled and never resized.
    inputs[tap] = &phases[x % step * zeroed.width() + x / step];
  }
  for (int y = 0; y < source.height(); ++y) {
    if (step == 1) {
      std::copy_n(source.Row(y), source.width(), phases.begin());
    } else {
      SplitPhases(source.Row(y), source.width(), phases.data());
    }
    Weigh(kernel, inputs, inner.count, zeroed.Row(y) + inner.first);
  }
}

void ConvolveColumns(const ImagePlane& source, const ConvKernel& kernel, int step, ImagePlane& zeroed) {
  const InnerOutputs inner(source.height(), kernel, step);
  TapInputs inputs{};
  for (int i = 0; i < inner.count; ++i) {
    // Here a tap's inputs are simply a row of the source, so one call computes a whole output row.
    for (int tap = 0; tap < kernel.width; ++tap) inputs[tap] = source.Row(inner.first_input + i * step + tap);
    Weigh(kernel, inputs, source.width(), zeroed.Row(inner.first + i));
  }
}

}  // namespace

KernelPair ComputeKernelPair(float sigma) {
  SampledCurve gauss{};
  SampledCurve derivative{};
  for (int i = -kCentre; i <= kCentre; ++i) {
    const float exponent = static_cast<float>(-i * i) / (2 * sigma * sigma);
    gauss[kCentre + i] = static_cast<float>(std::exp(double{exponent}));
    derivative[kCentre + i] = static_cast<float>(-i) * gauss[kCentre + i];
  }
  const std::span gauss_taps = CutTails(gauss, 1);
  // The derivative curve peaks at a distance of sigma from the centre, with this value.
  const std::span derivative_taps = CutTails(derivative, static_cast<float>(sigma * std::exp(-0.5)));

  float sum = 0;
  for (const float tap : gauss_taps) sum += tap;
  float ramp_response = 0;
  // The response to a ramp that rises by 1 per sample. Dividing by it makes the kernel give the
  // slope, and as it is negative, about -2.5 for sigma 1, it also turns the signs so that a rising
  // ramp gives a positive result.
  for (size_t k = 0; k < derivative_taps.size(); ++k) ramp_response += static_cast<float>(k) * derivative_taps[k];
  return {ToFixedPoint(gauss_taps, sum), ToFixedPoint(derivative_taps, ramp_response)};
}

void ConvolveSeparable(const ImagePlane& source, const ConvKernel& horizontal, const ConvKernel& vertical,
                       ImagePlane& destination, int step) {
  assert((step == 1 || step == 2) && source.width() % step == 0 && destination.size() == source.size() / step);
  // As wide as the result but as high as the source, since the first pass reduces only the width.
  ImagePlane work({destination.width(), source.height()});
  ConvolveRows(source, horizontal, step, work);
  // Needed because the column pass skips the border rows. The source has been read by now, so at
  // step 1 the destination may be the source itself.
  std::ranges::fill(destination.samples(), 0);
  ConvolveColumns(work, vertical, step, destination);
}

}  // namespace lumastack
