#include "apps/unitclone/export.h"
#include "apps/unitclone/transfer_file.h"

namespace unitclone {
namespace {

bool WriteDatabase(TransferWriter& file, const os::DatabaseInfo& info) {
  const auto database = os::Database::Open(info.name);
  const auto records = database ? database->Records() : database.error();
  if (!records) return false;
  file.BeginDatabase(info);
  for (const os::Database::RecordId id : *records) {
    const auto record = database->Read(id);
    if (!record) return false;
    file.WriteDatabaseRecord(*record);
  }
  file.EndDatabase();
  return file.ok();
}

}  // namespace

Outcome ExportDatabases(os::Path path, Selection selection, Progress& progress) {
  TransferWriter file(path);
  if (selection.Has(Item::kDatabases)) {
    const auto databases = os::ListDatabases();
    if (!databases) return Outcome::kSendFailed;
    progress.Begin(Step::kExportDatabases);
    for (const os::DatabaseInfo& info : *databases) {
      if (!WriteDatabase(file, info)) return Outcome::kSendFailed;
    }
    progress.Finish();
  }
  return file.Close() ? Outcome::kDone : Outcome::kSendFailed;
}

}  // namespace unitclone
