/*
 * Checks the path from a frame to its place in the sum: convolution, pyramid, choice of features,
 * block search, tracking, the motion fitted to the tracks, and the warp. Tests of accuracy shoot a
 * scene with a known Pose, turn the pose into a MotionModel with ModelOf and bound the error with
 * Disagreement. Tests of exactness work the rule out plainly, here or in TrackingByRule, and
 * demand equal integers. Where frames are tracked in turn, coarse_shift carries state from one
 * call to the next, so the order of poses matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "enhance/lumastack/block_search.h"
#include "enhance/lumastack/error.h"
#include "enhance/lumastack/motion.h"
#include "enhance/lumastack/tests/burst.h"
#include "enhance/lumastack/tests/tracking_by_rule.h"
#include "enhance/lumastack/tracker.h"
#include "enhance/lumastack/warp.h"

namespace lumastack::test {
namespace {

template <typename Value>
ImagePlane MakePlane(Size size, Value value) {
  ImagePlane plane(size);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) plane.Row(y)[x] = static_cast<int16_t>(value(x, y));
  }
  return plane;
}

ImagePlane RandomPlane(Size size) {
  const Bytes bytes = RandomBytes(size.Pixels(), 1);
  return MakePlane(size, [&](int x, int y) { return 16 * bytes[y * size.width + x]; });
}

Bytes ShootOne(Size size, Scene scene, Pose pose = {}) { return Shoot(size, scene, {&pose, 1}); }

MotionModel ModelOf(Pose pose, double scale = 1) {
  // The model holds its shift in units of 16 pixels: a pose of x = 8 becomes tx = 0.5.
  const double angle = pose.degrees * std::numbers::pi / 180;
  return {static_cast<float>(scale * std::cos(angle)), static_cast<float>(scale * std::sin(angle)),
          static_cast<float>(pose.x / 16), static_cast<float>(pose.y / 16)};
}

// A bound on how far apart the two models put any pixel of the picture.
double Disagreement(const MotionModel& m, const MotionModel& n, Size size) {
  // Shifts are scaled back to pixels. A difference in a and b moves a point in proportion to its
  // distance from the centre, at most half the diagonal: 0.001 over 320 by 240 is 0.2 of a pixel.
  return 16 * std::hypot(m.tx - n.tx, m.ty - n.ty) +
         std::hypot(m.a - n.a, m.b - n.b) * std::hypot(size.width, size.height) / 2;
}

TEST(Kernels, AreCutAtOnePercentOfTheirPeak) {
  // At 0.31 a Gaussian has fallen to about 0.0055 of its peak one sample from the centre, so the
  // centre stands alone. Its derivative is still about 3 percent of its own peak there, which
  // makes three taps.
  const Kernels kernels = BuildKernels(0.31F);
  EXPECT_EQ(kernels.level1.width, 9);
  EXPECT_EQ(kernels.pyramid.width, 9);
  EXPECT_EQ(kernels.gradient.gauss.width, 13);
  EXPECT_EQ(kernels.gradient.derivative.width, 15);
  EXPECT_EQ(kernels.Border(), 20);
  EXPECT_EQ(ComputeKernelPair(0.31F).gauss.width, 1);
  EXPECT_EQ(ComputeKernelPair(0.31F).derivative.width, 3);
  EXPECT_THROW(ComputeKernelPair(12), ErrorException);
}

TEST(Convolution, MatchesItsDefinitionUpToTheZeroBorder) {
  // Taps are fixed point with 4096 for one. Each pass shifts its own sum down, so the result
  // depends on filtering along the rows first and down the columns second.
  const auto define = [](const ConvKernel& kernel, int at, int length, auto sample) {
    const int reach = kernel.width / 2;
    if (at < reach || at >= length - reach) return 0;
    int sum = 0;
    for (int tap = 0; tap < kernel.width; ++tap) sum += kernel.taps[tap] * sample(at - reach + tap);
    return sum >> 12;
  };
  for (const auto& c : {std::pair{Size{150, 30}, ComputeKernelPair(2)}, {Size{40, 21}, ComputeKernelPair(1.4F)}}) {
    const Size size = c.first;
    const KernelPair& pair = c.second;
    for (const int step : {1, 2}) {
      const ImagePlane source = RandomPlane(size);
      // With a step of 2 the output takes the odd source samples: output 5 is centred on source
      // 11.
      const ImagePlane expected = MakePlane(size / step, [&](int x, int y) {
        return define(pair.gauss, y * step + step / 2, size.height, [&](int row) {
          return define(pair.derivative, x * step + step / 2, size.width, [&](int i) { return source.Row(row)[i]; });
        });
      });
      // Starting from noise shows that the zero border is written, and not merely left as it was.
      ImagePlane filtered = RandomPlane(size / step);
      ConvolveSeparable(source, pair.derivative, pair.gauss, filtered, step);
      EXPECT_TRUE(std::ranges::equal(filtered.samples(), expected.samples())) << size.width << " by " << step;
    }
  }
}

TEST(Pyramid, KeepsBrightnessAndMeasuresSlopes) {
  const Kernels kernels = BuildKernels(0.31F);
  Pyramid pyramid(kQvga);
  // A flat plane keeps its level, and `coarse` holds a quarter of it. One percent leaves room for
  // what the fixed-point passes cut off.
  BuildPyramid(MakePlane(kQvga, [](int, int) { return 1600; }), kernels, pyramid);
  EXPECT_NEAR(pyramid.level3.Row(15)[20], 1600, 16);
  EXPECT_NEAR(pyramid.coarse.Row(15)[20], 400, 4);

  Gradients gradients(kQvga);
  BuildGradients(MakePlane(kQvga / 2, [](int x, int y) { return 1000 + 16 * x - 5 * y; }), kernels, gradients);
  EXPECT_NEAR(gradients.x.Row(60)[80], 16, 2);
  EXPECT_NEAR(gradients.y.Row(60)[80], -5, 1);
}

TEST(Features, AreSpreadOverTheCentralSquare) {
  struct Case {
    Size size;
    Point margin;
    int spacing;
  };
  // Margins, spacing and positions count pixels of the half-size plane. At kQvga that is 160 by
  // 120, and the margins leave 88 by 80 of it.
  for (const Case& c : {Case{kQvga, {36, 20}, 12}, Case{kVga, {72, 32}, 16}}) {
    const Tracker tracker(c.size, ShootOne(c.size, {}));
    const std::span features = tracker.features();
    EXPECT_GE(features.size(), 30U);
    EXPECT_LE(features.size(), 50U);
    int in_quarter[2][2] = {};
    for (size_t i = 0; i < features.size(); ++i) {
      const Point at = features[i].position;
      EXPECT_TRUE(at.x >= c.margin.x && at.x < c.size.width / 2 - c.margin.x) << at.x;
      EXPECT_TRUE(at.y >= c.margin.y && at.y < c.size.height / 2 - c.margin.y) << at.y;
      for (size_t j = 0; j < i; ++j) EXPECT_FALSE(IsWithin(at - features[j].position, c.spacing - 1));
      ++in_quarter[at.x >= c.size.width / 4][at.y >= c.size.height / 4];
    }
    EXPECT_GE(std::min({in_quarter[0][0], in_quarter[0][1], in_quarter[1][0], in_quarter[1][1]}), 5);
  }
}

TEST(Features, NeedSlopesInTwoDirections) {
  const SelectionRules rules = DeriveSelectionRules(kQvga, 20, 50, 350);
  Gradients gradients(kQvga);
  EXPECT_TRUE(SelectFeatures(gradients, rules).empty());

  // One direction only; for some of these the rounding makes every smaller eigenvalue negative.
  for (int slope = 1; slope < 8; ++slope) {
    gradients.x = MakePlane(kQvga / 2, [=](int, int) { return 100 * slope; });
    gradients.y = MakePlane(kQvga / 2, [=](int, int) { return -100 * slope; });
    for (const FeatureRecord& f : SelectFeatures(gradients, rules)) EXPECT_LT(f.lambda_min, f.lambda_max / 1000);
  }

  // Every cell alike: the first in row order wins, and keeps the next two from being chosen.
  gradients.x = MakePlane(kQvga / 2, [](int x, int) { return x % 2 * 20 - 10; });
  gradients.y = MakePlane(kQvga / 2, [](int, int y) { return y % 2 * 20 - 10; });
  const std::vector features = SelectFeatures(gradients, rules);
  ASSERT_EQ(features.size(), 50U);
  EXPECT_EQ(features[0].position, (Point{36, 20}));
  EXPECT_EQ(features[1].position, (Point{48, 20}));
  EXPECT_EQ(features[10].position, (Point{36, 60}));  // the bottom left quarter comes second
}

TEST(BlockSearch, FindsTheShiftAndPrefersTheCentre) {
  const Size size{40, 30};
  const Block block{{10, 7}, {20, 15}};
  // Contrast as high as the coarse plane's can be, at which a row's cost passes 32 bits.
  const Bytes bytes = RandomBytes(4096, 2);
  // The two levels lie 24000 apart, which squared is 576 million, so eight unlike samples pass
  // 2^32. Adding 10 keeps the index in bounds for shifts up to 8: x then runs from -8 to 47, or 2
  // to 57 in a row of 64.
  const auto texture = [&](int x, int y) { return bytes[(y + 10) * 64 + x + 10] % 2 * 24000 - 12000; };
  const ImagePlane reference = MakePlane(size, texture);
  for (const Point centre : {Point{0, 0}, Point{5, 5}, Point{-5, -5}}) {
    for (const Point offset : {Point{0, 0}, Point{3, -3}, Point{-3, 3}, Point{-2, 1}, Point{0, 3}}) {
      const Point shift = centre + offset;
      // Subtracting the shift here moves the picture by plus the shift, the sign that SearchBlock
      // must return.
      const ImagePlane current = MakePlane(size, [&](int x, int y) { return texture(x - shift.x, y - shift.y); });
      EXPECT_EQ(SearchBlock(reference, current, block, centre, 3), shift);
    }
  }
  // On two equal planes without texture each candidate costs the same, so the tie has to go to the
  // centre of the search.
  EXPECT_EQ(SearchBlock(ImagePlane(size), ImagePlane(size), block, {1, -2}, 3), (Point{1, -2}));
}

TEST(Tracking, FindsAShakenFrameToAFractionOfAPixel) {
  for (const Size size : {kQvga, kVga}) {
    Tracker tracker(size, ShootOne(size, {.noise = 2}));
    // Both live across the frames: the coarse shift found for one frame is handed to the next, and
    // the generator goes on drawing.
    Point coarse_shift;
    SampleGenerator generator;
    double light = 0.85;  // a lamp that flickers
    for (const Pose& pose : kShakyHand) {
      light += 0.04;
      const std::optional tracks =
          tracker.TrackFeatures(ShootOne(size, {.light = light, .noise = 2}, pose), coarse_shift);
      ASSERT_TRUE(tracks);
      const std::optional model = EstimateMotion(PairFeatures(tracker.features(), *tracks, size), size, generator);
      ASSERT_TRUE(model);
      EXPECT_LT(Disagreement(*model, ModelOf(pose), size), 0.5) << size.width << ", shifted by " << pose.x;
    }
  }
}

// Frames hard enough to need the damping and to lose features, against the rules worked out one by one.
TEST(Tracking, SelectsAndFollowsBitForBit) {
  const Bytes first = ShootOne(kQvga, {.noise = 6});
  Tracker tracker(kQvga, first);
  const TrackingByRule by_rule(first);
  const auto same_feature = [](const FeatureRecord& f, const FeatureRecord& g) {
    const auto same = [](ShortFloat a, ShortFloat b) { return a.mantissa == b.mantissa && a.exponent == b.exponent; };
    return f.position == g.position && f.gxx == g.gxx && f.gxy == g.gxy && f.gyy == g.gyy &&
           f.lambda_min == g.lambda_min && f.lambda_max == g.lambda_max && same(f.inverse_xx, g.inverse_xx) &&
           same(f.inverse_xy, g.inverse_xy) && same(f.inverse_yy, g.inverse_yy);
  };
  ASSERT_TRUE(std::ranges::equal(tracker.features(), by_rule.features(), same_feature));

  Point coarse_shift;
  // Each side keeps its own coarse shift, so that a slip by one is not passed on to the other.
  Point coarse_shift_by_rule;
  std::map<TrackStatus, int> statuses;
  for (const auto& [light, pose] : {std::pair{0.6, Pose{11.4, -14.2, 14}}, {2.5, Pose{20.3, -23, 1}}}) {
    const Bytes frame = ShootOne(kQvga, {.light = light, .noise = 6}, pose);
    const std::optional tracks = tracker.TrackFeatures(frame, coarse_shift);
    const std::optional expected = by_rule.TrackFeatures(frame, coarse_shift_by_rule);
    ASSERT_TRUE(tracks && expected);
    ASSERT_EQ(tracks->size(), expected->size());
    EXPECT_EQ(coarse_shift, coarse_shift_by_rule);
    for (size_t i = 0; i < expected->size(); ++i) {
      EXPECT_EQ((*tracks)[i].displacement, (*expected)[i].displacement) << "feature " << i << " of " << pose.x;
      EXPECT_EQ((*tracks)[i].status, (*expected)[i].status) << "feature " << i << " of " << pose.x;
      ++statuses[(*expected)[i].status];
    }
  }
  // Agreement would prove little if the frames were easy, so each of these outcomes has to occur
  // at least once.
  EXPECT_GT(statuses[TrackStatus::kTracked], 0);
  EXPECT_GT(statuses[TrackStatus::kNotConverged], 0);
  EXPECT_GT(statuses[TrackStatus::kOutOfImage], 0);
}

TEST(Tracking, FollowsADriftButNotAJump) {
  struct Step {
    double x;
    bool tracked;
    int coarse_shift;
  };
  Tracker tracker(kVga, ShootOne(kVga, {}));
  Point coarse_shift;
  // A coarse step is 8 pixels: 24 gives 3 and 40 gives 5. The first pose, 4 steps from the
  // starting shift, is lost. The fourth is just 1 step from the last shift yet is refused too, so
  // being near it is not enough. A refusal leaves coarse_shift as it was.
  for (const Step& step :
       {Step{32, false, 0}, Step{24, true, 3}, Step{40, true, 5}, Step{48, false, 5}, Step{16, true, 2}}) {
    const Bytes frame = ShootOne(kVga, {}, {.x = step.x});
    EXPECT_EQ(tracker.TrackFeatures(frame, coarse_shift).has_value(), step.tracked) << step.x;
    EXPECT_EQ(coarse_shift, (Point{step.coarse_shift, 0})) << step.x;
  }
}

TEST(Tracking, RejectsAFrameWhenEitherIsBlack) {
  const Bytes lit = ShootOne(kQvga, {});
  const Bytes black(lit.size());
  Point coarse_shift;
  EXPECT_FALSE(Tracker(kQvga, lit).TrackFeatures(black, coarse_shift));
  EXPECT_FALSE(Tracker(kQvga, black).TrackFeatures(lit, coarse_shift));
}

TEST(Tracking, SaysWhyAFeatureWasLost) {
  const Size frame{200, 200};
  const auto waves = [](int x, int y) { return 2000 + 400 * (std::sin(x / 4.0) + std::sin(y / 5.0)); };
  const ImagePlane reference = MakePlane(frame / 2, waves);
  Gradients gradients(frame);
  BuildGradients(reference, BuildKernels(0.31F), gradients);
  std::vector features = SelectFeatures(gradients, {.grid_step = 10, .margin = {45, 45}, .max_features = 1});
  ASSERT_EQ(features.size(), 1U);
  PrepareFeatures(features);

  FeatureFollower follower(reference, gradients);
  const auto follow = [&](const ImagePlane& current, Point start = {}, Brightness brightness = {}) {
    // The follower keeps its brightness between calls, so it is set anew each time, back to the
    // default if none is given.
    follower.SetBrightness(brightness);
    return follower.Follow(features[0], current, start);
  };
  EXPECT_EQ(follow(reference).status, TrackStatus::kTracked);
  EXPECT_EQ(follow(reference).displacement, Point{});
  // Displacements are in 1/256 of a sample. From about x = 45 a start of 34 samples ends near 79,
  // still on the plane of 100 but too close to its edge.
  EXPECT_EQ(follow(reference, {34 * 256, 0}).status, TrackStatus::kOutOfImage);
  EXPECT_EQ(follow(reference, {}, {.ratio = 1}).status, TrackStatus::kOverflow);

  const ImagePlane speckled =
      MakePlane(frame / 2, [&](int x, int y) { return waves(x, y) + (x + y) % 2 * 1600 - 800; });
  // A checkerboard of plus and minus 800 leaves the average alone but not the single samples. The
  // next line changes only the brightness and passes, so the verdict on the residual depends on
  // it.
  EXPECT_EQ(follow(speckled).status, TrackStatus::kLargeResidual);
  EXPECT_EQ(follow(speckled, {}, {.mean_difference = -400}).status, TrackStatus::kTracked);
}

// Pairs on a ring that follow `model`, but for the first `strays`, which go their own ways.
std::vector<FeaturePair> MakePairs(int count, int strays, const MotionModel& model) {
  std::vector<FeaturePair> pairs;
  for (int i = 0; i < count; ++i) {
    const double x = std::round(150 * std::cos(2.4 * i));
    const double y = std::round(150 * std::sin(2.4 * i));
    // Distance and direction both change with i, 11 pixels at 2 radians for the third, so the
    // strays do not agree on a motion of their own.
    const double stray = i < strays ? 5 + 3 * i : 0;
    const auto units = [](double pixels) { return static_cast<int>(std::lround(64 * pixels)); };
    pairs.push_back({{units(x), units(y)},
                     {units(model.a * x - model.b * y + 16 * model.tx + stray * std::cos(i)),
                      units(model.b * x + model.a * y + 16 * model.ty + stray * std::sin(i))}});
  }
  return pairs;
}

TEST(Motion, NeedsAMajorityOfEightPairsThatMoveSensibly) {
  struct Case {
    const char* name;
    int count;
    int strays;
    MotionModel model;
    bool found;
  };
  const MotionModel shake = ModelOf({7.25, -3.5, 2}, 1.02);
  // Area goes with the square of the scale: 1.4 gives 1.96, 1.42 gives 2.02 and 0.7 gives 0.49. Of
  // 50 pairs 24 strays leave 26, a majority; 25 leave exactly half, which is not one.
  const Case cases[] = {
      {"the fewest pairs", 8, 0, shake, true},
      {"too few pairs", 7, 0, shake, false},
      {"a bare majority", 50, 24, shake, true},
      {"only half", 50, 25, shake, false},
      {"under twice the area", 20, 0, ModelOf({}, 1.4), true},
      {"over twice the area", 20, 0, ModelOf({}, 1.42), false},
      {"under half the area", 20, 0, ModelOf({}, 0.7), false},
      {"a shift of nearly half the picture", 20, 0, ModelOf({319, -239}), true},
      {"a shift of half the picture", 20, 0, ModelOf({320, 0}), false},
  };
  for (const Case& c : cases) {
    SampleGenerator generator;
    const std::optional model = EstimateMotion(MakePairs(c.count, c.strays, c.model), kVga, generator);
    EXPECT_EQ(model.has_value(), c.found) << c.name;
    // Without a model this compares the expected one with itself and passes; the line above has
    // already judged that case.
    EXPECT_LT(Disagreement(model.value_or(c.model), c.model, kVga), 0.02) << c.name;
  }

  std::vector mirrored = MakePairs(20, 0, {});
  // A mirror image is no turn with a scale: a and b give a matrix with the determinant a * a + b *
  // b, which cannot be negative.
  for (FeaturePair& pair : mirrored) pair.current.x *= -1;
  SampleGenerator generator;
  EXPECT_FALSE(EstimateMotion(mirrored, kVga, generator));
}

// The warp one pixel at a time, on entries in frame order.
void AddByDefinition(std::vector<int>& entries, int frames, const MotionModel& model, const Bytes& frame, Size size) {
  // 16.16 fixed point, cut towards zero. For the shift the cut comes before the factor of 16, so
  // it moves in steps of 16/65536 of a pixel.
  const auto fixed = [](float value) { return static_cast<int>(value * 65536); };
  const int w = size.width;
  for (int i = 0; i < w * size.height; ++i) {
    const int x = i % w - w / 2;
    const int y = i / w - size.height / 2;
    const int sx = 16 * fixed(model.tx) + x * fixed(model.a) - y * fixed(model.b) + w / 2 * 65536;
    const int sy = 16 * fixed(model.ty) + x * fixed(model.b) + y * fixed(model.a) + size.height / 2 * 65536;
    int* entry = &entries[2 * i];
    // The blend reads the next pixel and the next row, so the last column and row count as
    // outside.
    if (sx < 0 || sy < 0 || sx >> 16 >= w - 1 || sy >> 16 >= size.height - 1) {
      // With nothing to add, the entry grows as if the new frame had its mean: from 2 frames to 3
      // the factor is 98304 / 65536, or 1.5. `frames` therefore may not be 0.
      for (const int k : {0, 1}) entry[k] = entry[k] * ((frames + 1) * 65536 / frames) / 65536;
      continue;
    }
    const uint8_t* q = &frame[2 * ((sx >> 16) + w * (sy >> 16))];
    const int fx = sx & 65535;
    const int fy = sy & 65535;
    const auto blend = [&](int left, int right) {
      const int a = q[left], b = q[right], c = q[left + 2 * w], d = q[right + 2 * w];
      // Bilinear, times four: four equal bytes of 100 give 400. Cutting both fractions to 8 bits
      // makes the last product too small, so close to the next pixel the result can drop below 0:
      // with fractions of 65392 and a lone 255 at `a` it is -3.
      return (a * 65536 - fx * (a - b) - fy * (a - c) + (fx >> 8) * (fy >> 8) * (a - b - c + d)) / 16384;
    };
    const bool from_odd = (sx >> 16) % 2 == 1;
    // Even pixels carry U and odd ones V. From an odd source pixel, U is blended from the pixels
    // on either side, and V from this pixel and the one two further on; from an even one, each
    // comes from a single column.
    const int chroma = i % 2 == 1 ? (from_odd ? blend(0, 4) : blend(2, 2)) : (from_odd ? blend(-2, 2) : blend(0, 0));
    entry[0] = std::max(entry[0] + chroma, 0);
    entry[1] = std::max(entry[1] + blend(1, 3), 0);
  }
}

TEST(Warp, MatchesItsDefinitionForAnyMotion) {
  const Size size{96, 40};
  const MotionModel models[] = {
      ModelOf({0.998, 0.998}),  // fractions at which the blend goes below black
      ModelOf({}),
      ModelOf({-0.5, 0}),
      ModelOf({3.3, -2.6, 0.7}),
      ModelOf({-4.1, 1.2, -3}, 0.97),
      ModelOf({0.2, 0.4, 40}, 1.4),
      ModelOf({1, 1, 170}, 0.72),
      ModelOf({200, 0}),
  };
  Accumulator sum(size);
  std::vector<int> expected(2 * size.Pixels());
  // A black frame adds nothing to the entries but brings the count to 1, which the growth outside
  // the picture divides by.
  AccumulateFrame(sum, {}, Bytes(expected.size()));
  for (const MotionModel& model : models) {
    Bytes frame = RandomBytes(expected.size(), sum.frames());
    for (uint8_t& byte : frame) byte = byte < 100 ? 0 : byte;
    AddByDefinition(expected, sum.frames(), model, frame, size);
    AccumulateFrame(sum, model, frame);

    std::vector<int> entries;
    for (const PixelPair& pair : sum.pairs()) entries.insert(entries.end(), {pair.u, pair.y0, pair.v, pair.y1});
    // `expected` runs on from model to model, so after one mismatch the later ones would tell
    // nothing new.
    ASSERT_EQ(entries, expected) << "frame " << sum.frames();
  }
}

}  // namespace
}  // namespace lumastack::test
