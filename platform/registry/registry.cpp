/*
 * Serves registry calls, by open key or by path, as transactions on one connection per process.
 * Both forms become a Place: a start id and a path from it. Reads go through Look, which finds the
 * key and runs a query on it; writes go through Change, which commits only when the work and
 * BeginChange both succeed. An open key is just an id that is looked up again in each call, so its
 * deletion is noticed.
 */
#include "platform/registry/registry.h"

#include "platform/base/text.h"
#include "platform/files/faults.h"
#include "platform/registry/hive.h"

namespace os {
namespace {

using Intent = posix::SqlDatabase::Intent;
using KeyId = Hive::KeyId;
using Name = Hive::Name;

// The connection's mutex is held while `work` runs, so `work` must not call this again: the thread
// would wait for itself.
Status Transact(Intent intent, const std::function<Status(Hive&)>& work) {
  static auto* const connection = new posix::SqlConnection(Hive::kFileName);
  return connection->Transact(intent, [&](posix::SqlDatabase& database) {
    Hive hive(database);
    return work(hive);
  });
}

// A key, by its path from another.
struct Place {
  // Implicit, so that helpers such as ReadAt take an id or a KeyPath alike. Only a view of the
  // path is kept, so the caller's text must outlive the call.
  Place(KeyId from, Name along = {}) : start(from), path(along) {}
  Place(KeyPath key) : start(Hive::IdOf(key.root)), path(key.path) {}

  KeyId start;
  Name path;
};

// Gives what `query` makes of a key that exists.
template <typename Query>
auto Look(Place place, Query query) {
  // Replaced by the query's answer, or by the status when the transaction cannot begin, find the
  // key or commit. An error from the query itself stays in `answer` and does not fail the
  // transaction.
  std::invoke_result_t<Query, Hive&, KeyId> answer = Error::kGeneralFailure;
  const Status status = Transact(Intent::kRead, [&](Hive& hive) {
    const auto key = hive.Open(place.start, place.path);
    if (key) answer = query(hive, *key);
    return key.status();
  });
  if (!status) answer = status.error();
  return answer;
}

// A planned fault strikes just before the commit, so a call that would fail anyway is not counted.
Status Change(const std::function<Status(Hive&)>& work) {
  return Transact(Intent::kWrite, [&](Hive& hive) {
    const Status done = work(hive);
    return done ? posix::BeginChange() : done;
  });
}

Result<KeyId> OpenAt(Place place) {
  return Look(place, [](Hive&, KeyId key) -> Result<KeyId> { return key; });
}

Result<Hive::CreatedKey> CreateAt(Place place) {
  // An existing key is opened by reading alone, without the write lock or BeginChange. If another
  // process creates the key between the two transactions, Create finds it and reports it as not
  // new.
  if (const auto existing = OpenAt(place)) return Hive::CreatedKey{*existing, false};
  Result<Hive::CreatedKey> key = Error::kGeneralFailure;
  const Status status = Change([&](Hive& hive) {
    key = hive.Create(place.start, place.path);
    return key.status();
  });
  // Comes before any use of `key`, which may hold an id that was rolled back.
  if (!status) return status.error();
  return key;
}

Status DeleteKeyAt(Place place) {
  return Change([&](Hive& hive) {
    const auto key = hive.Open(place.start, place.path);
    return key ? hive.DeleteKey(*key) : key.status();
  });
}

Result<RegistryValue> ReadAt(Place place, Name name) {
  return Look(place, [&](Hive& hive, KeyId key) { return hive.Read(key, name); });
}

Status WriteAt(Place place, Name name, const RegistryValue& value) {
  return Change([&](Hive& hive) {
    // Missing keys and the value share one transaction, so a failure leaves neither. For an open
    // key the path is empty: Create returns that key or kKeyDeleted, and does not revive it.
    const auto key = hive.Create(place.start, place.path);
    return key ? hive.Write(key->id, name, value) : key.status();
  });
}

Status DeleteValueAt(Place place, Name name) {
  return Change([&](Hive& hive) {
    const auto key = hive.Open(place.start, place.path);
    return key ? hive.DeleteValue(*key, name) : key.status();
  });
}

// A failed read keeps its own error, so a missing value stays distinct from one of the wrong type.
Result<uint32_t> DwordOf(const Result<RegistryValue>& value) { return value ? value->AsDword() : value.error(); }
Result<std::u16string> StringOf(const Result<RegistryValue>& value) {
  return value ? value->AsString() : value.error();
}

}  // namespace

Result<RegistryKey> RegistryKey::Open(KeyPath path) {
  // A root's id is its number, so this temporary key needs no lookup of its own.
  return RegistryKey(Hive::IdOf(path.root), false).OpenSubkey(path.path);
}

Result<RegistryKey> RegistryKey::Create(KeyPath path) {
  return RegistryKey(Hive::IdOf(path.root), false).CreateSubkey(path.path);
}

Result<RegistryKey> RegistryKey::OpenSubkey(Name path) const {
  const auto key = OpenAt({id_, path});
  if (!key) return key.error();
  return RegistryKey(*key, false);
}

Result<RegistryKey> RegistryKey::CreateSubkey(Name path) const {
  const auto key = CreateAt({id_, path});
  if (!key) return key.error();
  return RegistryKey(key->id, key->is_new);
}

Result<RegistryValue> RegistryKey::Read(Name name) const { return ReadAt(id_, name); }
Result<uint32_t> RegistryKey::ReadDword(Name name) const { return DwordOf(Read(name)); }
Result<std::u16string> RegistryKey::ReadString(Name name) const { return StringOf(Read(name)); }

Result<size_t> RegistryKey::ReadInto(Name name, MutableBytes buffer) const {
  const auto value = Read(name);
  if (!value) return value.error();
  // For a value of 12 bytes, a buffer of 8 gives kMoreData before anything is copied, and one of
  // 16 gives 12. An empty one skips this test and gives 12 too.
  if (!buffer.empty() && buffer.size() < value->data.size()) return Error::kMoreData;
  CopyBytes(buffer, value->data);
  return value->data.size();
}

Status RegistryKey::Write(Name name, const RegistryValue& value) const { return WriteAt(id_, name, value); }
Status RegistryKey::WriteDword(Name name, uint32_t number) const { return Write(name, RegistryValue::Dword(number)); }
Status RegistryKey::WriteString(Name name, Name text) const { return Write(name, RegistryValue::String(text)); }

Status RegistryKey::DeleteValue(Name name) const { return DeleteValueAt(id_, name); }

Result<std::vector<std::u16string>> RegistryKey::SubkeyNames() const {
  return Look(id_, [](Hive& hive, KeyId key) { return hive.SubkeyNames(key); });
}

Result<std::vector<std::u16string>> RegistryKey::ValueNames() const {
  return Look(id_, [](Hive& hive, KeyId key) { return hive.ValueNames(key); });
}

Result<RegistryValue> ReadValue(KeyPath key, Name name) { return ReadAt(key, name); }
Result<uint32_t> ReadDword(KeyPath key, Name name) { return DwordOf(ReadAt(key, name)); }
Result<std::u16string> ReadString(KeyPath key, Name name) { return StringOf(ReadAt(key, name)); }

Status WriteValue(KeyPath key, Name name, const RegistryValue& value) { return WriteAt(key, name, value); }
Status WriteDword(KeyPath key, Name name, uint32_t number) { return WriteAt(key, name, RegistryValue::Dword(number)); }
Status WriteString(KeyPath key, Name name, Name text) { return WriteAt(key, name, RegistryValue::String(text)); }

Status DeleteValue(KeyPath key, Name name) { return DeleteValueAt(key, name); }
Status DeleteKey(KeyPath key) { return DeleteKeyAt(key); }
// Any failure counts as absence, even a database that cannot be opened.
bool KeyExists(KeyPath key) { return OpenAt(key).ok(); }

std::optional<std::u16string> ReadPlatformName(size_t buffer_size) {
  const Result<RegistryValue> name = ReadValue(LocalMachine(u"Platform"), u"Name");
  // The size is in bytes and includes a stored NUL: "AB" written as a string takes six, so a
  // `buffer_size` of four gives nothing.
  if (!name || name->data.size() > buffer_size) return std::nullopt;
  return std::u16string(FieldText(WideFromBytes(name->data)));
}

}  // namespace os
