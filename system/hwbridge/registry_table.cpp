#include "system/hwbridge/registry_table.h"

#include <algorithm>

#include "platform/base/text.h"

namespace hwbridge {
namespace {

using os::ValueType;

bool IsText(ValueType type) { return type == ValueType::kString || type == kExpandableString; }

bool ReadRow(const os::RegistryKey& key, RegValueEntry& row) {
  os::Result<os::RegistryValue> stored = key.Read(row.name);
  if (!stored || stored->type != row.type) return false;
  row.size = static_cast<int32_t>(stored->data.size());

  if (row.type == ValueType::kDword) {
    const os::Result<uint32_t> number = stored->AsDword();
    row.value = number.value_or(row.value);
    return number.ok();
  }
  if (!IsText(row.type) && row.type != ValueType::kBinary && row.type != ValueType::kMultiString) return false;
  row.buffer = std::move(stored->data);
  return true;
}

std::vector<std::u16string> TextsUpToAnEmptyOne(os::Bytes bytes) {
  const std::u16string all = os::WideFromBytes(bytes);
  const std::vector<std::u16string_view> texts = os::Split(all, u'\0');
  return {texts.begin(), std::ranges::find(texts, u"")};
}

std::optional<os::Buffer> DataToWrite(const RegValueEntry& row) {
  if (row.type == ValueType::kDword) return os::RegistryValue::Dword(row.value).data;
  if (row.type == ValueType::kMultiString) return os::RegistryValue::MultiString(TextsUpToAnEmptyOne(row.buffer)).data;
  if (IsText(row.type)) return os::RegistryValue::String(os::FieldText(os::WideFromBytes(row.buffer))).data;
  if (row.type == ValueType::kBinary && static_cast<size_t>(row.size) <= row.buffer.size()) {
    return os::Buffer(row.buffer.begin(), row.buffer.begin() + row.size);
  }
  return std::nullopt;
}

bool WriteRow(const os::RegistryKey& key, RegValueEntry& row) {
  std::optional<os::Buffer> data = DataToWrite(row);
  if (!data) return false;
  row.size = static_cast<int32_t>(data->size());
  return key.Write(row.name, {row.type, *std::move(data)}).ok();
}

os::Result<os::RegistryKey> OpenForWriting(KeyMode mode, os::KeyPath key) {
  if (mode == KeyMode::kExisting) return os::RegistryKey::Open(key);
  if (key.path.empty()) return os::Error::kInvalidParameter;
  return os::RegistryKey::Create(key);
}

size_t CountWorking(std::span<const RegValueEntry> rows) { return std::ranges::count_if(rows, &RegValueEntry::ok); }

}  // namespace

size_t ReadRegValues(os::KeyPath key, std::span<RegValueEntry> rows) {
  const os::Result<os::RegistryKey> open = os::RegistryKey::Open(key);
  for (RegValueEntry& row : rows) {
    row.buffer.clear();
    if (!open || !row.ok() || !ReadRow(*open, row)) row.size = RegValueEntry::kFailed;
  }
  return CountWorking(rows);
}

size_t WriteRegValues(KeyMode mode, os::KeyPath key, std::span<RegValueEntry> rows) {
  const os::Result<os::RegistryKey> open = OpenForWriting(mode, key);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (!open || !row->ok() || !WriteRow(*open, *row)) row->size = RegValueEntry::kFailed;
  }
  return CountWorking(rows);
}

bool DeleteRegValues(os::KeyPath key, std::span<const char16_t* const> names) {
  if (names.empty()) return !key.path.empty() && os::DeleteKey(key).ok();
  bool all_deleted = true;
  for (const char16_t* name : names) all_deleted &= os::DeleteValue(key, name).ok();
  return all_deleted;
}

uint32_t ReadNumber(os::KeyPath key, const char16_t* name) {
  RegValueEntry row{name};
  ReadRegValues(key, {&row, 1});
  return row.value;
}

bool WriteNumber(KeyMode mode, os::KeyPath key, const char16_t* name, uint32_t value) {
  RegValueEntry row{.name = name, .value = value};
  return WriteRegValues(mode, key, {&row, 1}) == 1;
}

}  // namespace hwbridge
