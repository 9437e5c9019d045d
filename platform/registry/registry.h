// The registry. Names are in any letter case and keep the one they were created with; a path may begin or end with a
// backslash. What has been written survives a reset or a power cut. Every change may give kDiskFull.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace os {

enum class Root : uint32_t {
  kClassesRoot = 0x80000000,
  kCurrentUser = 0x80000001,
  kLocalMachine = 0x80000002,
  kUsers = 0x80000003,
};

// Where a key is: constexpr auto kPlatformKey = os::LocalMachine(u"Platform");
struct KeyPath {
  Root root;
  std::u16string_view path;
};

constexpr KeyPath LocalMachine(std::u16string_view path) { return {Root::kLocalMachine, path}; }
constexpr KeyPath CurrentUser(std::u16string_view path) { return {Root::kCurrentUser, path}; }

// Any other number is stored as it is.
enum class ValueType : uint32_t { kNone = 0, kString = 1, kBinary = 3, kDword = 4, kMultiString = 7 };

struct RegistryValue {
  ValueType type = ValueType::kNone;
  Buffer data;

  static RegistryValue Dword(uint32_t number);
  static RegistryValue String(std::u16string_view text);  // stored with its NUL
  static RegistryValue MultiString(const std::vector<std::u16string>& texts);
  static RegistryValue Binary(Bytes bytes);

  // kWrongType: it is of another type, or a DWORD that has not four bytes.
  Result<uint32_t> AsDword() const;
  Result<std::u16string> AsString() const;  // up to its first NUL, if it has one
  Result<std::vector<std::u16string>> AsMultiString() const;

  bool operator==(const RegistryValue&) const = default;
};

// An open key. Once it has been deleted, its calls give kKeyDeleted. The empty name is the key's default value.
class RegistryKey {
 public:
  // kFileNotFound: there is no such key.
  static Result<RegistryKey> Open(KeyPath path);
  // Opens it, after creating it and the keys above it where they are missing.
  static Result<RegistryKey> Create(KeyPath path);
  Result<RegistryKey> OpenSubkey(std::u16string_view path) const;
  Result<RegistryKey> CreateSubkey(std::u16string_view path) const;

  // Whether Create had to make it.
  bool created() const { return created_; }

  // kFileNotFound: there is no such value. The typed forms also give kWrongType.
  Result<RegistryValue> Read(std::u16string_view name) const;
  Result<uint32_t> ReadDword(std::u16string_view name) const;
  Result<std::u16string> ReadString(std::u16string_view name) const;
  // Copies a value of any type into the caller's buffer and returns its size; an empty buffer only asks for the size.
  // kMoreData: the buffer is too small, and is left alone.
  Result<size_t> ReadInto(std::u16string_view name, MutableBytes buffer) const;

  Status Write(std::u16string_view name, const RegistryValue& value) const;
  Status WriteDword(std::u16string_view name, uint32_t number) const;
  Status WriteString(std::u16string_view name, std::u16string_view text) const;

  // kFileNotFound: there is none.
  Status DeleteValue(std::u16string_view name) const;

  // As they are at this moment, oldest first.
  Result<std::vector<std::u16string>> SubkeyNames() const;
  Result<std::vector<std::u16string>> ValueNames() const;

 private:
  RegistryKey(int64_t id, bool created) : id_(id), created_(created) {}

  int64_t id_;
  bool created_;
};

// One value without keeping its key open. Writing creates the key. A setting with a default reads
// os::ReadDword(kKey, u"Level").value_or(3).
Result<RegistryValue> ReadValue(KeyPath key, std::u16string_view name);
Result<uint32_t> ReadDword(KeyPath key, std::u16string_view name);
Result<std::u16string> ReadString(KeyPath key, std::u16string_view name);
Status WriteValue(KeyPath key, std::u16string_view name, const RegistryValue& value);
Status WriteDword(KeyPath key, std::u16string_view name, uint32_t number);
Status WriteString(KeyPath key, std::u16string_view name, std::u16string_view text);
Status DeleteValue(KeyPath key, std::u16string_view name);
// A key goes with all that is below it.
Status DeleteKey(KeyPath key);
bool KeyExists(KeyPath key);

// HKLM\Platform "Name", which holds the model's code ("VANTO QM047 CE5.00"). The libraries that serve several models
// each read it into a buffer of their own size and search it with a table of their own. The text runs up to its first
// NUL, whatever the value's type. Empty where the value is missing or more than `buffer_size` bytes long.
std::optional<std::u16string> ReadPlatformName(size_t buffer_size);

}  // namespace os
