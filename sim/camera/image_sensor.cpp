/*
 * Turns the register contents and a scene into the bytes of a frame, and lets a driver reach those
 * registers over I2C. Addressed opens a message, the first byte of a write selects a register, and
 * the bytes after it step through the registers from there. Frame gathers the registers that shape
 * the picture and the scene's present view into an Exposure, and renders again only if that
 * differs from the last one. One lock guards the registers, the scene and the stored frame.
 */
#include "sim/camera/image_sensor.h"

#include <fmt/core.h>

#include <algorithm>

namespace sim {
namespace {

using imaging::Picture;

constexpr uint8_t kOutputRegister = 9;
constexpr uint8_t kRgb565Output = 0x21;

// From this register on: the high bits of the row count; the window's width, height, left and top in 1/240 of the
// field; the columns in eights; the low byte of the row count.
constexpr uint8_t kFirstGeometryRegister = 40;
constexpr double kWholeField = 240;
constexpr int kColumnUnit = 8;

struct PowerOnValue {
  uint8_t number;
  uint8_t value;
};

// The others are 0. These are the timing values and the gain readings.
constexpr PowerOnValue kPowerOnValues[] = {{142, 108}, {145, 27}, {146, 54}, {246, 64}, {254, 128}, {255, 128}};

// Two neighbours share one U and one V, each the mean of theirs with a half rounded up: 100 and
// 103 give 102. The result points behind the four bytes written, where the next pair goes.
uint8_t* PackYuvPair(const uint8_t* pixels, uint8_t* out) {
  const uint8_t* second = pixels + Picture::kPixelBytes;
  *out++ = static_cast<uint8_t>((pixels[1] + second[1] + 1) / 2);
  *out++ = pixels[0];
  *out++ = static_cast<uint8_t>((pixels[2] + second[2] + 1) / 2);
  *out++ = second[0];
  return out;
}

uint8_t* PackRgb565(const uint8_t* pixel, uint8_t* out) {
  // Adding a half rounds every level that the clamp keeps; a negative one ends at 0 either way.
  const auto level = [&](float difference) {
    return std::clamp(static_cast<int>(pixel[0] + difference + 0.5F), 0, 255);  // NOLINT(bugprone-incorrect-roundings)
  };
  const auto u = static_cast<float>(pixel[1] - 128);
  const auto v = static_cast<float>(pixel[2] - 128);
  // The levels lose their low bits to fit fields of 5, 6 and 5 bits: white, with 255 in each,
  // becomes 31, 63 and 31, or 0xFFFF. The low byte of the word goes out first.
  const int word = level(1.402F * v) >> 3 << 11 | level(-0.344F * u - 0.714F * v) >> 2 << 5 | level(1.772F * u) >> 3;
  *out++ = static_cast<uint8_t>(word);
  *out++ = static_cast<uint8_t>(word >> 8);
  return out;
}

}  // namespace

void ImageSensor::SetPowered(bool powered) {
  const os::Lock lock(section_);
  powered_ = powered;
  // Switching off clears the registers as well as switching on, but the scene and the count of
  // frames stay.
  registers_ = {};
  for (const auto [number, value] : kPowerOnValues) registers_[number] = value;
}

bool ImageSensor::powered() const {
  const os::Lock lock(section_);
  return powered_;
}

uint8_t ImageSensor::Register(uint8_t number) const {
  const os::Lock lock(section_);
  return registers_[number];
}

void ImageSensor::SetRegister(uint8_t number, uint8_t value) {
  const os::Lock lock(section_);
  registers_[number] = value;
}

void ImageSensor::Show(Scene scene) {
  const os::Lock lock(section_);
  scene_ = std::move(scene);
  // An Exposure knows its view only by address, and a new scene's view may lie at the same one.
  // Without this reset the old picture could then be taken for the new.
  rendered_ = {};
}

void ImageSensor::BeginFrame() {
  const os::Lock lock(section_);
  ++frames_begun_;
}

const SensorFrame& ImageSensor::Frame() {
  const os::Lock lock(section_);
  Exposure exposure{.view = &scene_.View(frames_begun_),
                    .rgb565 = (registers_[kOutputRegister] & kRgb565Output) == kRgb565Output};
  std::copy_n(&registers_[kFirstGeometryRegister], exposure.geometry.size(), exposure.geometry.begin());
  if (exposure != rendered_) frame_ = Render(exposure);
  rendered_ = exposure;
  return frame_;
}

SensorFrame ImageSensor::Render(const Exposure& exposure) {
  const auto [rows_high, width, height, left, top, columns, rows_low] = exposure.geometry;
  // The first register gives two high bits of the row count: 1 and 224 make 256 + 224 = 480 rows,
  // and 80 column units make 640 columns.
  SensorFrame frame{.size = {columns * kColumnUnit, (rows_high & 3) << 8 | rows_low}, .rgb565 = exposure.rgb565};
  // After power-on the geometry registers are 0, so the frame has no size and no bytes until a
  // driver sets them.
  if (width == 0 || height == 0 || frame.size.width == 0 || frame.size.height == 0) return {};

  const double across = exposure.view->size.width / kWholeField;
  const double down = exposure.view->size.height / kWholeField;
  const Picture seen = Resample(*exposure.view, {left * across, top * down, width * across, height * down}, frame.size);

  frame.bytes.resize(seen.pixels.size() / Picture::kPixelBytes * 2);
  uint8_t* out = frame.bytes.data();
  // The width is a multiple of eight, so a pair never straddles two rows and the last one is
  // complete.
  for (size_t at = 0; at < seen.pixels.size(); at += 2 * Picture::kPixelBytes) {
    const uint8_t* pair = &seen.pixels[at];
    out = frame.rgb565 ? PackRgb565(pair + Picture::kPixelBytes, PackRgb565(pair, out)) : PackYuvPair(pair, out);
  }
  return frame;
}

bool ImageSensor::Addressed(bool reading) {
  const os::Lock lock(section_);
  expects_number_ = !reading;
  return powered_;
}

bool ImageSensor::Receive(uint8_t byte) {
  const os::Lock lock(section_);
  if (!powered_) return false;
  // Only the first byte after a write address is a register number; the exchange turns all later
  // ones into values.
  if (std::exchange(expects_number_, false)) {
    selected_ = byte;
  } else {
    record_(fmt::format("write {}={}", selected_, byte));
    // The index is a single byte, so it goes from 255 back to 0 and cannot leave the 256
    // registers.
    registers_[selected_++] = byte;
  }
  return true;
}

uint8_t ImageSensor::Send() {
  const os::Lock lock(section_);
  return registers_[selected_++];
}

}  // namespace sim
