/*
 * Measures LumaStack on simulated bursts: how long it takes beside an OpenCV script given the same
 * frames, and how far merging eight frames lowers the noise. For the first, the frames go to the
 * script in a temporary file, and its time and frame count come back over a pipe. For the second,
 * results from one frame and from eight are each compared with a noiseless one made with the same
 * settings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/figure.h"
#include "enhance/lumastack/tests/burst.h"
#include "lumastack.h"

namespace lumastack::test {
namespace {

constexpr int kFrames = 8;
constexpr int kRounds = 30;
constexpr Scene kDarkAndNoisy{.noise = 5};

struct Timing {
  double seconds = 0;
  int frames = 0;
};

Timing TimeOpenCv(const Bytes& frames) {
  const auto file = std::filesystem::temp_directory_path() / fmt::format("burst-{}.uyvy", getpid());
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before the script starts.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(frames.data()), std::ssize(frames));
  // Debian's own interpreter is the one that sees python3-opencv.
  const std::string command =
      fmt::format("/usr/bin/python3 '{}' '{}' {} {} {}", YARDSTICK, file.string(), kVga.width, kVga.height, kRounds);
  // Stays at zero when the script cannot be started, which the check of the frame count in the
  // test turns into a failure.
  Timing timing;
  if (FILE* output = popen(command.c_str(), "r")) {
    EXPECT_EQ(std::fscanf(output, "%lf %d", &timing.seconds, &timing.frames), 2);
    pclose(output);
  }
  std::filesystem::remove(file);
  return timing;
}

TEST(LumaStack, Speed) {
  const Bytes burst = Shoot(kVga, kDarkAndNoisy, kShakyHand);
  const Timing yardstick = TimeOpenCv(burst);
  ASSERT_EQ(yardstick.frames, kFrames);

  // A calibrated camera at its highest gain, so that every stage of the factory tuning runs.
  Bytes frames = burst;
  std::vector<int8_t> black(kBytesPerPixel * kVga.Pixels());
  std::vector<int8_t> line(size_t{kBytesPerPixel} * kVga.width);
  const Bytes shading(kVga.Pixels(), 20);
  Bytes out(black.size());
  const double seconds = bench::Seconds(kRounds, [&] {
    EnhanceParams params = FactoryParams(kVga, kFrames);
    params.SensorGainA = 88;
    params.SensorGainB = 96;
    params.BlackData = black.data();
    params.LineData = line.data();
    params.ShadingData = shading.data();
    EXPECT_EQ(LumaStack(&params, frames.data(), out.data()), kFrames);
  });
  bench::ReportRatio("eight frames of 640 x 480", seconds, "an OpenCV pipeline", yardstick.seconds, 1);
}

TEST(LumaStack, NoiseReduction) {
  const auto enhance = [](Scene scene, int count) {
    Bytes frames = Shoot(kVga, scene, std::span(kShakyHand, count));
    EnhanceParams params = NeutralParams(kVga, count);
    params.GammaParam = 1.8F;
    // The result has the size of one frame, whatever the count.
    Bytes out(frames.size() / count);
    EXPECT_EQ(LumaStack(&params, frames.data(), out.data()), count);
    return out;
  };
  // Against one frame without noise, so that blur from a poor alignment counts as noise too.
  const Bytes truth = enhance({}, 1);
  const Bytes single = enhance(kDarkAndNoisy, 1);
  const Bytes merged = enhance(kDarkAndNoisy, kFrames);
  for (const auto& [name, channel] : {std::pair{"luma", Channel::kLuma}, {"chroma", Channel::kChroma}}) {
    // Averaging n frames cuts independent noise by the square root of n. For eight that is a ratio
    // of 2.83 or 9.03 dB, so the bound of 9 asks for nearly all that plain averaging can give.
    const double ratio = RmsDifference(single, truth, kVga, channel) / RmsDifference(merged, truth, kVga, channel);
    bench::Report(fmt::format("{} noise taken off by eight frames", name), 20 * std::log10(ratio), "dB",
                  bench::Bound::kAtLeast, 9);
  }
}

}  // namespace
}  // namespace lumastack::test
