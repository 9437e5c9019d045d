#include "platform/devices/manager/built_in_drivers.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/devices/manager/library_driver.h"
#include "platform/kernel/debug.h"
#include "platform/registry/registry.h"

namespace devices {
namespace {

constexpr std::u16string_view kBuiltInKey = u"Drivers\\BuiltIn";
constexpr std::u16string_view kActiveKey = u"Drivers\\Active";

constexpr uint32_t kLastOrder = UINT32_MAX;
constexpr uint32_t kDefaultIndex = 1;
constexpr uint32_t kBareEntryNames = 0x8;

struct DriverSettings {
  std::u16string key;
  std::u16string file;
  std::u16string device_name;  // empty without a prefix
  std::string entry_prefix;
};

std::u16string Below(std::u16string_view key, std::u16string_view name) {
  return std::u16string(key).append(u"\\").append(name);
}

std::vector<std::u16string> KeysInLoadOrder() {
  const auto built_in = os::RegistryKey::Open(os::LocalMachine(kBuiltInKey));
  if (!built_in) return {};
  std::vector<std::pair<uint32_t, std::u16string>> ordered;
  for (const std::u16string& name : built_in->SubkeyNames().value_or({})) {
    const std::u16string key = Below(kBuiltInKey, name);
    ordered.emplace_back(os::ReadDword(os::LocalMachine(key), u"Order").value_or(kLastOrder), key);
  }
  std::ranges::stable_sort(ordered, {}, [](const auto& entry) { return entry.first; });

  std::vector<std::u16string> keys;
  keys.reserve(ordered.size());
  for (auto& [order, key] : ordered) keys.push_back(std::move(key));
  return keys;
}

// Nothing for a key that is gone, or only holds settings.
std::optional<DriverSettings> ReadSettings(const std::u16string& path) {
  const auto key = os::RegistryKey::Open(os::LocalMachine(path));
  if (!key) return std::nullopt;
  DriverSettings settings{.key = path, .file = key->ReadString(u"Dll").value_or({})};
  if (settings.file.empty()) return std::nullopt;

  const std::string prefix = os::ToUtf8(key->ReadString(u"Prefix").value_or({}));
  if (prefix.empty()) return settings;
  settings.device_name = os::ToWide(fmt::format("{}{}:", prefix, key->ReadDword(u"Index").value_or(kDefaultIndex)));
  if (!(key->ReadDword(u"Flags").value_or(0) & kBareEntryNames)) settings.entry_prefix = prefix + "_";
  return settings;
}

// A registry that cannot be written keeps no driver from running.
std::u16string AddActiveKey(const DriverSettings& settings) {
  static uint32_t last_number = 0;
  std::u16string path;
  do path = Below(kActiveKey, os::ToWide(fmt::format("{:02}", ++last_number)));
  while (os::KeyExists(os::LocalMachine(path)));

  os::WriteString(os::LocalMachine(path), u"Key", settings.key).Ignore();
  if (!settings.device_name.empty()) os::WriteString(os::LocalMachine(path), u"Name", settings.device_name).Ignore();
  return path;
}

void LoadDriver(const DriverSettings& settings) {
  const auto note = [&](std::string_view what) {
    os::DebugPrint("Device manager: {} of {} {}\n", os::ToUtf8(settings.file), os::ToUtf8(settings.key), what);
  };

  const auto driver = LibraryDriver::Load(settings.file, settings.entry_prefix);
  if (!driver) return note(fmt::format("cannot be loaded: {}", os::Describe(driver.error())));

  const std::u16string active_key = AddActiveKey(settings);
  if (!(*driver)->Init(active_key)) {
    // Some drivers have done all their work by now and mean it so.
    note("does not stay loaded");
  } else if (!os::AddDevice(settings.device_name, *driver)) {
    note(fmt::format("cannot have the name {}, which is taken", os::ToUtf8(settings.device_name)));
  } else {
    return;
  }
  os::DeleteKey(os::LocalMachine(active_key)).Ignore();
}

}  // namespace

void ForgetActiveDrivers() {
  os::DeleteKey(os::LocalMachine(kActiveKey)).Ignore();
  os::RegistryKey::Create(os::LocalMachine(kActiveKey)).Ignore();
}

void LoadBuiltInDrivers() {
  for (const std::u16string& key : KeysInLoadOrder()) {
    if (const auto settings = ReadSettings(key)) LoadDriver(*settings);
  }
}

}  // namespace devices
