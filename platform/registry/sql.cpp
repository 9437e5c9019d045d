/*
 * Runs SQL on a database in the unit's folder, which processes share through SQLite's locks. Open
 * sets up a connection, Run prepares a statement once and hands over its rows, and Transact
 * encloses a callback between BEGIN and COMMIT or ROLLBACK. SqlConnection adds a mutex for the
 * threads of one process, opens the database when first needed and drops it when the unit is
 * deselected.
 */
#include "platform/registry/sql.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/base/scope_exit.h"
#include "platform/posix/unit.h"

namespace posix {
namespace {

// A short log is quickly read by the next process that has to recover it.
constexpr const char* kSettings = "PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON; PRAGMA wal_autocheckpoint = 100";
// The mode is stored in the database file, so later connections find it set. It cannot change
// inside a transaction, so it must come before the schema's BEGIN.
constexpr const char* kSettingsWhenNew = "PRAGMA journal_mode = WAL";

// SQLite takes no path of more than 512 bytes, so it gets one through the descriptor of the unit's folder, and a file
// system that leaves that path as it is.
const char* UnresolvingFileSystem() {
  // Static, because SQLite keeps a pointer to a registered file system.
  static sqlite3_vfs file_system = *sqlite3_vfs_find(nullptr);
  [[maybe_unused]] static const int kRegistered = [] {
    file_system.zName = "unit";
    // The default method follows links, which would turn the short path back into the folder's
    // full one.
    file_system.xFullPathname = [](sqlite3_vfs*, const char* path, int size, char* full_path) {
      sqlite3_snprintf(size, full_path, "%s", path);
      return SQLITE_OK;
    };
    return sqlite3_vfs_register(&file_system, false);
  }();
  return file_system.zName;
}

// Waits in real time, since the unit's clock may be stopped. The other process is busy and soon done, or dies and
// loses its lock.
int WaitForOtherProcess(void*, int) {
  constexpr useconds_t kPause = 200;
  usleep(kPause);
  // True makes SQLite try again, so the wait has no limit.
  return true;
}

os::Status ToStatus(int code) {
  switch (code) {
    case SQLITE_OK:
    case SQLITE_DONE: return os::kOk;
    case SQLITE_FULL:
    case SQLITE_TOOBIG: return os::Error::kDiskFull;
    case SQLITE_NOMEM: return os::Error::kNotEnoughMemory;
    case SQLITE_CANTOPEN: return os::Error::kNotReady;
    case SQLITE_READONLY: return os::Error::kAccessDenied;
    default: return os::Error::kGeneralFailure;
  }
}

int Bind(sqlite3_stmt* statement, int index, const SqlDatabase::Argument& argument) {
  if (const auto* number = std::get_if<int64_t>(&argument)) return sqlite3_bind_int64(statement, index, *number);
  const os::Bytes bytes = std::get<os::Bytes>(argument);
  // A null pointer would make it NULL.
  if (bytes.empty()) return sqlite3_bind_zeroblob(statement, index, 0);
  // SQLite keeps this pointer and makes no copy, so the bytes must stay alive until the statement
  // has run.
  return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

}  // namespace

int64_t SqlRow::Number(int column) const { return sqlite3_column_int64(statement_, column); }

// The result points into SQLite's memory and ends with the next step or reset of the statement.
os::Bytes SqlRow::Blob(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
  return {data, static_cast<size_t>(sqlite3_column_bytes(statement_, column))};
}

void SqlDatabase::Closer::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void SqlDatabase::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

os::Result<SqlDatabase> SqlDatabase::Open(std::string_view file_name, const char* schema) {
  SqlDatabase database;
  database.folder_ = Descriptor(open(UnitFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!database.folder_) return os::Error::kNotReady;

  // With descriptor 7 and registry.db this is /proc/self/fd/7/registry.db. The folder stays open
  // with the database, since SQLite reaches the log through the same path.
  const std::string path = fmt::format("/proc/self/fd/{}/{}", database.folder_.get(), file_name);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (schema ? SQLITE_OPEN_CREATE : 0);
  sqlite3* connection = nullptr;
  int code = sqlite3_open_v2(path.c_str(), &connection, flags, UnresolvingFileSystem());
  // SQLite can hand back a connection even when opening fails, so it is owned before the code is
  // looked at.
  database.connection_.reset(connection);
  if (code == SQLITE_OK) code = sqlite3_busy_handler(connection, WaitForOtherProcess, nullptr);
  // The first script runs at every opening, as foreign_keys holds for one connection only; without
  // it deletions would not cascade.
  for (const char* script : {kSettings, schema ? kSettingsWhenNew : nullptr, schema}) {
    if (code == SQLITE_OK && script) code = sqlite3_exec(connection, script, nullptr, nullptr, nullptr);
  }
  if (code != SQLITE_OK) return ToStatus(code).error();
  return database;
}

os::Status SqlDatabase::Run(const char* sql, std::initializer_list<Argument> arguments,
                            const std::function<void(const SqlRow&)>& each_row) {
  // Found by the pointer, not by the text. If preparing fails, the entry stays empty and the next
  // call tries again.
  auto& statement = statements_[sql];
  if (!statement) {
    sqlite3_stmt* prepared = nullptr;
    const int code = sqlite3_prepare_v3(connection_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    if (code != SQLITE_OK) return ToStatus(code);
    statement.reset(prepared);
  }
  // An unfinished statement would hold its lock and refuse new bindings. A reset keeps the old
  // bindings, so each call must pass all its arguments.
  const os::ScopeExit reset([&] { sqlite3_reset(statement.get()); });
  int index = 0;
  for (const Argument& argument : arguments) {
    if (const int code = Bind(statement.get(), ++index, argument); code != SQLITE_OK) return ToStatus(code);
  }
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (each_row) each_row(SqlRow(statement.get()));
  }
  return ToStatus(code);
}

os::Status SqlDatabase::Transact(Intent intent, const std::function<os::Status()>& work) {
  // A writer takes the lock at once and waits here. Had it begun as a reader, SQLite could refuse
  // it the lock after another process had written.
  if (const os::Status begun = Run(intent == Intent::kWrite ? "BEGIN IMMEDIATE" : "BEGIN"); !begun) return begun;
  // Covers a failed COMMIT too. Its own result is ignored, since SQLite may have rolled back
  // already and the earlier error is the one to return.
  os::ScopeExit undo([&] { Run("ROLLBACK").Ignore(); });
  if (const os::Status done = work(); !done) return done;
  if (const os::Status committed = Run("COMMIT"); !committed) return committed;
  undo.Dismiss();
  return os::kOk;
}

os::Status SqlConnection::Transact(SqlDatabase::Intent intent, const std::function<os::Status(SqlDatabase&)>& work) {
  const std::lock_guard lock(mutex_);
  if (!database_) {
    auto opened = SqlDatabase::Open(file_name_);
    if (!opened) return opened.status();
    database_.emplace(*std::move(opened));
    // The connection belongs to this unit's folder. After Close, the next call opens the database
    // of the unit selected by then.
    OnUnitDeselected([this] { Close(); });
  }
  return database_->Transact(intent, [&] { return work(*database_); });
}

void SqlConnection::Close() {
  // Waits for a running transaction to end before the database goes.
  const std::lock_guard lock(mutex_);
  database_.reset();
}

}  // namespace posix
