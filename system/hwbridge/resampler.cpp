#include "system/hwbridge/resampler.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace hwbridge {
namespace {

constexpr uint32_t kPositionBits = 8;
constexpr uint64_t kOneFrame = 1 << kPositionBits;
constexpr uint32_t kGainBits = 16;
constexpr uint64_t kLargestResult = 64 * 1024 * 1024;

using OutputFrame = std::array<int16_t, 2>;

}  // namespace

ResamplingStep ResamplingStep::Between(uint32_t input_rate, uint32_t output_rate) {
  const uint64_t distance = input_rate * kOneFrame;
  const auto remainder = static_cast<uint32_t>(distance % output_rate);
  if (remainder == 0) return {distance / output_rate, 0, 0};
  const uint32_t common = std::gcd(remainder, output_rate);
  return {distance / output_rate, remainder / common, output_rate / common};
}

// Calls `emit` with the input frame that each output frame lies after, and how far after it, until it returns false.
template <typename Emit>
void Resampler::Walk(Emit emit) const {
  const size_t frames = sound_.frames();
  uint64_t position = 0;
  uint64_t fraction = 0;
  while (position / kOneFrame + 1 < frames && emit(position / kOneFrame, static_cast<int32_t>(position % kOneFrame))) {
    position += step_.whole;
    fraction += step_.numerator;
    if (step_.denominator != 0 && fraction >= step_.denominator) {
      fraction -= step_.denominator;
      ++position;
    }
  }
}

std::optional<Resampler> Resampler::Create(PcmSound sound, uint32_t output_rate) {
  if (output_rate == 0) return std::nullopt;
  if (uint64_t{output_rate} * sound.frames() / sound.rate > kLargestResult / sizeof(OutputFrame)) return std::nullopt;
  const ResamplingStep step = ResamplingStep::Between(sound.rate, output_rate);
  return Resampler(std::move(sound), step);
}

Resampler::Resampler(PcmSound sound, ResamplingStep step) : sound_(std::move(sound)), step_(step) {
  Walk([&](size_t /*frame*/, int32_t /*offset*/) {
    converted_size_ += sizeof(OutputFrame);
    return true;
  });
}

void Resampler::Convert(uint32_t gain, os::MutableBytes output) const {
  Walk([&](size_t frame, int32_t offset) {
    if (output.size() < sizeof(OutputFrame)) return false;
    OutputFrame converted;
    for (uint32_t channel = 0; channel < converted.size(); ++channel) {
      const int32_t previous = Sample(frame, channel);
      const int64_t between = previous + ((offset * (Sample(frame + 1, channel) - previous)) >> kPositionBits);
      converted[channel] =
          static_cast<int16_t>(std::clamp<int64_t>((gain * between) >> kGainBits, INT16_MIN, INT16_MAX));
    }
    output = output.subspan(os::CopyBytes(output, os::BytesOf(converted)));
    return true;
  });
}

int32_t Resampler::Sample(size_t frame, uint32_t channel) const {
  constexpr int32_t kSilence8 = 128;
  const size_t index = frame * sound_.channels + channel % sound_.channels;
  if (sound_.bits == 8) return (sound_.samples[index] - kSilence8) << 8;
  return os::ByteReader(os::Bytes(sound_.samples).subspan(index * sizeof(int16_t))).Read<int16_t>();
}

}  // namespace hwbridge
