#include "camera/pixelpipe/flash_merger.h"

#include <utility>

#include "camera/common/full_speed.h"
#include "pixelpipe.h"

namespace camera {
namespace {

const CalibratedSize* FindCalibratedSize(const CamCaptureInfo& info) {
  for (const CalibratedSize& row : kCalibratedSizes) {
    if (std::cmp_equal(info.width, row.size.output_width) && std::cmp_equal(info.height, row.size.height)) return &row;
  }
  return nullptr;
}

int8_t* SignedOrNull(os::Buffer& bytes) { return bytes.empty() ? nullptr : reinterpret_cast<int8_t*>(bytes.data()); }

uint8_t Byte(uint32_t value) { return static_cast<uint8_t>(value); }
uint16_t Word(uint32_t value) { return static_cast<uint16_t>(value); }

}  // namespace

int32_t FlashMerger::Merge(uint8_t* out, uint8_t* frames, const CamCaptureInfo& info) {
  if (shading_.empty()) shading_ = ReadShading(folder_);
  if (shading_.empty()) return IPL_ERR_NO_SHADING;

  const CalibratedSize* size = FindCalibratedSize(info);
  if (!size) return IPL_ERR_ARGUMENT;
  if (size != calibrated_size_) CalibrateFor(*size);

  // The enhancement scales both in place.
  os::Buffer black_frame = black_frame_;
  os::Buffer line_profile = line_profile_;
  EnhanceParams params = Describe(info);
  params.BlackData = SignedOrNull(black_frame);
  params.LineData = SignedOrNull(line_profile);

  const FullSpeed full_speed;
  const int32_t result = LumaStack(&params, frames, out);
  if (result > 0) return IPL_OK;
  return result == LUMA_ERR_CANNOT_ALLOCATE_HEAP ? IPL_ERR_MEMORY : IPL_ERR_ENHANCEMENT;
}

void FlashMerger::CalibrateFor(const CalibratedSize& size) {
  calibrated_size_ = nullptr;
  black_frame_ = ReadCalibrationFile(folder_, size.black_file, size.frame_bytes());
  line_profile_ = ReadCalibrationFile(folder_, size.line_file, size.row_bytes());
  tuning_.black_offset = ReadBlackOffset(folder_, size).value_or(tuning_.black_offset);
  calibrated_size_ = &size;
}

EnhanceParams FlashMerger::Describe(const CamCaptureInfo& info) const {
  return {
      .Width = Word(info.width),
      .Height = Word(info.height),
      .LineBytes = Word(info.row_bytes),
      .Lines = Word(info.rows),
      .FrameCount = Word(info.frame_count),
      .Exposure = info.exposure_time,
      .SensorGainA = Byte(info.sensor_gain[0]),
      .SensorGainB = Byte(info.sensor_gain[1]),
      .ColorGainA = info.colour_gain[0],
      .ColorGainB = info.colour_gain[1],
      .ShadingData = shading_.data(),
      .BlackParam = Byte(tuning_.black_param),
      .BlackOffset = Byte(tuning_.black_offset),
      .BlackMinimum = tuning_.black_minimum,
      .ShadParam = Byte(tuning_.shad_param),
      .BlueEdit = Byte(tuning_.blue_edit),
      .HistMinimum = tuning_.hist_minimum,
      .HistMax = tuning_.hist_max,
      .StretchType = Byte(tuning_.stretch_type),
      .YRange = Byte(tuning_.y_range),
      .ColorBalance = Byte(tuning_.color_balance),
      .GammaParam = tuning_.gamma_param,
      .RYMatrix = Byte(tuning_.ry_matrix),
      .BYMatrix = Byte(tuning_.by_matrix),
      .RYGain = Byte(tuning_.ry_gain),
      .BYGain = Byte(tuning_.by_gain),
      .LineParam = Byte(tuning_.line_param),
      .UVGamma = Byte(tuning_.uv_gamma),
  };
}

}  // namespace camera
