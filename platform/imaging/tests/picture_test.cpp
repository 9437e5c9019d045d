#include "platform/imaging/picture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/imaging/bmp_header.h"

namespace imaging {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Blue grows to the right and red downwards.
Picture Gradient(Size size) {
  Picture picture(size, 128);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      picture.At(x, y)[0] = static_cast<uint8_t>(x * 255 / size.width);
      picture.At(x, y)[2] = static_cast<uint8_t>(y * 255 / size.height);
    }
  }
  return picture;
}

int LargestDifference(const Picture& a, const Picture& b) {
  int largest = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) largest = std::max(largest, std::abs(a.pixels[i] - b.pixels.at(i)));
  return largest;
}

os::Buffer BmpFile(BmpInfoHeader info, const os::Buffer& palette, const os::Buffer& rows) {
  os::ByteWriter file;
  file.Write(BmpFileHeader{.pixel_offset = static_cast<uint32_t>(54 + palette.size())}).Write(info);
  return file.Append(palette).Append(rows).Take();
}

TEST(Bmp, ReadsEveryDepthInBothRowOrders) {
  const os::Buffer blue_red = {255, 0, 0, 0, 0, 0, 255, 0};
  const os::Buffer masks_565 = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
  const os::Buffer red_above_blue[] = {
      BmpFile({.width = 1, .height = 2, .bits_per_pixel = 1}, blue_red, {0, 0, 0, 0, 0x80, 0, 0, 0}),
      BmpFile({.width = 1, .height = 2, .bits_per_pixel = 4, .colours_used = 2}, blue_red, {0, 0, 0, 0, 0x10, 0, 0, 0}),
      BmpFile({.width = 1, .height = -2, .bits_per_pixel = 8, .colours_used = 2}, blue_red, {1, 0, 0, 0, 0, 0, 0, 0}),
      BmpFile({.width = 1, .height = 2, .bits_per_pixel = 16}, {}, {0x1F, 0, 0, 0, 0, 0x7C, 0, 0}),
      BmpFile({.width = 1, .height = 2, .bits_per_pixel = 16, .compression = 3}, masks_565,
              {0x1F, 0, 0, 0, 0, 0xF8, 0, 0}),
      BmpFile({.width = 1, .height = 2, .bits_per_pixel = 24}, {}, blue_red),
      BmpFile({.width = 1, .height = 2, .bits_per_pixel = 32}, {}, blue_red),
  };
  for (const os::Buffer& file : red_above_blue) {
    EXPECT_THAT(Decode(file).value_or(Picture()).pixels, ElementsAre(0, 0, 255, 255, 0, 0)) << int{file[28]} << " bits";
  }
  EXPECT_EQ(Decode(EncodeBmp(Gradient({7, 5})))->pixels, Gradient({7, 5}).pixels);
}

TEST(Jpeg, KeepsThePictureReducesWhileDecodingAndCarriesAThumbnail) {
  const Picture original = Gradient({320, 240});
  const os::Buffer file = *EncodeJpeg(original, {.quality = 95, .thumbnail = Size{160, 120}});

  EXPECT_EQ(Inspect(file)->type, FileType::kJpeg);
  EXPECT_LE(LargestDifference(original, *Decode(file)), 6);
  EXPECT_EQ(Decode(file, Size{70, 50})->size, (Size{80, 60}));

  const size_t thumbnail = os::AsText(file).find("JFXX") + 6;
  EXPECT_LE(LargestDifference(Gradient({160, 120}), *Decode(os::Bytes(file).subspan(thumbnail))), 6);
}

TEST(Decode, RefusesWhatIsDamaged) {
  os::Buffer cut_jpeg = *EncodeJpeg(Gradient({320, 240}));
  cut_jpeg.resize(cut_jpeg.size() / 2);
  const os::Buffer damaged[] = {
      {},
      {'B', 'M', ' ', 'i', 's', ' ', 't', 'e', 'x', 't'},
      cut_jpeg,
      BmpFile({.width = 2, .height = 2}, {}, os::Buffer(15)),
      BmpFile({.width = INT32_MAX, .height = INT32_MAX}, {}, os::Buffer(16)),
      BmpFile({.width = 1, .height = 1, .bits_per_pixel = 8, .colours_used = 1}, os::Buffer(4), {1, 0, 0, 0}),
  };
  for (const os::Buffer& file : damaged) EXPECT_FALSE(Decode(file)) << file.size() << " bytes";
}

TEST(Resample, AveragesTheAreaThatEachPixelCovers) {
  Picture row({3, 1});
  row.pixels = {0, 0, 0, 90, 90, 90, 240, 240, 240};
  EXPECT_THAT(Resample(row, {2, 1}).pixels, ElementsAre(30, 30, 30, 190, 190, 190));
  EXPECT_THAT(Resample(row, {2, 0, 2, 1}, {2, 1}).pixels, ElementsAreArray(os::Buffer(6, 240)));
}

}  // namespace
}  // namespace imaging
