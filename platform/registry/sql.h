// A SQLite database in the selected unit's folder, which all its processes share. Not for the terminal's software.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/posix/descriptor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace posix {

class SqlRow {
 public:
  explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}

  int64_t Number(int column) const;
  os::Bytes Blob(int column) const;

 private:
  sqlite3_stmt* statement_;
};

// For one thread at a time, and not to be kept over a fork. What it has committed survives the death of any process;
// it never syncs the host's disk.
class SqlDatabase {
 public:
  using Argument = std::variant<int64_t, os::Bytes>;
  enum class Intent { kRead, kWrite };

  // With a `schema` it makes a new database. kNotReady: there is no unit, or no such database.
  static os::Result<SqlDatabase> Open(std::string_view file_name, const char* schema = nullptr);

  // `sql` is one statement and a literal: it is prepared once. `each_row` must not run the same statement.
  os::Status Run(const char* sql, std::initializer_list<Argument> arguments = {},
                 const std::function<void(const SqlRow&)>& each_row = {});

  // Commits when `work` succeeds, and otherwise undoes it.
  os::Status Transact(Intent intent, const std::function<os::Status()>& work);

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  SqlDatabase() = default;

  Descriptor folder_;
  std::unique_ptr<sqlite3, Closer> connection_;
  std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
};

// This process's connection to one database of the selected unit, for all its threads, made when it is first needed.
// Never destroy it: threads and detach entries use it while the process ends.
class SqlConnection {
 public:
  explicit SqlConnection(std::string_view file_name) : file_name_(file_name) {}

  os::Status Transact(SqlDatabase::Intent intent, const std::function<os::Status(SqlDatabase&)>& work);

 private:
  void Close();

  std::string_view file_name_;
  std::mutex mutex_;
  std::optional<SqlDatabase> database_;
};

}  // namespace posix
