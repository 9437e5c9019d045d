// What a preview costs, and how many damaged symbols survive the way through the camera.
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "bench/figure.h"
#include "bench/unit_load.h"
#include "camera/tests/camera_unit.h"
#include "platform/base/text.h"
#include "snaphal.h"

namespace camera_test {
namespace {

using bench::Bound;
using imaging::Picture;

constexpr imaging::Size kFrame{384, 288};
constexpr int kSymbolsOfEachKind = 60;

TEST(Camera, Preview) {
  constexpr auto kWatched = 6s;
  const CameraUnit unit;
  unit.Boot();
  unit.Run([&] {
    ClientWindow window;
    ASSERT_EQ(CAMOpen(), CAM_OK);
    for (const int32_t size : {CAM_SIZE_213X160, CAM_SIZE_426X320}) {
      ASSERT_EQ(CAMStartPreview(window.Value(), 0, 0, size), CAM_OK);
      // The frames are counted around the measurement of the load, so both figures cover the same
      // six seconds. 87 frames give 14.5, which rounds up to the 15 asked for.
      const int frames = unit.Frames();
      const double load = bench::PercentOfACore(kWatched);
      const double rate = std::round(1.0 * (unit.Frames() - frames) / kWatched.count());
      bench::Report(fmt::format("a preview of size {}", size), rate, "frames a second", Bound::kAtLeast, 15);
      bench::Report(fmt::format("the unit during a preview of size {}", size), load, "% of a core", Bound::kAtMost, 10);
      CAMStopPreview();
    }
  });
}

// The symbol as a careless hand would show it: turned, in perspective, out of focus and in poor light.
Picture Spoil(const Picture& symbol, double most_degrees, std::mt19937& random) {
  const auto between = [&](double least, double most) { return std::uniform_real_distribution(least, most)(random); };
  const double angle = between(-most_degrees, most_degrees) * M_PI / 180;
  const double keystone = between(-0.0006, 0.0006);
  // Symbol pixels for each pixel of the doubled picture, such that the tighter side fills 0.4 to
  // 0.7 of the frame. For a symbol of 192 by 192 and a share of 0.5, this is 0.667 / 0.5 / 2 =
  // 0.667: the symbol is 288 fine pixels or 144 frame pixels high, half of 288.
  const double scale = std::max(1.0 * symbol.size.width / kFrame.width, 1.0 * symbol.size.height / kFrame.height) /
                       between(0.4, 0.7) / 2;
  const imaging::Size fine{2 * kFrame.width, 2 * kFrame.height};
  // Works backwards: for each target pixel it finds the symbol point seen there, so no pixel is
  // left without a value. The picture has twice the frame's size, which puts its centre at the
  // frame's width and height.
  const Picture tilted = GreyPicture(fine, [&](int x, int y) {
    const double across = x - kFrame.width;
    const double down = y - kFrame.height;
    // Varies the scale from top to bottom. At 288 rows from the centre, the strongest keystone
    // changes it by about 9 percent, so the divisor stays well above zero.
    const double depth = scale / (1 + keystone * down / 2);
    const double u = symbol.size.width / 2.0 + depth * (across * std::cos(angle) - down * std::sin(angle));
    const double v = symbol.size.height / 2.0 + depth * (across * std::sin(angle) + down * std::cos(angle));
    const bool inside = u >= 0 && v >= 0 && u < symbol.size.width && v < symbol.size.height;
    return inside ? *symbol.At(static_cast<int>(u), static_cast<int>(v)) : 255;
  });

  const double blur = between(1, 2);
  // Shrinking by up to two and enlarging again loses the fine detail.
  const Picture blurred = Resample(
      Resample(tilted, {static_cast<int>(kFrame.width / blur), static_cast<int>(kFrame.height / blur)}), kFrame);
  std::normal_distribution noise(0.0, between(1, 10));
  return GreyPicture(kFrame, [&](int x, int y) {
    // Black becomes 50 and white 203 ahead of the noise; the clamp catches what the noise pushes
    // out of a byte's range.
    return std::clamp(static_cast<int>(50 + 0.6 * *blurred.At(x, y) + noise(random)), 0, 255);
  });
}

std::string ReadDirectly(const Picture& frame) {
  using ZXing::BarcodeFormat;
  const ZXing::ImageView grey(frame.pixels.data(), kFrame.width, kFrame.height, ZXing::ImageFormat::Lum, 0,
                              Picture::kPixelBytes);
  const auto formats = BarcodeFormat::QRCode | BarcodeFormat::DataMatrix | BarcodeFormat::PDF417;
  return ZXing::ReadBarcode(grey, ZXing::DecodeHints().setFormats(formats)).text();
}

std::string ReadThroughCamera(int32_t deliberation) {
  IMGSetDeliberation(deliberation);
  // Starts out empty, so a wait that writes no text gives an empty string, which the caller counts
  // as unread and not as wrong.
  char16_t text[501] = {};
  char16_t letter = 0;
  uint32_t length = 0;
  IMGWaitForDecode(400, text, &letter, &letter, &letter, &length, nullptr);
  return os::ToUtf8(text);
}

TEST(Camera, DamagedSymbols) {
  struct Kind {
    const char* name;
    double most_degrees;
  };
  constexpr Kind kKinds[] = {{"QRCODE", 180}, {"DATAMATRIX", 180}, {"PDF417", 4}};

  const CameraUnit unit;
  unit.BootQuietly();
  unit.WithCamera([&](auto&) {
    ASSERT_EQ(IMGConnect() | IMGSetQR(1, 1, 500) | IMGSetDataMatrix(1, 1, 500) | IMGSetPDF417(1, 1, 500), IMG_OK);
    // The fixed seed repeats the same texts and damage in each run, so that the counts can be
    // compared.
    std::mt19937 random(1);
    int direct = 0;
    int usual = 0;
    int deliberate = 0;
    int wrong = 0;
    for (const Kind& kind : kKinds) {
      for (int i = 0; i < kSymbolsOfEachKind; ++i) {
        const std::string text = fmt::format("Lot {} / {}", random(), random());
        const Picture frame =
            Spoil(ReadHostPicture(unit.MakeSymbol({"-b", kind.name, "-d", text})), kind.most_degrees, random);
        direct += ReadDirectly(frame) == text;
        unit.Show({frame});
        // Both levels get the same frame, so one symbol can add two to the wrong texts.
        for (const auto& [level, count] : {std::pair{2, &usual}, std::pair{4, &deliberate}}) {
          const std::string read = ReadThroughCamera(level);
          *count += read == text;
          wrong += !read.empty() && read != text;
        }
      }
    }
    const std::string of = fmt::format("of {} damaged symbols, against the decoder library given the frames directly",
                                       kSymbolsOfEachKind * std::size(kKinds));
    // The bound is what the library reads from the same frames, so a harder set of symbols lowers
    // the bar for the camera too.
    bench::Report("read by the camera, " + of, usual, "symbols", Bound::kAtLeast, direct);
    bench::Report("read at deliberation 4, " + of, deliberate, "symbols", Bound::kAtLeast, direct);
    bench::Report("wrong texts", wrong, "symbols", Bound::kAtMost, 0);
  });
}

}  // namespace
}  // namespace camera_test
