#include <algorithm>

#include "apps/unitclone/import.h"
#include "apps/unitclone/transfer_file.h"

namespace unitclone {
namespace {

// One that another program has open cannot be deleted, and so keeps its own type and sort orders.
os::Result<os::Database> OpenEmptied(const os::DatabaseInfo& info) {
  const os::Status deleted = os::DeleteDatabase(info.name);
  if (deleted.error() == os::Error::kSharingViolation) {
    auto database = os::Database::Open(info.name);
    const os::Status emptied = database ? database->DeleteAllRecords() : database.status();
    if (!emptied) return emptied.error();
    return database;
  }
  if (!deleted && deleted.error() != os::Error::kFileNotFound) return deleted.error();
  if (const os::Status created = os::CreateDatabase(info); !created) return created.error();
  return os::Database::Open(info.name);
}

bool ImportDatabase(TransferReader& file) {
  const auto section = file.ReadDatabase();
  if (!section) return false;
  const auto database = OpenEmptied(section->info);
  return database &&
         std::ranges::all_of(section->records, [&](const auto& record) { return database->Add(record).ok(); });
}

}  // namespace

Outcome ImportDatabases(os::Bytes contents, Progress& progress) {
  TransferReader file(contents);
  // Of a record with any other tag, only the header is passed over.
  while (const auto header = file.ReadHeader()) {
    if (header->tag == tag::kHeader) {
      if (!file.ReadKnownVersion()) break;
      progress.Begin(Step::kImportDatabases);
    } else if (header->tag == tag::kDatabase) {
      if (!ImportDatabase(file)) break;
    } else if (header->tag == tag::kEnd) {
      progress.Finish();
      return Outcome::kDone;
    }
  }
  return Outcome::kReceiveFailed;
}

}  // namespace unitclone
