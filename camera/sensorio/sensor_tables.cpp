/*
 * Fills a SensorTables from the registry keys below the module's name. Load runs the loaders one
 * after another: light modes, sensitivity, sizes, then the lists with the burst divisors. The
 * first that fails logs what it lacked through Missing and ends the loading, so that no
 * half-filled tables are returned.
 */
#include "camera/sensorio/sensor_tables.h"

#include "camera/eventlog/event_log.h"
#include "platform/base/text.h"

namespace camera {
namespace {

constexpr std::string_view kModuleName = "QRV48126M";
constexpr int kLongestList = 64;

// In the order of SensorTables::light_modes, since one index is used for both.
constexpr std::string_view kLightModeNames[] = {"LMOut", "LMFlu", "LMInc"};
// The position of a name is its record number: H_ST is 3 and goes with ADDRESS3.
constexpr std::string_view kSizeRegisterNames[] = {"SCALER_SET", "H_SCALE", "V_SCALE", "H_ST",
                                                   "V_ST",       "H_VAL",   "V_VAL"};

struct SizeFamily {
  std::string_view key_stem;
  std::string_view log_name;
  bool (*has_size)(int32_t code);
  SizeTables SensorTables::*tables;
};

// The log name may differ from the key: CropSize is logged as Decode, and only the size of
// kDecodeSize has a table there.
constexpr SizeFamily kSizeFamilies[] = {
    {"StillSize", "Still", IsStillSize, &SensorTables::still_sizes},
    {"PreviewSize", "Preview", IsPreviewSize, &SensorTables::preview_sizes},
    {"CropSize", "Decode", [](int32_t code) { return code == kDecodeSize.code; }, &SensorTables::decode_sizes},
};

// Returns false in any case, so that a loader can log and give up in one statement.
template <typename... Args>
bool Missing(fmt::format_string<Args...> what, Args&&... args) {
  SensorLine("GetCameraRegistry {}", fmt::format(what, std::forward<Args>(args)...));
  return false;
}

os::Result<os::RegistryKey> OpenTable(std::string_view name) {
  const std::u16string path = os::ToWide(fmt::format("{}\\{}\\{}", os::ToUtf8(kSensorIoKey.path), kModuleName, name));
  return os::RegistryKey::Open(os::LocalMachine(path));
}

// Leaves `byte` alone when the value is missing.
bool ReadByte(const os::RegistryKey& key, std::string_view name, uint8_t& byte) {
  const auto value = key.ReadDword(os::ToWide(name));
  // Only the low eight bits are kept: 0x177 becomes 0x77.
  if (value) byte = static_cast<uint8_t>(*value);
  return value.ok();
}

bool LoadLightModes(SensorTables& tables) {
  const auto key = OpenTable("LightMode");
  if (!key) return Missing("LightMode Key name error");
  for (size_t mode = 0; mode < std::size(kLightModeNames); ++mode) {
    ColourGains& gains = tables.light_modes[mode];
    if (!ReadByte(*key, fmt::format("{}_MNRGIN", kLightModeNames[mode]), gains.red)) {
      // Numbers the values across the modes: red of the second mode is 3, its blue 4.
      return Missing("LightMode Data Table error {}", 2 * mode + 1);
    }
    if (!ReadByte(*key, fmt::format("{}_MNBGIN", kLightModeNames[mode]), gains.blue)) {
      return Missing("LightMode Data Table error {}", 2 * mode + 2);
    }
  }
  return true;
}

bool LoadSensitivity(SensorTables& tables) {
  const auto key = OpenTable("Sensitivity");
  if (!key) return Missing("Sensitivity Key name error");
  for (int level = 0; level < kSensitivityLevels; ++level) {
    if (!ReadByte(*key, fmt::format("S0{:02}", level), tables.sensitivity[level])) {
      return Missing("Sensitivity Data Table error {}", level);
    }
  }
  return true;
}

// Appends its records, so the table must come in empty. After a failure it stays partly filled,
// and Load drops it.
bool LoadSize(const SizeFamily& family, size_t index, std::vector<SizeRegister>& table) {
  const auto key = OpenTable(fmt::format("{}{}", family.key_stem, index));
  if (!key) return Missing("{} Key name error {}", family.log_name, index);
  for (size_t record = 0; record < std::size(kSizeRegisterNames); ++record) {
    SizeRegister& entry = table.emplace_back();
    if (!ReadByte(*key, fmt::format("ADDRESS{}", record), entry.number)) {
      return Missing("{} Table Address error {} {}", family.log_name, index, record);
    }
    for (int zoom = 0; zoom < kZoomSteps; ++zoom) {
      if (!ReadByte(*key, fmt::format("{}{}", kSizeRegisterNames[record], zoom), entry.value_at_zoom[zoom])) {
        return Missing("{} Table Data error {} {} {}", family.log_name, index, record, zoom);
      }
    }
  }
  return true;
}

bool LoadSizes(SensorTables& tables) {
  for (const SizeFamily& family : kSizeFamilies) {
    for (const FrameSize& size : kFrameSizes) {
      const size_t index = SizeIndex(size);
      // A size that the family lacks is passed over and keeps its empty table at the same index.
      if (family.has_size(size.code) && !LoadSize(family, index, (tables.*family.tables)[index])) return false;
    }
  }
  return true;
}

RegisterList LoadList(const os::RegistryKey& key, std::string_view name) {
  RegisterList list;
  for (int i = 0; i < kLongestList; ++i) {
    // The entry starts at zero, so a missing address ends the list just as a 0 does. A missing
    // value leaves 0, and the entry is still added.
    RegisterValue entry{};
    ReadByte(key, fmt::format("{}_ADDR{:03}", name, i), entry.number);
    if (entry.number == 0) break;
    ReadByte(key, fmt::format("{}_VAL{:03}", name, i), entry.value);
    list.values.push_back(entry);
  }
  ReadByte(key, fmt::format("{}_IRSW", name), list.exposure_control);
  return list;
}

bool LoadLists(SensorTables& tables) {
  const auto plain = OpenTable("ImageSet");
  const auto flash = OpenTable("ImageSetDF");
  if (!plain || !flash) return Missing("Decode Data Key name error");
  tables.preview = LoadList(*plain, "PRE");
  tables.still = LoadList(*plain, "STL");
  tables.decode = LoadList(*plain, "DEC");
  tables.flash_preview = LoadList(*flash, "PRE");
  tables.flash_still = LoadList(*flash, "STL");

  for (int frames = 1; frames <= kLongestBurst; ++frames) {
    // A missing divisor reads as 0 and is refused like one, as ShareExposure divides by it.
    const uint32_t divisor = flash->ReadDword(os::ToWide(fmt::format("STL_EXPTIME{:02}", frames))).value_or(0);
    if (divisor == 0) return Missing("DF ExpTime error");
    tables.exposure_divisors[frames - 1] = divisor;
  }
  return true;
}

}  // namespace

std::optional<SensorTables> SensorTables::Load() {
  SensorTables tables{};
  if (LoadLightModes(tables) && LoadSensitivity(tables) && LoadSizes(tables) && LoadLists(tables)) return tables;
  return std::nullopt;
}

}  // namespace camera
