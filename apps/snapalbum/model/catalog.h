// The files of the working folder that the album shows, in the order of the list's rows.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "apps/snapalbum/model/kinds.h"
#include "platform/base/calendar.h"

namespace album {

struct FileEntry {
  uint32_t serial = 0;  // stays with the entry until the next Fill, wherever sorting takes it
  int ordinal = -1;     // its number among the viewable entries, if it is one
  std::u16string name;
  uint32_t size = 0;
  os::CalendarTime modified{.month = 1, .day = 1};  // local time
  FileKind kind{};
};

enum class Column : uint8_t { kName, kSize, kKind, kDate };

class Catalog {
 public:
  // Reads a folder, and makes the entry called `wanted` current, or else the first. False if memory ran out before
  // all its files were read.
  bool Fill(std::u16string folder, KindMask kinds, std::u16string wanted);

  // Ascending, unless the entries are sorted that way by this column already. Equal entries keep their order.
  void SortBy(Column column);

  void Remove(int row);
  void Rename(int row, std::u16string name);

  const std::u16string& folder() const { return folder_; }
  std::u16string PathOf(const FileEntry& entry) const { return os::JoinPath(folder_, entry.name); }
  std::span<const FileEntry> entries() const { return entries_; }
  // Null if there is no such row.
  const FileEntry* At(int row) const;
  int viewable_count() const { return viewable_count_; }

  // The entry that the preview and the picture views show, if there is one.
  const FileEntry* Current() const { return At(CurrentRow()); }
  int CurrentRow() const;
  void MakeCurrent(int row);
  // False if no entry has that ordinal.
  bool MakeViewableCurrent(int ordinal);

 private:
  bool ReadEntries(KindMask kinds);
  void Sort();
  void Renumber();

  std::u16string folder_;
  std::vector<FileEntry> entries_;
  std::optional<uint32_t> current_serial_;
  int viewable_count_ = 0;
  Column column_ = Column::kName;
  bool descending_ = false;
};

}  // namespace album
