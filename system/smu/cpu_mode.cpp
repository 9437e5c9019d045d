#include "system/smu/cpu_mode.h"

#include <algorithm>
#include <array>

#include "directdsv.h"
#include "platform/kernel/event.h"
#include "system/common/speed_settings.h"

namespace smu {
namespace {

// By speed::Fixed.
constexpr std::array<uint32_t, 3> kFixedModes{DSV_CPU_HIGH, DSV_CPU_MIDDLE, DSV_CPU_LOW};

bool Write(const char16_t* name, uint32_t value) { return os::WriteDword(speed::kKey, name, value).ok(); }

// The setting that overrules the others is cleared last, so that no mode in between takes effect.
bool WriteSettings(uint32_t mode) {
  if (mode == DSV_CPU_13MHZ) return Write(speed::kForceSlowClock, 1);
  if (mode == DSV_CPU_AUTOMATIC) return Write(speed::kAutomatic, 1) && Write(speed::kForceSlowClock, 0);
  const auto fixed = std::ranges::find(kFixedModes, mode);
  return fixed != kFixedModes.end() && Write(speed::kFixed, fixed - kFixedModes.begin()) &&
         Write(speed::kAutomatic, 0) && Write(speed::kForceSlowClock, 0);
}

}  // namespace

std::optional<uint32_t> ReadCpuMode() {
  if (speed::Read(speed::kForceSlowClock) == 1) return DSV_CPU_13MHZ;
  if (speed::Read(speed::kAutomatic) == 1) return DSV_CPU_AUTOMATIC;
  const uint32_t fixed = speed::Read(speed::kFixed);
  return fixed < kFixedModes.size() ? std::optional(kFixedModes[fixed]) : std::nullopt;
}

bool WriteCpuMode(uint32_t mode) {
  if (!WriteSettings(mode)) return false;
  if (const os::Result<os::Event> changed = os::Event::Create(speed::kChangedEvent, os::ResetMode::kManual)) {
    changed->Set();
  }
  return true;
}

}  // namespace smu
