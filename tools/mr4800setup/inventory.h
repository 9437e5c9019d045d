// What the service pack holds and what it supersedes.
#pragma once

#include <span>

#include "platform/files/path.h"
#include "platform/registry/registry.h"

namespace tools {

// The image generations that a row is for: bit 0 stands for all of them, bit n for generation n.
struct Generations {
  uint32_t mask = 1;

  static constexpr Generations Only(uint32_t generation) { return {1U << generation}; }
  constexpr bool Include(uint32_t generation) const { return (mask & (1U | 1U << generation)) != 0; }
};

enum class CopyMode : uint8_t { kAlways, kOnlyOverExisting, kOnlyWhereMissing };

struct FileRow {
  os::Path name;
  os::Path folder;
  bool active = true;
  Generations generations = {};
  CopyMode mode = CopyMode::kAlways;
};

enum class WriteMode : uint8_t { kNever, kAlways, kOnlyMissingValue, kOnlyInExistingKey };

struct ValueRow {
  os::KeyPath key;
  std::u16string_view name;
  os::ValueType type;
  uint32_t number = 0;
  // A string; the strings of a multi-string with tabs between them; or bytes as hexadecimal digits.
  std::u16string_view text = {};
  Generations generations = {};
  WriteMode mode = WriteMode::kAlways;
};

struct Inventory {
  std::span<const FileRow> files;
  std::span<const ValueRow> install_values;
  ValueRow removal_value;
  std::span<const os::KeyPath> obsolete_keys;
  std::span<const std::u16string_view> earlier_packages;  // their keys under "SOFTWARE\Apps"
  std::span<const os::Path> earlier_package_files;
};

// The loader of the programs on the flash disk. It may be newer than ours, so it is not simply replaced.
inline constexpr os::Path kLoaderProgram = u"Setup.exe";

extern const Inventory kInventory;

}  // namespace tools
