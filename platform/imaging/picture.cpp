#include "platform/imaging/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/imaging/codecs.h"

namespace imaging {
namespace {

constexpr int64_t kMostPixels = 64'000'000;

// The share that one old row or column has in a new one.
struct Tap {
  int index;
  float weight;
};

std::vector<std::vector<Tap>> TapsFor(double start, double length, int old_count, int new_count) {
  const double step = length / new_count;
  std::vector<std::vector<Tap>> taps(new_count);
  for (int i = 0; i < new_count; ++i) {
    const double from = start + i * step;
    const double to = from + step;
    for (int old = static_cast<int>(std::floor(from)); old < to; ++old) {
      const double covered = std::min(to, old + 1.0) - std::max<double>(from, old);
      taps[i].push_back({std::clamp(old, 0, old_count - 1), static_cast<float>(covered / step)});
    }
  }
  return taps;
}

}  // namespace

std::optional<Facts> Inspect(os::Bytes file) {
  if (const auto size = MeasureBmp(file)) return Facts{FileType::kBmp, *size};
  if (const auto size = MeasureJpeg(file)) return Facts{FileType::kJpeg, *size};
  if (const auto size = MeasurePng(file)) return Facts{FileType::kPng, *size};
  return std::nullopt;
}

std::optional<Picture> Decode(os::Bytes file, std::optional<Size> enough) {
  const auto facts = Inspect(file);
  if (!facts || int64_t{facts->size.width} * facts->size.height > kMostPixels) return std::nullopt;
  switch (facts->type) {
    case FileType::kBmp: return DecodeBmp(file);
    case FileType::kJpeg: return DecodeJpeg(file, enough);
    case FileType::kPng: return DecodePng(file);
  }
  return std::nullopt;
}

Picture Resample(const Picture& picture, Window window, Size size) {
  constexpr int kChannels = Picture::kPixelBytes;
  const auto columns = TapsFor(window.left, window.width, picture.size.width, size.width);
  const auto rows = TapsFor(window.top, window.height, picture.size.height, size.height);

  Picture result(size);
  uint8_t* out = result.pixels.data();
  std::vector<float> blend(static_cast<size_t>(picture.size.width) * kChannels);
  for (const auto& row : rows) {
    std::ranges::fill(blend, 0.0F);
    for (const Tap tap : row) {
      const uint8_t* line = picture.At(0, tap.index);
      for (float& level : blend) level += tap.weight * static_cast<float>(*line++);
    }
    for (const auto& column : columns) {
      float sum[kChannels] = {};
      for (const Tap tap : column) {
        for (int channel = 0; channel < kChannels; ++channel) {
          sum[channel] += tap.weight * blend[tap.index * kChannels + channel];
        }
      }
      // The shares of a box filter are never negative, so adding a half rounds.
      for (const float level : sum)
        *out++ = static_cast<uint8_t>(level + 0.5F);  // NOLINT(bugprone-incorrect-roundings)
    }
  }
  return result;
}

Picture Resample(const Picture& picture, Size size) {
  return Resample(picture, {0, 0, static_cast<double>(picture.size.width), static_cast<double>(picture.size.height)},
                  size);
}

}  // namespace imaging
