// The registry as tables of a database. Private to this folder.
#pragma once

#include "platform/registry/registry.h"
#include "platform/registry/sql.h"

namespace os {

// Every call is made inside a transaction of the database, for a key that Open or Create has found in it.
class Hive {
 public:
  using KeyId = int64_t;
  using Name = std::u16string_view;

  struct CreatedKey {
    KeyId id;
    bool is_new;
  };

  static constexpr std::string_view kFileName = "registry.db";
  static const char* const kSchema;

  static constexpr KeyId IdOf(Root root) { return static_cast<KeyId>(root); }

  explicit Hive(posix::SqlDatabase& database) : database_(database) {}

  // kKeyDeleted: `start` is gone. An empty path gives `start` itself.
  Result<KeyId> Open(KeyId start, Name path);
  Result<CreatedKey> Create(KeyId start, Name path);
  // kAccessDenied: it is a root.
  Status DeleteKey(KeyId key);

  Result<RegistryValue> Read(KeyId key, Name name);
  Status Write(KeyId key, Name name, const RegistryValue& value);
  Status DeleteValue(KeyId key, Name name);

  Result<std::vector<std::u16string>> SubkeyNames(KeyId key);
  Result<std::vector<std::u16string>> ValueNames(KeyId key);

 private:
  Result<KeyId> FindChild(KeyId parent, Name name);
  Result<KeyId> AddChild(KeyId parent, Name name);
  // Runs a statement that gives one id, or none: then kFileNotFound.
  Result<KeyId> QueryId(const char* sql, std::initializer_list<posix::SqlDatabase::Argument> arguments);
  Result<std::vector<std::u16string>> QueryNames(const char* sql, KeyId key);

  posix::SqlDatabase& database_;
};

}  // namespace os
