/*
 * Reads the shutter sound, its volume and the marker colour from the registry, all or nothing: the
 * first value that cannot be used ends the load.
 */
#include "camera/framesvc/configuration.h"

#include "camera/eventlog/event_log.h"
#include "platform/base/text.h"
#include "platform/registry/registry.h"

namespace camera {
namespace {

constexpr auto kKey = os::LocalMachine(u"Drivers\\VANTO\\Camera\\FrameSvc");
constexpr size_t kLongestSoundPath = 31;

bool ReadNumber(const os::RegistryKey& key, std::string_view name, uint32_t& number) {
  const auto value = key.ReadDword(os::ToWide(name));
  if (!value) DriverLine("GetCameraRegistry {}", name);
  // Set to zero on failure, so the result and not the number tells whether the value was there.
  number = value.value_or(0);
  return value.ok();
}

}  // namespace

std::optional<Configuration> Configuration::Load() {
  const auto key = os::RegistryKey::Open(kKey);
  if (!key) return std::nullopt;

  const auto sound = key->ReadString(u"ShutterSound");
  if (!sound || sound->size() > kLongestSoundPath) {
    DriverLine("GetCameraRegistry ShutterSound");
    return std::nullopt;
  }
  uint32_t volume = 0;
  uint32_t red = 0;
  uint32_t green = 0;
  uint32_t blue = 0;
  if (!ReadNumber(*key, "ShutterVolume", volume) || !ReadNumber(*key, "Decode_R", red) ||
      !ReadNumber(*key, "Decode_G", green) || !ReadNumber(*key, "Decode_B", blue)) {
    return std::nullopt;
  }
  // Keeps the top 5, 6 and 5 bits: red 255, green 128 and blue 64 give 0xF800, 0x0400 and 0x0008,
  // together 0xFC08. The masks also drop whatever exceeds a byte.
  return Configuration{*sound, volume,
                       static_cast<uint16_t>((red & 0xF8) << 8 | (green & 0xFC) << 3 | (blue & 0xF8) >> 3)};
}

}  // namespace camera
