// The databases of the object store: named sets of records, each a list of typed properties. Names are in any letter
// case. What has been written survives a reset or a power cut. Every change may give kDiskFull.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/result.h"

namespace os {

inline constexpr size_t kLongestDatabaseName = 31;
inline constexpr size_t kMostSortOrders = 4;
inline constexpr size_t kMostProperties = 0xFFFF;

// The low half of a property's identifier. A value of any other type (integers, times, ...) is eight plain bytes.
enum class PropertyType : uint16_t { kString = 31, kBlob = 65 };

constexpr PropertyType TypeOfProperty(uint32_t id) { return static_cast<PropertyType>(id & 0xFFFF); }

struct Property {
  uint32_t id = 0;
  std::variant<uint64_t, std::u16string, Buffer> value;

  bool operator==(const Property&) const = default;
};

using DatabaseRecord = std::vector<Property>;

// Kept for the programs that ask for it; records are always listed oldest first.
struct SortOrder {
  uint32_t property = 0;
  uint32_t flags = 0;

  bool operator==(const SortOrder&) const = default;
};
static_assert(sizeof(SortOrder) == 8);

struct DatabaseInfo {
  std::u16string name;
  uint32_t type = 0;  // whatever its creator means by it
  std::vector<SortOrder> sort_orders = {};

  bool operator==(const DatabaseInfo&) const = default;
};

// Oldest first.
Result<std::vector<DatabaseInfo>> ListDatabases();

// kAlreadyExists. kInvalidParameter: the name is empty or too long, or the sort orders are too many.
Status CreateDatabase(const DatabaseInfo& info);

// kFileNotFound. kSharingViolation: it is open, in this process or another.
Status DeleteDatabase(std::u16string_view name);

// An open database. Any number of programs may read and change it at once.
class Database {
 public:
  using RecordId = int64_t;

  // kFileNotFound: there is no such database.
  static Result<Database> Open(std::u16string_view name);

  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;
  ~Database();

  // As they are at this moment, oldest first.
  Result<std::vector<RecordId>> Records() const;
  // kNotFound: the database has no such record.
  Result<DatabaseRecord> Read(RecordId record) const;

  // kInvalidParameter: it has no properties or too many, a value is not of its property's type, or a text holds a NUL.
  Status Add(const DatabaseRecord& record) const;
  Status DeleteAllRecords() const;

 private:
  struct State;
  explicit Database(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

}  // namespace os
