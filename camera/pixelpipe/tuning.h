// The digital flash's tuning values. lumastack.h says what each does.
#pragma once

#include <string>

#include "lumastack.h"

namespace camera {

struct IPLTuning {
  int32_t black_param = 128;
  int32_t black_offset = 0;
  float black_minimum = 0.1F;
  int32_t shad_param = 128;
  int32_t blue_edit = 0;
  float hist_minimum = 1.0F;
  float hist_max = 5.0F;
  int32_t stretch_type = 1;
  int32_t y_range = 0;
  int32_t color_balance = 0;
  float gamma_param = 0.0F;
  int32_t ry_matrix = 0;
  int32_t by_matrix = 0;
  int32_t ry_gain = 0;
  int32_t by_gain = 0;
  int32_t line_param = 128;
  int32_t uv_gamma = 0;
};

// Each reads from the registry, and writes the default of a value that is missing there or of another type.
IPLTuning LoadTuning();
UVGammaTable LoadChromaCurve();
std::u16string LoadCalibrationFolder();

}  // namespace camera
