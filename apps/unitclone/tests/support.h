/*
 * Puts files and databases on the test unit and reads them back as plain values that a test can
 * compare. The Put helpers assert their own steps, but a failed assertion ends only the helper,
 * not the calling test. The readers differ on what is missing: a file gives a marker text, while a
 * database has to exist.
 */
#pragma once

#include "apps/unitclone/progress.h"
#include "platform/base/text.h"
#include "platform/database/database.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"
#include "platform/testing/unit.h"

namespace unitclone {

inline constexpr uint32_t kNumber = 0x00010003;
inline constexpr uint32_t kText = 0x0002001F;
inline constexpr uint32_t kData = 0x00030041;

inline constexpr auto kOwnerKey = os::CurrentUser(u"ControlPanel\\Owner");

class RecordedProgress : public Progress {
 public:
  void SetPosition(int percent) override { positions.push_back(percent); }
  // Turns true once that many positions are recorded: a value of 3 cancels after the third update,
  // while the default is never reached.
  bool cancelled() const override { return positions.size() >= cancel_at_update; }

  std::vector<int> positions;
  size_t cancel_at_update = SIZE_MAX;

 private:
  void ShowTexts(Step) override {}
  void Hold() override {}
};

// These work on the selected unit.

inline void PutFile(os::Path path, std::string_view contents, uint32_t attributes = os::attribute::kArchive) {
  // The attributes come last, so that a read-only file still gets its contents.
  ASSERT_TRUE(os::CreateFolders(os::FolderOf(path)) && os::WriteFile(path, os::TextBytes(contents)) &&
              os::SetAttributes(path, attributes));
}

inline std::string FileText(os::Path path) {
  const auto contents = os::ReadFile(path);
  return contents ? std::string(os::AsText(*contents)) : "<missing>";
}

inline void PutDatabase(const os::DatabaseInfo& info, const std::vector<os::DatabaseRecord>& records) {
  os::DeleteDatabase(info.name).Ignore();
  ASSERT_TRUE(os::CreateDatabase(info));
  for (const os::DatabaseRecord& record : records) ASSERT_TRUE(os::Database::Open(info.name)->Add(record));
}

inline std::vector<os::DatabaseRecord> RecordsOf(std::u16string_view name) {
  const os::Database database = *os::Database::Open(name);
  std::vector<os::DatabaseRecord> records;
  for (const auto id : *database.Records()) records.push_back(*database.Read(id));
  return records;
}

}  // namespace unitclone
