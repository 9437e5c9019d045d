/*
 * Sums the bytes of dark frames and turns the sums into deviations from the mean. One accumulator
 * keeps a sum for each byte of the frame; the other folds the rows into one and smooths the
 * result. Finish divides by the number of frames or rows, so at least one Add must come before it.
 */
#include "camera/flashcal/dark_frames.h"

#include <array>

#include "camera/common/allocation.h"

namespace flashcal {
namespace {

constexpr size_t kPairBytes = 4;
constexpr uint32_t kLineResolution = 16;
// A byte of the line profile is averaged with so many of its kind on either side.
constexpr int kNeighbours = 2;

bool IsLuma(size_t position) { return position % 2 == 1; }

// For each byte of a pixel pair, the mean of its kind, times `scale`. Each sum holds `samples` values.
std::array<uint32_t, kPairBytes> MeansByKind(const std::vector<uint32_t>& sums, uint64_t samples, uint64_t scale) {
  std::array<uint64_t, kPairBytes> totals{};
  for (size_t i = 0; i < sums.size(); ++i) totals[i % kPairBytes] += sums[i];
  const auto [u, y0, v, y1] = totals;
  const uint64_t pairs = samples * sums.size() / kPairBytes;
  // Both luminance bytes share one mean. Two frames of 8 bytes make 4 pairs, so a luminance total
  // of 621 gives 621 / 8 = 77.
  const auto luma = static_cast<uint32_t>(scale * (y0 + y1) / (2 * pairs));
  return {static_cast<uint32_t>(scale * u / pairs), luma, static_cast<uint32_t>(scale * v / pairs), luma};
}

os::Buffer Deviations(const std::vector<uint32_t>& sums, uint32_t samples, uint32_t scale) {
  const auto means = MeansByKind(sums, samples, scale);
  os::Buffer deviations(sums.size());
  for (size_t i = 0; i < sums.size(); ++i) {
    // The unsigned difference wraps, and its low byte is the signed deviation: 120 - 122 is stored
    // as 254.
    deviations[i] = static_cast<uint8_t>(scale * sums[i] / samples - means[i % kPairBytes]);
  }
  return deviations;
}

// The two pairs at either end lack neighbours, and stay as they are.
os::Buffer Smooth(const os::Buffer& profile) {
  constexpr size_t kMargin = kNeighbours * kPairBytes;
  os::Buffer smooth = profile;
  // The margin keeps the farthest chroma neighbour, 8 bytes away, inside the profile. It is added
  // on the left because a subtraction would wrap for a short profile.
  for (size_t i = kMargin; i + kMargin < profile.size(); ++i) {
    const size_t spacing = IsLuma(i) ? kPairBytes / 2 : kPairBytes;
    int sum = 0;
    for (size_t at = i - kNeighbours * spacing; at <= i + kNeighbours * spacing; at += spacing) {
      // Reads the unsmoothed profile: 76 between four neighbours of -4 becomes 60 / 5 = 12.
      sum += static_cast<int8_t>(profile[at]);
    }
    smooth[i] = static_cast<uint8_t>(sum / (2 * kNeighbours + 1));
  }
  return smooth;
}

}  // namespace

std::optional<BlackAccumulator> BlackAccumulator::Create(size_t frame_bytes) {
  auto sums = camera::TryAllocate<uint32_t>(frame_bytes);
  if (!sums) return std::nullopt;
  BlackAccumulator accumulator;
  accumulator.sums_ = *std::move(sums);
  return accumulator;
}

void BlackAccumulator::Add(os::Bytes frame) {
  for (size_t i = 0; i < sums_.size(); ++i) sums_[i] += frame[i];
  ++frames_;
}

BlackFrame BlackAccumulator::Finish() const {
  return {Deviations(sums_, frames_, 1), MeansByKind(sums_, frames_, 1)[1]};
}

std::optional<LineAccumulator> LineAccumulator::Create(size_t row_bytes) {
  auto sums = camera::TryAllocate<uint32_t>(row_bytes);
  if (!sums) return std::nullopt;
  LineAccumulator accumulator;
  accumulator.sums_ = *std::move(sums);
  return accumulator;
}

void LineAccumulator::Add(os::Bytes frame) {
  // Expects whole rows, as a remainder would be summed but not counted.
  for (size_t i = 0; i < frame.size(); ++i) sums_[i % sums_.size()] += frame[i];
  rows_ += static_cast<uint32_t>(frame.size() / sums_.size());
}

os::Buffer LineAccumulator::Finish() const { return Smooth(Deviations(sums_, rows_, kLineResolution)); }

}  // namespace flashcal
