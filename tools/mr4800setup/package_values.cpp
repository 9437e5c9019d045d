#include "tools/mr4800setup/package_values.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tools {
namespace {

// Empty members are kept: the place of a member says which event it is for.
os::RegistryValue MultiString(std::u16string_view tabbed) {
  std::u16string members(tabbed);
  std::ranges::replace(members, u'\t', u'\0');
  members.push_back(u'\0');
  return {os::ValueType::kMultiString, os::RegistryValue::String(members).data};
}

os::Result<os::RegistryValue> ValueOf(const ValueRow& row) {
  switch (row.type) {
    case os::ValueType::kDword: return os::RegistryValue::Dword(row.number);
    case os::ValueType::kString: return os::RegistryValue::String(row.text);
    case os::ValueType::kMultiString: return MultiString(row.text);
    default: break;
  }
  const auto bytes = os::FromHex(os::ToUtf8(row.text));
  if (!bytes) return os::Error::kInvalidData;
  return os::RegistryValue::Binary(*bytes);
}

bool ModeAllows(const ValueRow& row) {
  switch (row.mode) {
    case WriteMode::kAlways: return true;
    case WriteMode::kOnlyMissingValue: return !os::ReadValue(row.key, row.name);
    case WriteMode::kOnlyInExistingKey: return os::KeyExists(row.key);
    case WriteMode::kNever: break;
  }
  return false;
}

}  // namespace

os::Status WriteRow(const ValueRow& row) {
  const auto value = ValueOf(row);
  return value ? os::WriteValue(row.key, row.name, *value) : value.status();
}

os::Status WriteRows(std::span<const ValueRow> rows, uint32_t generation) {
  for (const ValueRow& row : rows) {
    if (!row.generations.Include(generation) || !ModeAllows(row)) continue;
    if (const os::Status written = WriteRow(row); !written) return written;
  }
  return os::kOk;
}

}  // namespace tools
