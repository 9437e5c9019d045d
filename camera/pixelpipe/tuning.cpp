#include "camera/pixelpipe/tuning.h"

#include <fmt/core.h>

#include <cstdlib>

#include "camera/common/calibration_files.h"
#include "platform/base/text.h"
#include "platform/registry/registry.h"

namespace camera {
namespace {

constexpr auto kTuningKey = os::LocalMachine(u"Drivers\\VANTO\\Camera\\PixelPipe");
constexpr auto kCurveKey = os::LocalMachine(u"Drivers\\VANTO\\Camera\\PixelPipe\\UVGammaParam");
constexpr size_t kLongestNumber = 31;

template <typename Value>
struct Field {
  std::string_view name;
  Value IPLTuning::*member;
};

constexpr Field<int32_t> kIntegers[] = {
    {"BlackParam", &IPLTuning::black_param},
    {"BlackOffset", &IPLTuning::black_offset},
    {"ShadParam", &IPLTuning::shad_param},
    {"BlueEdit", &IPLTuning::blue_edit},
    {"StretchType", &IPLTuning::stretch_type},
    {"YRange", &IPLTuning::y_range},
    {"ColorBalance", &IPLTuning::color_balance},
    {"RYMatrix", &IPLTuning::ry_matrix},
    {"BYMatrix", &IPLTuning::by_matrix},
    {"RYGain", &IPLTuning::ry_gain},
    {"BYGain", &IPLTuning::by_gain},
    {"LineParam", &IPLTuning::line_param},
    {"UVGamma", &IPLTuning::uv_gamma},
};

constexpr Field<float> kFloats[] = {
    {"BlackMinimum", &IPLTuning::black_minimum},
    {"HistMinimum", &IPLTuning::hist_minimum},
    {"HistMax", &IPLTuning::hist_max},
    {"GammaParam", &IPLTuning::gamma_param},
};

constexpr UVGammaTable kDefaultCurve{
    .MinusBreakpoints = {-5, -10, -20, -35, -70, -110},
    .PlusBreakpoints = {5, 10, 20, 35, 70, 110},
    .MinusSlopes = {0.5F, 1.0F, 2.5F, 1.5F, 1.0F, 0.7F, 0.5F},
    .PlusSlopes = {0.5F, 1.0F, 2.5F, 1.5F, 1.0F, 0.7F, 0.5F},
};

// `value` comes with its default. Should that not be stored, it serves all the same.
template <std::integral Value>
void Load(const os::RegistryKey& key, std::string_view name, Value& value) {
  const std::u16string wide_name = os::ToWide(name);
  if (const auto stored = key.ReadDword(wide_name)) {
    value = static_cast<Value>(*stored);
  } else {
    key.WriteDword(wide_name, static_cast<uint32_t>(value)).Ignore();
  }
}

void Load(const os::RegistryKey& key, std::string_view name, float& value) {
  const std::u16string wide_name = os::ToWide(name);
  const auto stored = key.ReadString(wide_name);
  if (!stored || stored->size() > kLongestNumber) {
    return key.WriteString(wide_name, os::ToWide(fmt::format("{:f}", value))).Ignore();
  }
  const std::string text = os::ToUtf8(*stored);
  char* end = nullptr;
  const float number = std::strtof(text.c_str(), &end);
  if (end != text.c_str()) value = number;
}

template <typename Value, size_t kCount>
void LoadSeries(const os::RegistryKey& key, std::string_view stem, Value (&values)[kCount]) {
  for (size_t i = 0; i < kCount; ++i) Load(key, fmt::format("{}{}", stem, i), values[i]);
}

}  // namespace

IPLTuning LoadTuning() {
  IPLTuning tuning;
  if (const auto key = os::RegistryKey::Create(kTuningKey)) {
    for (const auto& field : kIntegers) Load(*key, field.name, tuning.*field.member);
    for (const auto& field : kFloats) Load(*key, field.name, tuning.*field.member);
  }
  return tuning;
}

UVGammaTable LoadChromaCurve() {
  UVGammaTable curve = kDefaultCurve;
  if (const auto key = os::RegistryKey::Create(kCurveKey)) {
    LoadSeries(*key, "UVGpM", curve.MinusBreakpoints);
    LoadSeries(*key, "UVGpP", curve.PlusBreakpoints);
    LoadSeries(*key, "UVGsM", curve.MinusSlopes);
    LoadSeries(*key, "UVGsP", curve.PlusSlopes);
  }
  return curve;
}

std::u16string LoadCalibrationFolder() {
  const auto stored = os::ReadString(kTuningKey, u"CalibDir");
  if (stored && stored->size() <= os::kMaxPath) return *stored;
  os::WriteString(kTuningKey, u"CalibDir", kCalibrationFolder).Ignore();
  return std::u16string(kCalibrationFolder);
}

}  // namespace camera
