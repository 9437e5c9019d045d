// A unit's files and registry as texts that a test can compare.
#pragma once

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"

namespace tools_test {

inline constexpr auto kPlatform = os::LocalMachine(u"Platform");
inline constexpr auto kServicePack = os::LocalMachine(u"SOFTWARE\\VANTO\\Service Pack");
inline constexpr auto kInstallerKey = os::LocalMachine(u"SOFTWARE\\Apps\\Microsoft Application Installer");
inline constexpr auto kEeprom = os::LocalMachine(u"Drivers\\BuiltIn\\eeprom");

inline std::string Switches() {
  const auto show = [](os::Result<uint32_t> value) { return value ? std::to_string(*value) : "none"; };
  return fmt::format("Reset={} fAskDest={}", show(os::ReadDword(kServicePack, u"Reset")),
                     show(os::ReadDword(kInstallerKey, u"fAskDest")));
}

inline std::string TextOf(os::Path file) {
  const auto bytes = os::ReadFile(file);
  return bytes ? std::string(os::AsText(*bytes)) : "missing";
}

// With blanks between them.
inline std::string NamesIn(os::Path folder) {
  std::string names;
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) names += os::ToUtf8(entry.name) + ' ';
  return std::string(os::Trim(names));
}

// Each as NAME=VALUE; a number is in hexadecimal, and any value but a number or a string shows its size.
inline std::vector<std::string> ValuesOf(os::KeyPath path) {
  const auto key = os::RegistryKey::Open(path);
  if (!key) return {"no key"};
  std::vector<std::string> values;
  for (const std::u16string& name : *key->ValueNames()) {
    const os::RegistryValue value = *key->Read(name);
    const std::string shown = value.AsDword()    ? fmt::format("{:#x}", *value.AsDword())
                              : value.AsString() ? os::ToUtf8(*value.AsString())
                                                 : fmt::format("{} bytes", value.data.size());
    values.push_back(os::ToUtf8(name) + "=" + shown);
  }
  return values;
}

inline size_t CountIn(std::string_view text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace tools_test
