/*
 * Keeps a tree of keys and their values in two tables, and reaches a key by walking its path one
 * name at a time from a start id. Names are matched by their upper-case form, and the spelling
 * first given is kept beside it. Statements that yield an id share one helper, which turns "no
 * row" into kFileNotFound.
 */
#include "platform/registry/hive.h"

#include "platform/base/text.h"

namespace os {
namespace {

using posix::SqlRow;

// `\Drivers\\BuiltIn\` gives Drivers and BuiltIn. The names point into the text of `path`.
std::vector<Hive::Name> NamesAlong(Hive::Name path) {
  std::vector<Hive::Name> names = Split(path, u'\\');
  std::erase(names, Hive::Name());
  return names;
}

}  // namespace

// Names are UTF-16 blobs. A root's id is its number, and no id is used twice, so an open key never becomes another.
const char* const Hive::kSchema = R"(
  BEGIN;
  CREATE TABLE keys (id INTEGER PRIMARY KEY AUTOINCREMENT, parent INTEGER REFERENCES keys ON DELETE CASCADE,
                     upper_name BLOB, name BLOB, UNIQUE (parent, upper_name));
  CREATE TABLE key_values (id INTEGER PRIMARY KEY, owner INTEGER REFERENCES keys ON DELETE CASCADE,
                           upper_name BLOB, name BLOB, type INTEGER, data BLOB, UNIQUE (owner, upper_name));
  INSERT INTO keys (id) VALUES (0x80000000), (0x80000001), (0x80000002), (0x80000003);
  COMMIT;
)";

Result<Hive::KeyId> Hive::Open(KeyId start, Name path) {
  Result<KeyId> key = QueryId("SELECT id FROM keys WHERE id = ?", {start});
  // Only a missing start counts as deleted; a name missing further along stays kFileNotFound.
  // After a failure the loop asks nothing more, so the first error survives.
  if (key.error() == Error::kFileNotFound) return Error::kKeyDeleted;
  for (const Name name : NamesAlong(path)) {
    if (key) key = FindChild(*key, name);
  }
  return key;
}

Result<Hive::CreatedKey> Hive::Create(KeyId start, Name path) {
  Result<KeyId> key = Open(start, {});
  bool is_new = false;
  for (const Name name : NamesAlong(path)) {
    if (!key) break;
    const KeyId parent = *key;
    key = FindChild(parent, name);
    // The last name decides. Nothing can exist below a key just made, so once one name is new,
    // those after it are too. An empty path leaves this false.
    is_new = key.error() == Error::kFileNotFound;
    if (is_new) key = AddChild(parent, name);
  }
  if (!key) return key.error();
  return CreatedKey{*key, is_new};
}

Status Hive::DeleteKey(KeyId key) {
  // The roots hold 0x80000000 to 0x80000003 and AUTOINCREMENT goes on from there, so the first key
  // made gets 0x80000004. What lies below a key goes by the cascade, which needs foreign_keys
  // switched on for the connection.
  if (key <= IdOf(Root::kUsers)) return Error::kAccessDenied;
  return database_.Run("DELETE FROM keys WHERE id = ?", {key});
}

Result<RegistryValue> Hive::Read(KeyId key, Name name) {
  Result<RegistryValue> value = Error::kFileNotFound;
  const auto take = [&](const SqlRow& row) {
    // The blob belongs to the statement, so it is copied while its row is current.
    const Bytes data = row.Blob(1);
    value = RegistryValue{static_cast<ValueType>(row.Number(0)), Buffer(data.begin(), data.end())};
  };
  const Status status = database_.Run("SELECT type, data FROM key_values WHERE owner = ? AND upper_name = ?",
                                      {key, TextBytes(ToUpper(name))}, take);
  if (!status) return status.error();
  return value;
}

Status Hive::Write(KeyId key, Name name, const RegistryValue& value) {
  // For a name that exists only type and data change: the row keeps its id, and so its place in
  // ValueNames, and its first spelling.
  return database_.Run(
      "INSERT INTO key_values (owner, upper_name, name, type, data) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT DO UPDATE SET type = excluded.type, data = excluded.data",
      {key, TextBytes(ToUpper(name)), TextBytes(name), static_cast<int64_t>(value.type), Bytes(value.data)});
}

Status Hive::DeleteValue(KeyId key, Name name) {
  // RETURNING shows whether anything was deleted: no row means kFileNotFound.
  return QueryId("DELETE FROM key_values WHERE owner = ? AND upper_name = ? RETURNING id",
                 {key, TextBytes(ToUpper(name))})
      .status();
}

Result<std::vector<std::u16string>> Hive::SubkeyNames(KeyId key) {
  return QueryNames("SELECT name FROM keys WHERE parent = ? ORDER BY id", key);
}

Result<std::vector<std::u16string>> Hive::ValueNames(KeyId key) {
  return QueryNames("SELECT name FROM key_values WHERE owner = ? ORDER BY id", key);
}

Result<Hive::KeyId> Hive::FindChild(KeyId parent, Name name) {
  return QueryId("SELECT id FROM keys WHERE parent = ? AND upper_name = ?", {parent, TextBytes(ToUpper(name))});
}

Result<Hive::KeyId> Hive::AddChild(KeyId parent, Name name) {
  // The upper-case copy is a temporary that lives until the call returns, which is long enough for
  // Run to use it in place.
  return QueryId("INSERT INTO keys (parent, upper_name, name) VALUES (?, ?, ?) RETURNING id",
                 {parent, TextBytes(ToUpper(name)), TextBytes(name)});
}

Result<Hive::KeyId> Hive::QueryId(const char* sql, std::initializer_list<posix::SqlDatabase::Argument> arguments) {
  Result<KeyId> id = Error::kFileNotFound;
  const Status status = database_.Run(sql, arguments, [&](const SqlRow& row) { id = row.Number(0); });
  if (!status) return status.error();
  return id;
}

Result<std::vector<std::u16string>> Hive::QueryNames(const char* sql, KeyId key) {
  std::vector<std::u16string> names;
  const Status status =
      database_.Run(sql, {key}, [&](const SqlRow& row) { names.push_back(WideFromBytes(row.Blob(0))); });
  if (!status) return status.error();
  return names;
}

}  // namespace os
