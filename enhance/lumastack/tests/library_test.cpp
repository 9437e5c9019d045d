/*
 * Runs the whole library through LumaStack or Enhancer::Enhance, from refused parameters to bursts
 * with nothing to track. The operators at the top replace the program's allocator, so a test can
 * limit the allocations of a call and count what it still holds. The calls return the number of
 * frames merged, or a negative code, and may rewrite the frames and the calibration arrays in
 * place. That is why the tests copy their input, or compute the expected picture before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "enhance/lumastack/enhancer.h"
#include "enhance/lumastack/tests/burst.h"
#include "enhance/lumastack/tests/finishing_by_rule.h"
#include "lumastack.h"

// This program's allocator, and so the library's, can be told to run dry.
namespace {
thread_local int allocations_left = -1;  // negative: no end
thread_local int allocations_held = 0;
}  // namespace

// The other allocating form comes through here, and the standard array forms forward to these, so
// one budget and one count cover them. Both variables belong to the thread, so the count balances
// only for memory released on the thread that took it.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (allocations_left == 0) return nullptr;
  if (allocations_left > 0) --allocations_left;
  ++allocations_held;
  return std::malloc(size);
}
void* operator new(size_t size) {
  void* memory = operator new(size, std::nothrow);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
// Deleting null must not lower the count, as no allocation raised it.
void operator delete(void* memory) noexcept {
  if (memory != nullptr) --allocations_held;
  std::free(memory);
}
void operator delete(void* memory, size_t) noexcept { operator delete(memory); }

namespace lumastack::test {
namespace {

struct Picture {
  int result;
  Bytes bytes;
};

// Takes the frames by value because the library writes to them. The copy of `params` still points
// at the caller's black frame and line profile, so changes to those reach the caller.
Picture Enhance(EnhanceParams params, Bytes frames) {
  Bytes out(size_t{2} * params.Width * params.Height);
  return {LumaStack(&params, frames.data(), out.data()), out};
}

// A view of the same bytes, not a copy: what is written through it, by a test or by the library,
// shows up in `bytes`.
int8_t* Signed(Bytes& bytes) { return reinterpret_cast<int8_t*>(bytes.data()); }

TEST(Library, RefusesWhatItCannotTakeAndLeavesTheOutput) {
  struct Case {
    EnhanceParams params;
    int result;
  };
  // Cases with several faults fix the order of the checks: the size (-4) comes before the format
  // (-2), and the format before the frame count (-3).
  const Case cases[] = {
      {{.Width = 640, .Height = 480, .FrameCount = 1, .FormatId = 5}, -2},
      {{.Width = 320, .Height = 240, .FrameCount = 0, .FormatId = 5}, -2},
      {{.Width = 320, .Height = 240, .FrameCount = 0}, -3},
      {{.Width = 320, .Height = 240, .FrameCount = 17}, -3},
      {{.InputFormat = 1, .Width = 320, .Height = 240, .FrameCount = 1}, -3},
      {{.Width = 320, .Height = 480, .FrameCount = 1}, -4},
      {{.Width = 0, .Height = 0, .FrameCount = 0, .FormatId = 5}, -4},
  };
  // A single byte stands for each buffer, so a refusal has to come before any frame is read or
  // output written.
  uint8_t frames = 0;
  uint8_t out = 77;
  for (Case c : cases) EXPECT_EQ(LumaStack(&c.params, &frames, &out), c.result);
  EnhanceParams params = FactoryParams(kQvga, 1);
  EXPECT_EQ(LumaStack(nullptr, &frames, &out), -3);
  EXPECT_EQ(LumaStack(&params, nullptr, &out), -3);
  EXPECT_EQ(LumaStack(&params, &frames, nullptr), -3);
  EXPECT_EQ(out, 77);
}

TEST(Library, ReleasesEverythingWhenAnyAllocationFails) {
  Bytes frames = Shoot(kQvga, {}, std::span(kShakyHand, 2));
  const Bytes untouched(frames.size() / 2, 77);
  Bytes out = untouched;
  // Each round lets one more allocation succeed, so the failure moves on through the call until
  // the call succeeds and returns 2.
  for (int allowed = 0;; ++allowed) {
    EnhanceParams params = FactoryParams(kQvga, 2);
    const int held = allocations_held;
    allocations_left = allowed;
    const int result = LumaStack(&params, frames.data(), out.data());
    // The limit is lifted before the checks, which may allocate for themselves.
    allocations_left = -1;
    ASSERT_EQ(allocations_held - held, 0);
    if (result == 2) {
      // Success must need more than 10 allocations, so at least 11 different points of failure
      // have been tried by then.
      EXPECT_GT(allowed, 10);
      break;
    }
    ASSERT_EQ(result, -1);
    ASSERT_TRUE(out == untouched);
  }
}

TEST(Library, MergesAShakenBurstIntoABrightCleanSharpPicture) {
  for (const Size size : {kQvga, kVga}) {
    Bytes frames = Shoot(size, {.noise = 4}, kShakyHand);
    // The reference is the first pose without noise, finished as a single frame with the same
    // neutral settings. What is left of the difference is then noise and misalignment, not the
    // effect of finishing.
    const Bytes truth = Enhance(NeutralParams(size, 1), Shoot(size, {}, std::span(kShakyHand, 1))).bytes;
    const Picture single = Enhance(NeutralParams(size, 1), frames);
    const Picture merged = Enhance(NeutralParams(size, 8), frames);
    EXPECT_EQ(single.result, 1);
    EXPECT_EQ(merged.result, 8);
    // Blur would count as error here, just as noise does.
    for (const Channel channel : {Channel::kLuma, Channel::kChroma}) {
      EXPECT_LT(RmsDifference(merged.bytes, truth, size, channel),
                RmsDifference(single.bytes, truth, size, channel) / 3);
    }

    EnhanceParams params = FactoryParams(size, 8);
    Bytes out(truth.size());
    EXPECT_EQ(LumaStack(&params, frames.data(), out.data()), 8);
    EXPECT_GT(Mean(out, size, Channel::kLuma), 2.5 * Mean(frames, size, Channel::kLuma));
    EXPECT_EQ(params.GammaParam, 1.8F);
  }
}

TEST(Library, LeavesOutAFrameThatDoesNotBelong) {
  Bytes frames = Shoot(kQvga, {.noise = 2}, kShakyHand);
  const Bytes stranger = Shoot(kQvga, {.pattern = 2, .noise = 2}, std::span(kShakyHand, 1));
  const Picture without = Enhance(FactoryParams(kQvga, 7), frames);
  // The last of the eight frames is overwritten after `without` was made from the first seven, so
  // both results should rest on the same seven frames.
  std::ranges::copy(stranger, frames.end() - std::ssize(stranger));
  EnhanceParams params = FactoryParams(kQvga, 8);
  Bytes out(stranger.size());
  // Not the library's own enhancer, whose search the stranger could lead astray for the tests that follow.
  EXPECT_EQ(Enhancer().Enhance(params, frames.data(), out.data()), 7);
  EXPECT_LT(RmsDifference(out, without.bytes, kQvga, Channel::kLuma), 1);
}

TEST(Library, CarriesNothingButTheCoarseShiftFromCallToCall) {
  const auto run = [](Enhancer& enhancer, double shift) {
    const Pose poses[] = {{}, {.x = shift}};
    Bytes frames = Shoot(kVga, {.noise = 2}, poses);
    EnhanceParams params = FactoryParams(kVga, 2);
    Bytes out(frames.size() / 2);
    return Picture{enhancer.Enhance(params, frames.data(), out.data()), out};
  };
  Enhancer enhancer;
  // By the limits in TrackingByRule, a coarse step is 8 pixels, and a shift may lie 3 steps from
  // the previous one and 5 from zero. From rest, 40 pixels is 5 steps and is refused, while 24 is
  // 3 and is taken. Starting from 24, the same 40 is only 2 steps further and is found.
  EXPECT_EQ(run(enhancer, 40).result, 1);
  const Picture first = run(enhancer, 24);
  EXPECT_EQ(run(enhancer, 40).result, 2);
  // The search now starts from 40 rather than from zero, yet the picture must be the same to the
  // last byte.
  EXPECT_TRUE(run(enhancer, 24).bytes == first.bytes);
}

TEST(Library, ScalesAndSubtractsTheCalibrationInPlace) {
  Bytes frames(2 * kQvga.Pixels() * 2, 100);
  Bytes black(frames.size() / 2);
  Bytes line(640);
  std::ranges::copy(std::array<int8_t, 4>{10, -3, 80, 100}, Signed(black));
  frames[3] = 200;
  Signed(line)[639] = -64;
  EnhanceParams params = NeutralParams(kQvga, 2);
  params.SensorGainB = 96;
  params.BlackData = Signed(black);
  params.LineData = Signed(line);
  params.LineParam = 64;
  Bytes out(black.size());

  EXPECT_EQ(Enhancer().Enhance(params, frames.data(), out.data()), 1);
  // A sensor gain of 96 is 1.5 times 64. So 10 becomes 15, -3 becomes -4.5 and rounds down to -5,
  // and 150 does not fit a signed byte and wraps to -106.
  EXPECT_TRUE(std::ranges::equal(std::span(Signed(black), 4), std::array{15, -5, 120, 150 - 256}));
  // The line entry takes the line strength as well: -64 is halved by 64 of 128 and then multiplied
  // by 1.5, which gives -48.
  EXPECT_EQ(Signed(line)[639], -48);
  // The scaled black level is subtracted within 0 to 255: 100 - 120 stops at 0, and 200 + 106
  // stops at 255. In the second frame the same position held 100 and gives 206.
  EXPECT_TRUE(std::ranges::equal(std::span(frames).first(4), std::array{85, 105, 0, 255}));
  EXPECT_TRUE(std::ranges::equal(std::span(frames).subspan(black.size(), 4), std::array{85, 105, 0, 206}));
  EXPECT_EQ(out.back(), 101);  // 100, 3 for the line, less 1.5 for the black level
}

// The one-frame result is fixed to the last bit, by the rules of each stage worked out one by one.
TEST(Library, FinishesOneFrameBitForBit) {
  struct Case {
    Size size;
    void (*tune)(EnhanceParams&);
  };
  const Case cases[] = {
      {kVga, [](EnhanceParams&) {}},
      {kQvga,
       [](EnhanceParams& p) {
         p.SensorGainA = 88, p.SensorGainB = 96, p.ColorGainA = 1.3F, p.ColorGainB = 0.8F;
         p.BlackOffset = 6, p.StretchType = 0, p.UVGamma = 1;
       }},
      {kQvga,
       [](EnhanceParams& p) {
         p.RYMatrix = 12, p.BYMatrix = 25, p.RYGain = 45, p.BYGain = 38;
         p.ShadParam = 60, p.YRange = 90, p.ColorBalance = 2, p.GammaParam = 2.2F;
       }},
  };
  for (const Case& c : cases) {
    Bytes frame = RandomBytes(2 * c.size.Pixels(), 1);
    // Random detail of 0 to 31 lies on a ramp in luma, the odd bytes, and on 110 to 118 in chroma.
    // Luma reaches 180 at most, so no byte overflows.
    for (size_t i = 0; i < frame.size(); ++i)
      frame[i] = frame[i] / 8 + (i % 2 == 1 ? i / 640 % 150 : 110 + i / 640 % 9);
    Bytes black = RandomBytes(frame.size(), 2);
    Bytes line = RandomBytes(1280, 3);
    const Bytes shading = RandomBytes(kVga.Pixels(), 4);
    EnhanceParams params = FactoryParams(c.size, 1);
    params.BlackData = Signed(black);
    params.BlackParam = 4;
    params.LineData = Signed(line);
    params.ShadingData = shading.data();
    c.tune(params);

    // This has to come before Enhance, which rescales `black` and `line` in place; the other order
    // would feed the rules calibration data that was already scaled.
    const Bytes expected = FinishOneFrameByRule(params, frame);
    const Picture picture = Enhance(params, frame);
    EXPECT_EQ(picture.result, 1);
    // Equal pictures give the size itself as the index. The message below is built only when the
    // check fails, so `at` is not reached with that index in a passing run.
    const auto differs = std::ranges::mismatch(picture.bytes, expected).in1 - picture.bytes.begin();
    EXPECT_EQ(differs, std::ssize(expected)) << c.size.width << " wide, byte " << differs << ": "
                                             << int{picture.bytes.at(differs)} << " for " << int{expected.at(differs)};
  }
}

// Whatever comes out of these, the call must end and stay within its memory, which the sanitizers watch.
TEST(Library, SurvivesPicturesWithNothingToTrackAndWildTuning) {
  constexpr int kFrames = 3;
  const size_t frame_bytes = 2 * kQvga.Pixels();
  // Calls `byte` with the pixel's column, its row and the frame number. Both bytes of a pixel get
  // the same value, so chroma swings along with luma.
  const auto pattern = [&](auto byte) {
    Bytes frames(kFrames * frame_bytes);
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = byte(i / 2 % 320, i % frame_bytes / 640, i / frame_bytes);
    return frames;
  };
  const Bytes bursts[] = {
      Bytes(kFrames * frame_bytes, 0),
      Bytes(kFrames * frame_bytes, 255),
      Bytes(kFrames * frame_bytes, 90),
      RandomBytes(kFrames * frame_bytes, 1),
      pattern([](size_t x, size_t, size_t) { return x / 8 % 2 * 255; }),
      pattern([](size_t x, size_t y, size_t) { return (x + y) / 12 % 2 * 255; }),
      pattern([](size_t x, size_t y, size_t k) { return (x / 12 + y / 12 + k) % 2 * (k == 2 ? 2 : 255); }),
  };
  const Bytes shading(kVga.Pixels(), 255);
  for (const Bytes& burst : bursts) {
    for (const float wild : {0.0F, 1e-30F, 50.0F, 1e30F, -INFINITY, NAN}) {
      const UVGammaTable curve{{-128}, {127}, {wild, 0, 0, 0, 0, 0, -wild}, {-wild, 0, 0, 0, 0, 0, wild}};
      // Zero marks the round with factory settings, which merges three frames. The other values,
      // NaN among them since it compares unequal to zero, try wild tuning on one frame.
      EnhanceParams params = FactoryParams(kQvga, wild == 0 ? kFrames : 1);
      if (wild != 0) {
        params.ColorGainA = params.BlackMinimum = params.HistMinimum = params.GammaParam = wild;
        params.BlackOffset = params.SensorGainA = params.ShadParam = params.YRange = 255;
        params.SensorGainB = 1;
        params.ShadingData = shading.data();
        params.ColorBalance = 2;
        params.UVGamma = 1;
        params.UVGammaCurve = &curve;
      }
      // Each round needs its own copy, as the call may change the frames.
      Bytes frames = burst;
      Bytes out(frame_bytes);
      EXPECT_GE(Enhancer().Enhance(params, frames.data(), out.data()), 1);
    }
  }
}

TEST(Library, TakesSixteenBrightFrames) {
  // Sixteen is the largest count accepted, 17 being refused above. All frames share one pose, so
  // none has a reason to be dropped.
  const std::vector<Pose> poses(16, {0.3, 0.3});
  EnhanceParams params = FactoryParams(kQvga, 16);
  params.ColorBalance = 2;
  params.UVGamma = 1;
  EXPECT_EQ(Enhance(params, Shoot(kQvga, {.light = 5, .noise = 2}, poses)).result, 16);
}

}  // namespace
}  // namespace lumastack::test
