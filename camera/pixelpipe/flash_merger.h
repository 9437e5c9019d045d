#pragma once

#include "camera/pixelpipe/calibration.h"
#include "camera/pixelpipe/tuning.h"

namespace camera {

// Hands bursts to LumaStack, with this unit's tuning and calibration. A file is read when it is first needed.
class FlashMerger {
 public:
  // IPL_OK or an IPL_ERR_ code. A lack of memory may also be thrown.
  int32_t Merge(uint8_t* out, uint8_t* frames, const CamCaptureInfo& info);

 private:
  void CalibrateFor(const CalibratedSize& size);
  EnhanceParams Describe(const CamCaptureInfo& info) const;

  IPLTuning tuning_ = LoadTuning();
  // Kept in the registry for tuning by hand; the enhancement is left to use its built-in curve.
  [[maybe_unused]] const UVGammaTable chroma_curve_ = LoadChromaCurve();
  const std::u16string folder_ = LoadCalibrationFolder();

  os::Buffer shading_;
  const CalibratedSize* calibrated_size_ = nullptr;
  os::Buffer black_frame_;  // both are empty on a unit that has not been calibrated
  os::Buffer line_profile_;
};

}  // namespace camera
