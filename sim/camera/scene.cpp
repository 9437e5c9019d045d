/*
 * Prepares the pictures that the sensor looks at. Each file is decoded, reduced to the detail that
 * the sensor can use, laid on a white sheet if its shape is not 4:3, and at last converted to Y, U
 * and V. The conversion has to follow the sheet, whose white is 255 in blue, green and red alike
 * and would be a tinted colour in YUV.
 */
#include "sim/camera/scene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/devices/board.h"

namespace sim {
namespace {

using imaging::Picture;

constexpr imaging::Size kSensorSize{1160, 870};
constexpr double kAspect = 4.0 / 3;
constexpr double kAspectTolerance = 0.01;
// Enough for the quiet zone of a symbol whose picture has none.
constexpr double kSheetMargin = 1.25;
constexpr uint8_t kWhite = 255;

uint8_t Level(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

Picture ToYuv(Picture picture) {
  for (uint8_t* pixel = picture.pixels.data(); pixel != picture.At(0, picture.size.height);
       pixel += Picture::kPixelBytes) {
    const double blue = pixel[0];
    const double red = pixel[2];
    const double luma = 0.299 * red + 0.587 * pixel[1] + 0.114 * blue;
    pixel[0] = Level(luma);
    pixel[1] = Level(128 + (blue - luma) / 1.772);
    pixel[2] = Level(128 + (red - luma) / 1.402);
  }
  return picture;
}

// Detail beyond the sensor's would only cost time at every change of mode.
Picture LimitDetail(Picture picture) {
  const auto [width, height] = picture.size;
  // The smaller ratio makes both sides fit: 2320 by 870 gives 0.5 and so 1160 by 435. The lower
  // limit of 1 below keeps a very thin picture from losing a whole dimension.
  const double scale = std::min(1.0 * kSensorSize.width / width, 1.0 * kSensorSize.height / height);
  if (scale >= 1) return picture;
  return Resample(picture,
                  {std::max<int>(1, std::lround(width * scale)), std::max<int>(1, std::lround(height * scale))});
}

Picture FillField(Picture picture) {
  const auto [width, height] = picture.size;
  if (std::abs(width / kAspect / height - 1) <= kAspectTolerance) return picture;

  // A picture of 400 by 400 gets a sheet 1.25 * 400 = 500 high and 667 wide, and starts at column
  // 133 and row 50.
  const double sheet_height = std::ceil(kSheetMargin * std::max<double>(height, width / kAspect));
  Picture sheet({static_cast<int>(std::ceil(sheet_height * kAspect)), static_cast<int>(sheet_height)}, kWhite);
  for (int y = 0; y < height; ++y) {
    std::copy(picture.At(0, y), picture.At(width, y),
              sheet.At((sheet.size.width - width) / 2, (sheet.size.height - height) / 2 + y));
  }
  return sheet;
}

Picture ColourBars() {
  constexpr int kBars = 8;
  Picture bars({kBars, 1});
  for (int bar = 0; bar < kBars; ++bar) {
    uint8_t* pixel = bars.At(bar, 0);
    // Each bit of the bar's number switches one colour off, which gives white, yellow, cyan,
    // green, magenta, red, blue and black.
    pixel[0] = bar & 1 ? 0 : kWhite;
    pixel[1] = bar & 4 ? 0 : kWhite;
    pixel[2] = bar & 2 ? 0 : kWhite;
  }
  return bars;
}

}  // namespace

Scene::Scene() : views_{ToYuv(ColourBars())} {}

Scene Scene::Uniform(uint8_t y, uint8_t u, uint8_t v) {
  Picture view({1, 1});
  view.pixels = {y, u, v};
  return Scene({view});
}

// The list must name at least one file, because View takes the frame number modulo the number of
// views.
Scene Scene::FromFiles(const std::vector<std::string>& host_paths) {
  std::vector<Picture> views;
  for (const std::string& path : host_paths) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw board::Refusal{"cannot read " + path};
    auto picture = imaging::Decode(os::Buffer(std::istreambuf_iterator<char>(file), {}), kSensorSize);
    if (!picture) throw board::Refusal{path + " is no PNG, JPEG or BMP picture"};
    views.push_back(ToYuv(FillField(LimitDetail(*std::move(picture)))));
  }
  return Scene(std::move(views));
}

}  // namespace sim
