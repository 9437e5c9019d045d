/*
 * Tracks features from a first frame into later ones by plain loops that spell out each integer
 * step, as a reference for comparison. The constructor builds the first frame's pyramid and
 * gradients and picks up to 50 features on the half-size level. TrackFeatures then finds a coarse
 * shift for the whole picture, refines it one level up, and lets Follow settle each feature to a
 * 256th of a pixel. Shifts, truncations and the order of visits are part of the result, so a
 * rewrite that is equal only in exact arithmetic can change it.
 */
#include "enhance/lumastack/tests/tracking_by_rule.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace lumastack::test {
namespace {

constexpr Size kFrame = kQvga;
constexpr Size kLevel1 = kFrame / 2;

// For 320 x 240, with a filter border of 40 and a central square of 175 pixels: the grid step, the first threshold,
// the suppression radius in cells, and the usable region of level 1, which lies half the border and half the margin
// beside the square (32 at the sides, none above and below) in from each edge.
constexpr int kStep = 4;
constexpr int kFirstThreshold = 500;
constexpr int kRadius = 2;  // a minimum distance of 8
constexpr int kLeft = 20 + 32 / 2;
constexpr int kTop = 20;
// The window is 31 pixels square, 961 in all. The borders above are wider than 15, so a window
// around a candidate stays inside level 1.
constexpr int kReach = 15;

// Scales `v` by a power of four up to at least 2^24, takes two Newton steps from a linear guess
// and scales back. For 100, k is 9 and the scaled value 26214400; the guesses run 5016, 5121,
// 5120, and 5120 >> 9 is 10.
uint32_t SquareRoot(uint32_t v) {
  if (v == 0) return 0;
  int k = 0;
  for (uint32_t t = 1 << 24; v < t; t /= 4) ++k;
  v <<= 2 * k;
  const uint32_t g0 = 2816 + 11 * (v >> 17);
  const uint32_t g1 = (g0 + v / g0) >> 1;
  const uint32_t g2 = (g1 + v / g1) >> 1;
  return g2 >> k;
}

// Keeps 11 bits of the significand, so that the value is about mantissa * 2^exponent: 1.0 becomes
// 1024 and -10. Negative values round down in the shift. Zero has no special case and becomes 1024
// with an exponent of -137, which ShiftOf turns into the largest shift.
ShortFloat Short(float value) {
  const auto bits = std::bit_cast<uint32_t>(value);
  const auto significand = static_cast<int32_t>((1 << 23) + (bits & 0x7FFFFF));
  return {(bits >> 31 != 0 ? -significand : significand) >> 13, static_cast<int32_t>(bits >> 23 & 0xFF) - 137};
}

// The 19 makes up for the 11 bits dropped from the mismatch sums and the 8 fraction bits of a
// displacement, so an exponent of -40 gives a shift of 21. A negative count wraps to a large one
// in the mask and ends at 31 too.
int ShiftOf(const ShortFloat& value) { return std::min((-value.exponent - 19) & 0xFF, 31); }

// The cost of one displacement of the block, and the best displacement in rings about the centre.
Point SearchBlock(const ImagePlane& p, const ImagePlane& q, Point origin, Size block, int radius, Point centre) {
  // The block is moved in from the left and top edges but cut at the right and bottom ones, so
  // that each displacement in reach stays inside `q`. This is settled once, before the search, so
  // all costs cover the same pixels.
  Point at = origin;
  Size size = block;
  if (at.x + centre.x - radius < 0) at.x = radius - centre.x;
  if (at.y + centre.y - radius < 0) at.y = radius - centre.y;
  if (at.x + size.width + radius + centre.x > q.width() - 1) size.width = q.width() - at.x - radius - centre.x - 1;
  if (at.y + size.height + radius + centre.y > q.height() - 1) size.height = q.height() - at.y - radius - centre.y - 1;
  const auto cost = [&](Point d) {
    uint64_t total = 0;
    for (int y = 0; y < size.height; ++y) {
      int64_t row = 0;
      for (int x = 0; x < size.width; ++x) {
        const int difference = p.Row(at.y + y)[at.x + x] - q.Row(at.y + y + d.y)[at.x + x + d.x];
        row += difference * difference;
      }
      // The low bits are dropped row by row; shifting the total once at the end would give other
      // costs and could change the winner.
      total += row >> 9;
    }
    return total / 2;
  };
  Point best = centre;
  uint64_t least = cost(centre);
  const auto consider = [&](Point d) {
    // Only a strictly lower cost replaces the best, so among equals the first one visited wins and
    // the order of the rings matters.
    if (const uint64_t c = cost(d); c < least) least = c, best = d;
  };
  int ix = 0, iy = 0, wide = 0, tall = 0;
  for (;;) {
    // Columns and rows are added in turn, columns first. With a radius of 2 the order is columns
    // at 1, rows at 1, columns at 2, rows at 2, which visits each of the 25 displacements once.
    if (tall < wide) {
      if (++iy > radius) break;
      for (const int v : {centre.y - iy, centre.y + iy}) {
        for (int u = centre.x - ix; u <= centre.x + ix; ++u) consider({u, v});
      }
      tall += radius;
    } else {
      if (++ix > radius) break;
      for (const int u : {centre.x - ix, centre.x + ix}) {
        for (int v = centre.y - iy; v <= centre.y + iy; ++v) consider({u, v});
      }
      wide += radius;
    }
  }
  return best;
}

int SumOf(const ImagePlane& plane, Point origin, Size block) {
  int sum = 0;
  for (int y = 0; y < block.height; ++y) {
    for (int x = 0; x < block.width; ++x) sum += plane.Row(origin.y + y)[origin.x + x];
  }
  return sum;
}

}  // namespace

// PyramidOf reads `kernels_`, so that member must be declared ahead of `reference_` in the class.
// The gradients have to be ready before Select sums them.
TrackingByRule::TrackingByRule(std::span<const uint8_t> first_frame)
    : kernels_(BuildKernels(0.31F)), reference_(PyramidOf(first_frame)), gradients_(kFrame) {
  BuildGradients(reference_.level1, kernels_, gradients_);
  // An eighth of full scale, 512, maps to about half, 2048, so a given difference weighs more in
  // the dark than in the light.
  for (int i = 0; i < 4096; ++i) cube_root_.push_back(static_cast<int>(4096 * std::pow(i / 4096.0, 1.0 / 3)));
  Select();
}

Pyramid TrackingByRule::PyramidOf(std::span<const uint8_t> frame) const {
  ImagePlane luma(kFrame);
  // Luma is the second byte of each pixel. Times 16 it reaches 4080 at most, which stays within
  // the 4096 entries of the cube root table.
  for (size_t i = 0; i < kFrame.Pixels(); ++i) luma.samples()[i] = static_cast<int16_t>(16 * frame[2 * i + 1]);
  Pyramid pyramid(kFrame);
  BuildPyramid(luma, kernels_, pyramid);
  return pyramid;
}

void TrackingByRule::Select() {
  constexpr int kColumns = kLevel1.width / kStep;
  constexpr int kRows = kLevel1.height / kStep;
  struct Cell {
    // Cells outside the usable region are never filled in, and starting as taken keeps them from
    // being picked.
    bool taken = true;
    FeatureRecord record;
  };
  std::vector<Cell> cells(kColumns * kRows);
  int largest = INT32_MIN;
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      const Point at{kStep * i, kStep * j};
      if (at.x < kLeft || at.x >= kLevel1.width - kLeft || at.y < kTop || at.y >= kLevel1.height - kTop) continue;
      int32_t gxx = 0, gxy = 0, gyy = 0;
      for (int v = -kReach; v <= kReach; ++v) {
        for (int u = -kReach; u <= kReach; ++u) {
          const int gx = gradients_.x.Row(at.y + v)[at.x + u];
          const int gy = gradients_.y.Row(at.y + v)[at.x + u];
          gxx += gx * gx, gxy += gx * gy, gyy += gy * gy;
        }
      }
      int n = 18;
      // Finds the shift that brings the larger sum down to about 12 bits so that its square fits.
      // For 2^20, n ends at 9 and the sum becomes 2048.
      for (int32_t t = 1 << 29; std::max(gxx, gyy) < t && n > 0; t /= 2) --n;
      const int32_t a = gxx >> n, b = gxy >> n, c = gyy >> n;
      const auto square = [](int32_t x) { return static_cast<uint32_t>(x) * static_cast<uint32_t>(x); };
      const auto q = static_cast<int32_t>(square(a - c) + 4 * square(b));  // as 32 bits hold it
      const auto r = static_cast<int32_t>(SquareRoot(std::max(q, 0)) << n);
      // Half the trace, less and plus half the root, gives the two eigenvalues of the gradient
      // matrix. The smaller one ranks the feature, as it is large only where the picture changes
      // in both directions.
      const int32_t half = (gxx + gyy) / 2;
      cells[j * kColumns + i] = {false, {at, gxx, gxy, gyy, half - r / 2, half + r / 2}};
      largest = std::max(largest, half - r / 2);
    }
  }
  // Halved until eight times the threshold is no more than the best score: for 1000 it goes from
  // 500 to 250 to 125. It may reach 0, and even then only scores above 0 are picked.
  int threshold = kFirstThreshold;
  while (threshold > 0 && 8 * threshold > largest) threshold /= 2;

  // Picks the strongest free cells of a region one at a time; the first in row order wins a tie.
  // It stops early when nothing beats the threshold.
  const auto pick = [&](int first_column, int end_column, int first_row, int end_row, int count) {
    for (int picked = 0; picked < count; ++picked) {
      Cell* best = nullptr;
      for (int j = first_row; j < end_row; ++j) {
        for (int i = first_column; i < end_column; ++i) {
          Cell& cell = cells[j * kColumns + i];
          const int bar = best != nullptr ? best->record.lambda_min : threshold;
          if (!cell.taken && cell.record.lambda_min > bar) best = &cell;
        }
      }
      if (best == nullptr) return;
      features_.push_back(best->record);
      const Point centre = best->record.position;
      // Clears the neighbourhood over the whole grid, not just the region, so a pick near a border
      // also blocks cells of the next quarter. The order of the calls below therefore affects the
      // result.
      for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
          if (std::abs(kStep * i - centre.x) <= kRadius * kStep && std::abs(kStep * j - centre.y) <= kRadius * kStep) {
            cells[j * kColumns + i].taken = true;
          }
        }
      }
    }
  };
  pick(0, kColumns / 2, 0, kRows / 2, 10);
  pick(0, kColumns / 2, kRows / 2, kRows, 10);
  pick(kColumns / 2, kColumns, 0, kRows / 2, 10);
  pick(kColumns / 2, kColumns, kRows / 2, kRows, 10);
  // The quarters yield 40 at most. The rest, up to 50, may come from anywhere.
  pick(0, kColumns, 0, kRows, 50 - static_cast<int>(features_.size()));

  for (FeatureRecord& f : features_) {
    // The product of the eigenvalues is the determinant of the matrix. It cannot be zero here, as
    // a picked feature has a smaller eigenvalue above a threshold of at least 0.
    const float inverse = 1 / (static_cast<float>(f.lambda_max) * static_cast<float>(f.lambda_min));
    f.inverse_xx = Short(static_cast<float>(f.gyy) * inverse);
    f.inverse_xy = Short(-(static_cast<float>(f.gxy) * inverse));
    f.inverse_yy = Short(static_cast<float>(f.gxx) * inverse);
  }
}

std::optional<std::vector<TrackResult>> TrackingByRule::TrackFeatures(std::span<const uint8_t> frame,
                                                                      Point& coarse_shift) const {
  const Pyramid current = PyramidOf(frame);
  const Size coarse = reference_.coarse.size();
  const Size block = coarse / 2;
  const Point origin{(coarse.width - block.width) / 2, (coarse.height - block.height) / 2};
  const int radius = std::min(coarse.width / 8, coarse.height / 8);
  const Point found = SearchBlock(reference_.coarse, current.coarse, origin, block, radius, coarse_shift);
  // The shift must lie near zero and near the previous one. A refusal here leaves `coarse_shift`
  // as it was, so the next frame still starts from the last accepted value.
  if (!IsWithin(found, 5) || !IsWithin(found - coarse_shift, 3)) return std::nullopt;
  coarse_shift = found;

  const int reference_sum = SumOf(reference_.level3, origin, block);
  const int current_sum = SumOf(current.level3, origin + found, block);
  if (reference_sum == 0 || current_sum == 0) return std::nullopt;
  // The ratio is in 256ths: a current frame half as bright gives 128, and Follow then doubles its
  // levels before comparing.
  const Brightness brightness{current_sum * 256 / reference_sum,
                              (reference_sum - current_sum) / (block.width * block.height)};

  // Coordinates double with each finer level. A coarse shift of 3 starts the search here at 6, and
  // if that stands it becomes 12 on level 1, or 3072 in 256ths.
  const Point fine =
      SearchBlock(reference_.level2, current.level2, origin * 2, {block.width * 2, block.height * 2}, 1, found * 2);
  std::vector<TrackResult> results;
  results.reserve(features_.size());
  for (const FeatureRecord& feature : features_) {
    results.push_back(Follow(feature, current.level1, fine * 2 * 256, brightness));
  }
  return results;
}

TrackResult TrackingByRule::Follow(const FeatureRecord& feature, const ImagePlane& current, Point start,
                                   Brightness brightness) const {
  const ImagePlane& reference = reference_.level1;
  const Point at = feature.position;
  // The extra pixel on the right and below is the one that interpolation reads.
  const auto window_fits = [&](Point d) {
    const Point whole = at + (d >> 8);
    return whole.x - kReach >= 0 && whole.y - kReach >= 0 && whole.x + kReach + 1 < kLevel1.width &&
           whole.y + kReach + 1 < kLevel1.height;
  };
  // The current level between whole pixels.
  const auto level = [&](Point d, int u, int v) {
    // The shift rounds down and the mask takes the matching remainder, so negative displacements
    // work as well: -1 is one whole pixel back plus 255 of 256.
    const Point p = at + (d >> 8) + Point{u, v};
    const int fx = d.x & 255, fy = d.y & 255;
    const int below = current.Row(p.y + 1)[p.x] * (256 - fx) + current.Row(p.y + 1)[p.x + 1] * fx;
    const int here = current.Row(p.y)[p.x] * (256 - fx) + current.Row(p.y)[p.x + 1] * fx;
    return (below * fy + here * (256 - fy)) >> 16;
  };

  Point d = start;
  Point step;
  bool converged = false;
  for (int i = 0; i < 15; ++i) {
    if (!window_fits(d)) return {d, TrackStatus::kOutOfImage};
    int64_t ex = 0, ey = 0;
    for (int v = -kReach; v <= kReach; ++v) {
      for (int u = -kReach; u <= kReach; ++u) {
        const int error = reference.Row(at.y + v)[at.x + u] - level(d, u, v) * 256 / brightness.ratio;
        ex += gradients_.x.Row(at.y + v)[at.x + u] * error;
        ey += gradients_.y.Row(at.y + v)[at.x + u] * error;
      }
      // Checked after each row, so a sum that passes the limit midway ends the tracking even if
      // later rows would bring it back.
      if (std::abs(ex) > 1 << 30 || std::abs(ey) > 1 << 30) return {d, TrackStatus::kOverflow};
    }
    const int64_t sx = ex >> 11, sy = ey >> 11;
    const ShortFloat &a = feature.inverse_xx, &b = feature.inverse_xy, &c = feature.inverse_yy;
    step = {static_cast<int>(((a.mantissa * sx) >> ShiftOf(a)) + ((sy * b.mantissa) >> ShiftOf(b))),
            static_cast<int>(((sy * c.mantissa) >> ShiftOf(c)) + ((sx * b.mantissa) >> ShiftOf(b)))};
    // Full steps for five rounds, then halves, then quarters, which damps a feature that swings
    // about its goal. The convergence test below looks at the undamped step, after it has been
    // applied.
    d = d + (step >> (i < 5 ? 0 : i < 10 ? 1 : 2));
    if (IsWithin(step, 10)) {
      converged = true;
      break;
    }
  }

  // The last step moved `d` after the check inside the loop, so the window may have left the
  // picture since.
  if (!window_fits(d)) return {d, TrackStatus::kOutOfImage};
  int residual = 0;
  for (int v = -kReach; v <= kReach; ++v) {
    for (int u = -kReach; u <= kReach; ++u) {
      // The levels are not scaled by the brightness ratio here, which is why the bound below
      // allows for the mean difference.
      residual += std::abs(cube_root_.at(reference.Row(at.y + v)[at.x + u]) - cube_root_.at(level(d, u, v)));
    }
  }
  // The bound is per pixel, hence the 961. A feature that did not converge gets twice the base
  // allowance, but its last step must still be within 20; a large residual is reported ahead of
  // that.
  const int bound = std::abs(brightness.mean_difference) + (converged ? 160 : 320);
  if (residual > 961 * bound) return {d, TrackStatus::kLargeResidual};
  if (!converged && !IsWithin(step, 20)) return {d, TrackStatus::kNotConverged};
  return {d, TrackStatus::kTracked};
}

}  // namespace lumastack::test
