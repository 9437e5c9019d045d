/*
 * Turns tracked features into pairs of positions and finds the scale, rotation and translation
 * that most of them agree on. EstimateMotion draws samples of four pairs, drops those whose
 * triangles change their turn, fits a model to two pairs of each and scores it against all pairs.
 * The winner only sorts inliers from outliers; the result is a least-squares fit over the inliers.
 * The caller's generator moves on with every draw, so a result also depends on earlier calls.
 */
#include "enhance/lumastack/motion.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lumastack {
namespace {

constexpr size_t kMinPairs = 8;
constexpr int kMaxTrials = 500;
constexpr int kMaxStaleTrials = 50;
constexpr int kScorePerInlier = 2;
constexpr int kSureScorePercent = 190;  // of the number of pairs: over 95 % are inliers
constexpr int64_t kInlierDistance = 2 * kPairUnitsPerPixel;

using Sample = std::array<FeaturePair, 4>;

// Draws again on a repeated index, so with fewer than four pairs the loop would never end;
// kMinPairs rules that out. Only the indices drawn so far are compared, so the initial zeros do
// not count as index 0.
Sample DrawSample(std::span<const FeaturePair> pairs, SampleGenerator& generator) {
  Sample sample;
  std::array<size_t, sample.size()> indices{};
  for (size_t drawn = 0; drawn < sample.size();) {
    const size_t index = generator.Below(pairs.size());
    if (std::count(indices.begin(), indices.begin() + drawn, index) > 0) continue;
    indices[drawn] = index;
    sample[drawn++] = pairs[index];
  }
  return sample;
}

// 1 or -1 for the way that a path turns at `via`, 0 if it goes straight. Half the resolution keeps this in 32 bits.
int Turn(Point from, Point via, Point to) {
  // Between points inside a 640 x 480 picture the halved steps are at most 20480 by 15360, so each
  // product stays below 2^29. The size limit in EstimateMotion keeps it so.
  const Point in = (via >> 1) - (from >> 1);
  const Point out = (to >> 1) - (via >> 1);
  return std::clamp(in.x * out.y - in.y * out.x, -1, 1);
}

// No motion of the camera mirrors a triangle, so a sample in which one is mirrored holds a bad pair.
bool KeepsOrientation(const Sample& sample) {
  // The four starting points cover all four triangles of the sample. Three points in line give 0
  // and must still be in line after the motion.
  for (size_t i = 0; i < sample.size(); ++i) {
    const FeaturePair& from = sample[i];
    const FeaturePair& via = sample[(i + 1) % sample.size()];
    const FeaturePair& to = sample[(i + 2) % sample.size()];
    if (Turn(from.reference, via.reference, to.reference) != Turn(from.current, via.current, to.current)) return false;
  }
  return true;
}

// Holds pairs against a model, in fixed point.
class Judge {
 public:
  explicit Judge(const MotionModel& model)
      : a_(ToFixed(model.a)),
        b_(ToFixed(model.b)),
        tx_(ToFixed(model.tx) * MotionModel::kPixelsPerUnit),
        ty_(ToFixed(model.ty) * MotionModel::kPixelsPerUnit) {}

  // How far an inlier is off, in x and y together; nothing for an outlier.
  std::optional<int> Residual(const FeaturePair& pair) const {
    const Point from = pair.reference >> kPairFractionBits;
    // The products carry 22 fraction bits, and the shift by 16 leaves the 6 of a pair. With a = 1
    // and x = 10, 41943040 >> 16 is 640, or 10 pixels.
    const int64_t ex = pair.current.x - ((tx_ + a_ * from.x - b_ * from.y) >> (kFractionBits - kPairFractionBits));
    const int64_t ey = pair.current.y - ((ty_ + b_ * from.x + a_ * from.y) >> (kFractionBits - kPairFractionBits));
    if (ex * ex + ey * ey > kInlierDistance * kInlierDistance) return std::nullopt;
    return static_cast<int>(std::abs(ex) + std::abs(ey));
  }

 private:
  static constexpr int kFractionBits = 22;
  static int64_t ToFixed(float value) { return static_cast<int64_t>(value * (1 << kFractionBits)); }

  int64_t a_;
  int64_t b_;
  int64_t tx_;
  int64_t ty_;
};

struct Support {
  int score = 0;
  int residual = 0;
};

Support Score(const MotionModel& model, std::span<const FeaturePair> pairs) {
  const Judge judge(model);
  Support support;
  for (const FeaturePair& pair : pairs) {
    if (const std::optional residual = judge.Residual(pair)) {
      support.score += kScorePerInlier;
      support.residual += *residual;
    }
  }
  return support;
}

std::optional<MotionModel> FindConsensus(std::span<const FeaturePair> pairs, Size size, SampleGenerator& generator) {
  const int count = static_cast<int>(pairs.size());
  MotionModel best_model;
  Support best{.score = 0, .residual = 1 << 30};
  int stale_trials = 0;
  for (int trial = 0; trial < kMaxTrials; ++trial) {
    const Sample sample = DrawSample(pairs, generator);
    if (!KeepsOrientation(sample)) continue;
    const std::optional model = FitTwoPairs(sample[0], sample[1], size);
    if (!model) continue;

    const Support support = Score(*model, pairs);
    if (support.score > best.score) {
      // The residual to beat stays as it is: only a tie sets it.
      best.score = support.score;
      best_model = *model;
      stale_trials = 0;
      // With 40 pairs the bar is 76, so a score of 78, or 39 inliers, ends the search.
      if (best.score > kSureScorePercent * count / 100) return best_model;
      continue;
    }
    if (support.score == best.score && support.residual < best.residual) {
      best.residual = support.residual;
      best_model = *model;
    }
    // At two points an inlier, a score above the number of pairs means that over half are inliers.
    // Without that, the search goes on past the stale limit.
    const bool has_majority = best.score > count;
    if (++stale_trials >= kMaxStaleTrials && has_majority) return best_model;
  }
  return std::nullopt;
}

}  // namespace

std::vector<FeaturePair> PairFeatures(std::span<const FeatureRecord> features, std::span<const TrackResult> results,
                                      Size size) {
  const Point centre{size.width / 2, size.height / 2};
  std::vector<FeaturePair> pairs;
  for (size_t i = 0; i < features.size(); ++i) {
    if (results[i].status != TrackStatus::kTracked) continue;
    // Doubling the position gives pixels of the full picture: at 640 x 480, (100, 50) lies at
    // (-120, -140) from the centre and is stored as (-7680, -8960).
    const Point from = features[i].position * 2 - centre;
    const Point to = from * kSubpixels + results[i].displacement * 2;
    pairs.push_back({from * kPairUnitsPerPixel, to >> (kSubpixelBits - kPairFractionBits)});
  }
  return pairs;
}

std::optional<MotionModel> EstimateMotion(std::span<const FeaturePair> pairs, Size size, SampleGenerator& generator) {
  if (pairs.size() < kMinPairs || size.width > kVga.width || size.height > kVga.height) return std::nullopt;
  const std::optional consensus = FindConsensus(pairs, size, generator);
  if (!consensus) return std::nullopt;

  const Judge judge(*consensus);
  // The two pairs behind the consensus differ in reference position and lie on its model, so the
  // inliers meet what FitLeastSquares asks for.
  std::vector<FeaturePair> inliers(pairs.begin(), pairs.end());
  std::erase_if(inliers, [&judge](const FeaturePair& pair) { return !judge.Residual(pair); });
  return FitLeastSquares(inliers);
}

}  // namespace lumastack
