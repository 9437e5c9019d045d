// Reading and writing several values of one registry key in one call. A row that fails does not stop the others.
#pragma once

#include <span>

#include "platform/registry/registry.h"

namespace hwbridge {

inline constexpr os::ValueType kExpandableString{2};

struct RegValueEntry {
  static constexpr int32_t kFailed = -1;

  const char16_t* name;
  os::ValueType type = os::ValueType::kDword;
  // The bytes read or written, or kFailed; a row that comes as kFailed is skipped. To write binary data, their count.
  int32_t size = sizeof(uint32_t);
  // A number to write, or one that was read. A failed read leaves it as it was, so it can hold a default.
  uint32_t value = 0;
  // The data of the other types. A text is written up to its NUL, a multi-string up to its empty member.
  os::Buffer buffer;

  bool ok() const { return size != kFailed; }
};

enum class KeyMode : uint8_t { kExisting, kCreate };

// Each returns the number of rows that worked. A key with an empty path is the root, which cannot be created.
size_t ReadRegValues(os::KeyPath key, std::span<RegValueEntry> rows);
size_t WriteRegValues(KeyMode mode, os::KeyPath key, std::span<RegValueEntry> rows);

// Deletes the named values or, without names, the key with all below it. False unless everything went.
bool DeleteRegValues(os::KeyPath key, std::span<const char16_t* const> names);

// Tables of one number. One that is missing reads as 0.
uint32_t ReadNumber(os::KeyPath key, const char16_t* name);
bool WriteNumber(KeyMode mode, os::KeyPath key, const char16_t* name, uint32_t value);

}  // namespace hwbridge
