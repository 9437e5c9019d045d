#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace camera {

// What the driver reads from the registry when it is loaded.
struct Configuration {
  // Logs the first value that is missing.
  static std::optional<Configuration> Load();

  std::u16string shutter_sound;
  uint32_t shutter_volume;
  uint16_t marker_colour;  // RGB565
};

}  // namespace camera
