// The sensor's register values, which are kept in the registry so that another module revision needs no other code.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "camera/common/cam_control.h"
#include "camera/common/frame_size.h"
#include "platform/registry/registry.h"

namespace camera {

inline constexpr auto kSensorIoKey = os::LocalMachine(u"Drivers\\VANTO\\Camera\\SensorIo");

inline constexpr int kZoomSteps = 4;
inline constexpr int kSensitivityLevels = 25;

struct RegisterValue {
  uint8_t number;
  uint8_t value;
};

struct ColourGains {
  uint8_t red;
  uint8_t blue;
};

struct SizeRegister {
  uint8_t number;
  std::array<uint8_t, kZoomSteps> value_at_zoom;
};

// By size index; empty for a size that the mode lacks.
using SizeTables = std::array<std::vector<SizeRegister>, std::size(kFrameSizes)>;

struct RegisterList {
  std::vector<RegisterValue> values;
  uint8_t exposure_control = 0;  // "IRSW"
};

struct SensorTables {
  // Logs the first thing that is missing.
  static std::optional<SensorTables> Load();

  std::array<ColourGains, 3> light_modes;  // outdoor, fluorescent, incandescent
  std::array<uint8_t, kSensitivityLevels> sensitivity;

  SizeTables still_sizes;
  SizeTables preview_sizes;
  SizeTables decode_sizes;

  RegisterList preview;
  RegisterList still;
  RegisterList decode;
  RegisterList flash_preview;
  RegisterList flash_still;

  // In thousandths: what the exposure of a digital-flash burst of 1 to 8 frames is divided by.
  std::array<uint32_t, kLongestBurst> exposure_divisors;
};

}  // namespace camera
