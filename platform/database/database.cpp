/*
 * Keeps databases and their records in two SQL tables, and marks the open databases by locks in a
 * separate file. Reads go through Query and changes through Change, and both end in Transact,
 * which shares one connection; Open calls Transact itself. Pack turns a record into a single blob
 * on its way in and Unpack reverses it. A Database holds the id that Open found and the mark on
 * it, which DeleteDatabase looks for before it removes the row. CreateDatabaseStore has to come
 * first, since only it supplies the schema.
 */
#include "platform/database/database.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/text.h"
#include "platform/database/host_side.h"
#include "platform/files/faults.h"
#include "platform/posix/unit.h"
#include "platform/registry/sql.h"

namespace os {
namespace {

using posix::SqlDatabase;
using posix::SqlRow;
using Intent = SqlDatabase::Intent;
using Work = std::function<Status(SqlDatabase&)>;

constexpr std::string_view kFileName = "databases.db";

// Names are UTF-16 blobs. No id is used twice, so neither a mark nor a record's id comes to mean another.
constexpr const char* kSchema = R"(
  BEGIN;
  CREATE TABLE databases (id INTEGER PRIMARY KEY AUTOINCREMENT, upper_name BLOB UNIQUE, name BLOB, type INTEGER,
                          sort_orders BLOB);
  CREATE TABLE records (id INTEGER PRIMARY KEY AUTOINCREMENT, owner INTEGER REFERENCES databases ON DELETE CASCADE,
                        properties BLOB);
  CREATE INDEX records_by_owner ON records (owner);
  COMMIT;
)";

Status Transact(Intent intent, const Work& work) {
  // Made at the first call and deliberately never deleted, so it stays usable while static objects
  // are destroyed at exit.
  static auto* const connection = new posix::SqlConnection(kFileName);
  return connection->Transact(intent, work);
}

// A planned fault strikes just before the commit, so a call that would fail anyway is not counted.
Status Change(const Work& work) {
  return Transact(Intent::kWrite, [&](SqlDatabase& store) {
    const Status done = work(store);
    return done ? posix::BeginChange() : done;
  });
}

Status Query(const char* sql, std::initializer_list<SqlDatabase::Argument> arguments,
             const std::function<void(const SqlRow&)>& each_row) {
  return Transact(Intent::kRead, [&](SqlDatabase& store) { return store.Run(sql, arguments, each_row); });
}

Result<int64_t> Find(SqlDatabase& store, std::u16string_view name) {
  // Stays kFileNotFound unless a row arrives; upper_name is unique, so there is at most one.
  // "Stock" and "STOCK" are both looked up as "STOCK".
  Result<int64_t> id = Error::kFileNotFound;
  const Status status = store.Run("SELECT id FROM databases WHERE upper_name = ?", {TextBytes(ToUpper(name))},
                                  [&](const SqlRow& row) { id = row.Number(0); });
  if (!status) return status.error();
  return id;
}

// Whoever has a database open leaves a mark: a lock on the byte of this file that has the database's id as its offset.
// It goes with the descriptor, and so with a process that dies. Marks are set and looked for only inside a writing
// transaction, so an open and a delete cannot cross.
class Marks {
 public:
  // Each Marks opens the file anew. The locks belong to that opening and not to the process, so a
  // database that is open in this very process also stops a delete.
  Marks() : file_(open((posix::UnitFolder() + "/databases.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, DEFFILEMODE)) {}

  Status Set(int64_t id) const {
    // A read lock is shared, so any number of openings can mark the same id.
    struct flock mark = Byte(F_RDLCK, id);
    return fcntl(file_.get(), F_OFD_SETLK, &mark) == 0 ? kOk : Error::kTooManyOpenFiles;
  }

  Status CheckUnmarked(int64_t id) const {
    // F_OFD_GETLK sets nothing: it asks whether a write lock would fit, which any other opening's
    // read lock prevents, and answers F_UNLCK if it would.
    struct flock mark = Byte(F_WRLCK, id);
    if (fcntl(file_.get(), F_OFD_GETLK, &mark) != 0) return Error::kTooManyOpenFiles;
    return mark.l_type == F_UNLCK ? kOk : Error::kSharingViolation;
  }

 private:
  static struct flock Byte(short type, int64_t id) {
    // The fields left out become zero; l_pid has to be zero for these locks.
    return {.l_type = type, .l_whence = SEEK_SET, .l_start = id, .l_len = 1};
  }

  posix::Descriptor file_;
};

// Nothing when the value does not suit the property's type.
std::optional<Bytes> ValueBytes(const Property& property) {
  // The type comes from the identifier and must agree with what the variant holds. The result is
  // only a view, so a blob must outlive it.
  const PropertyType type = TypeOfProperty(property.id);
  if (const auto* text = std::get_if<std::u16string>(&property.value)) {
    if (type == PropertyType::kString && text->find(u'\0') == text->npos) return TextBytes(*text);
  } else if (const auto* blob = std::get_if<Buffer>(&property.value)) {
    if (type == PropertyType::kBlob) return *blob;
  } else if (type != PropertyType::kString && type != PropertyType::kBlob) {
    // Text and blobs are handled above, so the variant can only hold the number here.
    return BytesOf(std::get<uint64_t>(property.value));
  }
  return std::nullopt;
}

// A record is stored as the identifier, size and bytes of each property.
Result<Buffer> Pack(const DatabaseRecord& record) {
  if (record.empty() || record.size() > kMostProperties) return Error::kInvalidParameter;
  ByteWriter packed;
  for (const Property& property : record) {
    const auto value = ValueBytes(property);
    if (!value) return Error::kInvalidParameter;
    // A record of one number takes 4 + 4 + 8 = 16 bytes. Unpack relies on this order, and a change
    // to it would make stored records unreadable.
    packed.U32(property.id).U32(static_cast<uint32_t>(value->size())).Append(*value);
  }
  return packed.Take();
}

DatabaseRecord Unpack(Bytes packed) {
  DatabaseRecord record;
  for (ByteReader reader(packed); reader.remaining() != 0;) {
    const uint32_t id = reader.U32();
    // The inner call reads the size first, and Take then moves past that many bytes to the next
    // property.
    const Bytes value = reader.Take(reader.U32());
    switch (TypeOfProperty(id)) {
      case PropertyType::kString: record.push_back({id, WideFromBytes(value)}); break;
      case PropertyType::kBlob: record.push_back({id, Buffer(value.begin(), value.end())}); break;
      // Pack lets only numbers through for these types, so there are eight bytes to read.
      default: record.push_back({id, ByteReader(value).Read<uint64_t>()});
    }
  }
  return record;
}

}  // namespace

Result<std::vector<DatabaseInfo>> ListDatabases() {
  std::vector<DatabaseInfo> databases;
  const Status status = Query("SELECT name, type, sort_orders FROM databases ORDER BY id", {}, [&](const SqlRow& row) {
    DatabaseInfo info{WideFromBytes(row.Blob(0)), static_cast<uint32_t>(row.Number(1))};
    // CreateDatabase wrote the orders one after another without a count, so they are read until
    // the blob ends.
    for (ByteReader orders(row.Blob(2)); orders.remaining() != 0;) info.sort_orders.push_back(orders.Read<SortOrder>());
    databases.push_back(std::move(info));
  });
  if (!status) return status.error();
  return databases;
}

Status CreateDatabase(const DatabaseInfo& info) {
  if (info.name.empty() || info.name.size() > kLongestDatabaseName || info.sort_orders.size() > kMostSortOrders)
    return Error::kInvalidParameter;
  ByteWriter orders;
  for (const SortOrder& order : info.sort_orders) orders.Write(order);
  return Change([&](SqlDatabase& store) -> Status {
    const auto existing = Find(store, info.name);
    // Only kFileNotFound lets the insert go ahead. The lookup and the insert share a writing
    // transaction, so no other program can create the name in between.
    if (existing.error() != Error::kFileNotFound) return existing ? Error::kAlreadyExists : existing.error();
    return store.Run("INSERT INTO databases (upper_name, name, type, sort_orders) VALUES (?, ?, ?, ?)",
                     {TextBytes(ToUpper(info.name)), TextBytes(info.name), int64_t{info.type}, orders.bytes()});
  });
}

Status DeleteDatabase(std::u16string_view name) {
  return Change([&](SqlDatabase& store) {
    const auto id = Find(store, name);
    // The temporary Marks closes its file at the end of this statement; it is needed only for the
    // question.
    const Status unused = id ? Marks().CheckUnmarked(*id) : id.status();
    // The records are left to the schema's ON DELETE CASCADE.
    return unused ? store.Run("DELETE FROM databases WHERE id = ?", {*id}) : unused;
  });
}

// The mark lasts as long as this object. Moving a Database hands over the pointer, so the lock is
// neither dropped nor taken again.
struct Database::State {
  int64_t id = 0;
  Marks marks;
};

Database::Database(std::unique_ptr<State> state) : state_(std::move(state)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

Result<Database> Database::Open(std::u16string_view name) {
  std::unique_ptr<State> state;
  // Writes no row, yet asks for a writing transaction: otherwise a delete could come between
  // finding the id and marking it.
  const Status status = Transact(Intent::kWrite, [&](SqlDatabase& store) {
    const auto id = Find(store, name);
    if (!id) return id.status();
    state = std::make_unique<State>();
    state->id = *id;
    return state->marks.Set(*id);
  });
  if (!status) return status.error();
  return Database(std::move(state));
}

Result<std::vector<Database::RecordId>> Database::Records() const {
  std::vector<RecordId> records;
  const Status status = Query("SELECT id FROM records WHERE owner = ? ORDER BY id", {state_->id},
                              [&](const SqlRow& row) { records.push_back(row.Number(0)); });
  if (!status) return status.error();
  return records;
}

Result<DatabaseRecord> Database::Read(RecordId record) const {
  Result<DatabaseRecord> properties = Error::kNotFound;
  // The owner is compared too, so the id of another database's record gives kNotFound.
  const Status status = Query("SELECT properties FROM records WHERE owner = ? AND id = ?", {state_->id, record},
                              [&](const SqlRow& row) { properties = Unpack(row.Blob(0)); });
  if (!status) return status.error();
  return properties;
}

Status Database::Add(const DatabaseRecord& record) const {
  // Packed before the transaction, so a record that is refused never reaches the store.
  const auto packed = Pack(record);
  if (!packed) return packed.status();
  return Change([&](SqlDatabase& store) {
    return store.Run("INSERT INTO records (owner, properties) VALUES (?, ?)", {state_->id, Bytes(*packed)});
  });
}

Status Database::DeleteAllRecords() const {
  return Change([&](SqlDatabase& store) { return store.Run("DELETE FROM records WHERE owner = ?", {state_->id}); });
}

}  // namespace os

os::Status posix::CreateDatabaseStore() { return SqlDatabase::Open(os::kFileName, os::kSchema).status(); }
