#include "enhance/lumastack/warp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "enhance/lumastack/arithmetic.h"

namespace lumastack {
namespace {

// Positions in the frame are 16.16 fixed point.
constexpr int kFractionBits = 16;
constexpr int32_t kOne = 1 << kFractionBits;

// Where in the frame each pixel of the sum lies.
class SourceMap {
 public:
  SourceMap(const MotionModel& model, Size size)
      : right_{ToFixed(model.a), ToFixed(model.b)}, down_{-right_.y, right_.x} {
    const Point centre{size.width / 2, size.height / 2};
    const Point translation = Point{ToFixed(model.tx), ToFixed(model.ty)} * MotionModel::kPixelsPerUnit;
    origin_ = centre * kOne + translation - right_ * centre.x - down_ * centre.y;
  }

  Point At(int x, int y) const { return origin_ + right_ * x + down_ * y; }

  // How the fractions change from one pixel of a row to the next.
  Point Drift() const { return {right_.x - kOne, right_.y}; }

 private:
  static int32_t ToFixed(float value) { return static_cast<int32_t>(value * kOne); }

  Point right_;
  Point down_;
  Point origin_;
};

Point Fraction(Point position) { return {position.x & (kOne - 1), position.y & (kOne - 1)}; }

// Between two neighbours above and the two below them, in units of the sum. The cross term has only half the
// fractions' bits, so the result can lie a little outside the neighbours' range, even below 0.
[[gnu::always_inline]] inline int16_t Bilinear(int32_t a, int32_t b, int32_t c, int32_t d, int32_t fx, int32_t fy) {
  const int32_t cross = (fx >> kFractionBits / 2) * (fy >> kFractionBits / 2);
  const int32_t value = a * kOne - fx * (a - b) - fy * (a - c) + cross * (a - b - c + d);
  return static_cast<int16_t>(value / (kOne / kUnitsPerLevel));
}

// The two bytes of a pixel in one load, so that the pixels of a row fill a vector without shuffling.
class Pixel {
 public:
  Pixel(const uint8_t* row, int x) { std::memcpy(&bytes_, row + ptrdiff_t{kBytesPerPixel} * x, sizeof bytes_); }

  int32_t chroma() const { return bytes_ & 0xFF; }
  int32_t luma() const { return bytes_ >> 8; }

 private:
  static_assert(std::endian::native == std::endian::little);
  uint16_t bytes_;
};

// Pixels that follow each other in the frame as they do in the sum: only their fractions differ.
struct Run {
  const uint8_t* above;
  const uint8_t* below;
  int source_x;
  int x;
  Point fraction;
  Point drift;
};

// One row of a frame on the grid of the sum.
struct ResampledRow {
  std::vector<int16_t> chroma;
  std::vector<int16_t> luma;
};

// Chroma comes from the sample of the right kind in the source pixel's own pair. From the odd pixel of that pair it
// leans towards the next pair, by the one-pixel fraction although the pairs are two pixels apart.
void ResamplePixel(const Run& run, ResampledRow& out) {
  const auto [fx, fy] = run.fraction;
  const int x = run.source_x;
  out.luma[run.x] = Bilinear(Pixel(run.above, x).luma(), Pixel(run.above, x + 1).luma(), Pixel(run.below, x).luma(),
                             Pixel(run.below, x + 1).luma(), fx, fy);
  const int own = x - x % 2 + run.x % 2;
  const int next = own + 2 * (x % 2);
  out.chroma[run.x] = Bilinear(Pixel(run.above, own).chroma(), Pixel(run.above, next).chroma(),
                               Pixel(run.below, own).chroma(), Pixel(run.below, next).chroma(), fx, fy);
}

constexpr int kBlock = 16;

// ResamplePixel for whole blocks of a run. It reads from one pixel before the run to two past its last block.
LUMA_VECTORISED void ResampleBlocks(Run run, int length, ResampledRow& out) {
  // If the run swaps even and odd pixels, the chroma of the right kind lies beside the source pixel.
  const int beside = (run.source_x ^ run.x) & 1;
  for (int first = 0; first < length; first += kBlock) {
    std::array<int16_t, kBlock> chroma;
    std::array<int16_t, kBlock> luma;
    for (int i = 0; i < kBlock; ++i) {
      const int x = run.source_x + first + i;
      const auto [fx, fy] = Fraction(run.fraction + run.drift * (first + i));
      luma[i] = Bilinear(Pixel(run.above, x).luma(), Pixel(run.above, x + 1).luma(), Pixel(run.below, x).luma(),
                         Pixel(run.below, x + 1).luma(), fx, fy);

      // Masks in place of branches, which would keep the loop from being vectorised.
      const int32_t if_odd = -(x & 1);
      const auto own = [&](const uint8_t* row) {
        return (Pixel(row, x - beside).chroma() & if_odd) | (Pixel(row, x + beside).chroma() & ~if_odd);
      };
      const auto next = [&](const uint8_t* row) { return Pixel(row, x - beside + 2).chroma(); };
      chroma[i] = Bilinear(own(run.above), next(run.above), own(run.below), next(run.below), fx & if_odd, fy);
    }
    std::memcpy(&out.chroma[run.x + first], chroma.data(), sizeof chroma);
    std::memcpy(&out.luma[run.x + first], luma.data(), sizeof luma);
  }
}

// For how many pixels a drifting fraction stays a fraction.
int PixelsBeforeCarry(int32_t fraction, int32_t drift) {
  if (drift == 0) return std::numeric_limits<int>::max();
  return 1 + (drift > 0 ? (kOne - 1 - fraction) / drift : fraction / -drift);
}

// The pixels of a row from `first` up to, but without, `end`.
struct Columns {
  int first;
  int end;
};

class Resampler {
 public:
  Resampler(std::span<const uint8_t> frame, Size size, const MotionModel& model)
      : frame_(frame), size_(size), map_(model, size) {
    row_.chroma.resize(size.width + kBlock);
    row_.luma.resize(size.width + kBlock);
  }

  // The pixels that have all four neighbours in the frame. A straight line enters and leaves the frame only once.
  Columns Covered(int y) const {
    Columns covered{0, size_.width};
    while (covered.first < covered.end && !IsCovered(covered.first, y)) ++covered.first;
    while (covered.first < covered.end && !IsCovered(covered.end - 1, y)) --covered.end;
    return covered;
  }

  // 0 outside the covered columns. Valid until the next call.
  const ResampledRow& Resample(int y, Columns covered) {
    for (int x = covered.first; x < covered.end;) x += ResampleRun(x, y, covered.end - x);
    for (std::vector<int16_t>* samples : {&row_.chroma, &row_.luma}) {
      std::fill_n(samples->begin(), covered.first, 0);
      std::fill(samples->begin() + covered.end, samples->end(), 0);
    }
    return row_;
  }

 private:
  bool IsCovered(int x, int y) const {
    const Point source = map_.At(x, y) >> kFractionBits;
    return source.x >= 0 && source.y >= 0 && source.x < size_.width - 1 && source.y < size_.height - 1;
  }

  // Returns how many pixels it has done. Beyond those it may leave rubbish, which the next run overwrites.
  int ResampleRun(int x, int y, int limit) {
    const Point position = map_.At(x, y);
    const Point source = position >> kFractionBits;
    const size_t row_bytes = size_t{kBytesPerPixel} * size_.width;
    const uint8_t* above = &frame_[row_bytes * source.y];
    const Run run{above, above + row_bytes, source.x, x, Fraction(position), map_.Drift()};

    // Blocks read beyond the ends of their rows, which at the top and the bottom would be beyond the frame.
    if (source.y == 0 || source.y + 2 == size_.height) {
      ResamplePixel(run, row_);
      return 1;
    }
    const int length = std::min(
        {limit, PixelsBeforeCarry(run.fraction.x, run.drift.x), PixelsBeforeCarry(run.fraction.y, run.drift.y)});
    ResampleBlocks(run, length, row_);
    return length;
  }

  std::span<const uint8_t> frame_;
  Size size_;
  SourceMap map_;
  ResampledRow row_;
};

LUMA_VECTORISED void CopyFrame(const uint8_t* __restrict frame, std::span<PixelPair> pairs) {
  const auto units = [](uint8_t byte) { return static_cast<uint16_t>(kUnitsPerLevel * byte); };
  for (PixelPair& pair : pairs) {
    pair = {units(frame[0]), units(frame[1]), units(frame[2]), units(frame[3])};
    frame += kBytesPerPair;
  }
}

LUMA_VECTORISED void AddRow(const int16_t* __restrict chroma, const int16_t* __restrict luma, int count,
                            PixelPair* __restrict pairs) {
  // Sixteen frames stay well within 15 bits.
  const auto add = [](uint16_t entry, int16_t sample) {
    const auto total = static_cast<int16_t>(entry + sample);
    return static_cast<uint16_t>(total < 0 ? 0 : total);
  };
  for (ptrdiff_t i = 0; i < count; ++i) {
    pairs[i] = {add(pairs[i].u, chroma[2 * i]), add(pairs[i].y0, luma[2 * i]), add(pairs[i].v, chroma[2 * i + 1]),
                add(pairs[i].y1, luma[2 * i + 1])};
  }
}

void ScaleUp(PixelPair* row, Columns columns, int32_t factor) {
  const auto scale = [factor](uint16_t& entry) { entry = static_cast<uint16_t>(entry * factor / kOne); };
  for (int x = columns.first; x < columns.end; ++x) {
    PixelPair& pair = row[x / 2];
    scale(x % 2 == 0 ? pair.u : pair.v);
    scale(x % 2 == 0 ? pair.y0 : pair.y1);
  }
}

void AddWarped(Accumulator& sum, const MotionModel& model, std::span<const uint8_t> frame) {
  const Size size = sum.size();
  const int32_t one_frame_more = (sum.frames() + 1) * kOne / sum.frames();
  Resampler resampler(frame, size, model);
  for (int y = 0; y < size.height; ++y) {
    const Columns covered = resampler.Covered(y);
    const ResampledRow& row = resampler.Resample(y, covered);
    AddRow(row.chroma.data(), row.luma.data(), sum.pairs_per_row(), sum.Row(y));
    ScaleUp(sum.Row(y), {0, covered.first}, one_frame_more);
    ScaleUp(sum.Row(y), {covered.end, size.width}, one_frame_more);
  }
}

}  // namespace

void AccumulateFrame(Accumulator& sum, const MotionModel& model, std::span<const uint8_t> frame) {
  if (sum.frames() == 0) {
    CopyFrame(frame.data(), sum.pairs());
  } else {
    AddWarped(sum, model, frame);
  }
  sum.CountFrame();
}

}  // namespace lumastack
