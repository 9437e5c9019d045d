// The digital flash's calibration files, which FlashCal writes and PixelPipe reads.
#pragma once

#include <string_view>

#include "camera/common/frame_size.h"
#include "platform/files/path.h"

namespace camera {

inline constexpr os::Path kCalibrationFolder = u"\\FlashDisk\\System Settings\\";
inline constexpr os::Path kShadingFile = u"FlashCal_Shading.dat";
inline constexpr os::Path kBlackOffsetFile = u"FlashCal.ini";

struct CalibratedSize {
  const FrameSize& size;
  os::Path black_file;  // one frame of signed deviations from the mean
  os::Path line_file;   // one row of them, in 1/16 level
  std::string_view black_offset_key;

  constexpr size_t row_bytes() const { return static_cast<size_t>(size.capture_width) * kRawPixelBytes; }
  constexpr size_t frame_bytes() const { return size.pixels() * kRawPixelBytes; }
};

inline constexpr CalibratedSize kCalibratedSizes[] = {
    {kVgaSize, u"FlashCal_BlackVga.dat", u"FlashCal_LineVga.dat", "BlackOffsetVGA"},
    {kQvgaSize, u"FlashCal_BlackQvga.dat", u"FlashCal_LineQvga.dat", "BlackOffsetQVGA"},
};

}  // namespace camera
