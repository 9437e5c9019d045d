/*
 * Lists the files of one folder that belong to the wanted kinds, sorts them and remembers which
 * one is current. Fill reads, sorts and then picks the current entry, while SortBy and Remove work
 * on what Fill left. The current entry is held by serial and not by row, so it survives sorting
 * and removals of other rows. Sort and Remove finish with Renumber, because MakeViewableCurrent
 * relies on ordinals without gaps.
 */
#include "apps/snapalbum/model/catalog.h"

#include <algorithm>
#include <new>
#include <tuple>

#include "apps/snapalbum/model/formats.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/clock.h"

namespace album {
namespace {

// A file that a recording program is still writing cannot be opened, and so has no size and no date yet.
void ReadSizeAndTime(os::Path path, FileEntry& entry) {
  const auto file = os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
  if (!file) return;
  if (const auto info = file->Info()) {
    entry.size = static_cast<uint32_t>(info->size);
    entry.modified = os::ToCalendar(os::ToLocal(info->written));
  }
}

bool Precedes(const FileEntry& a, const FileEntry& b, Column column) {
  const auto day_of = [](const os::CalendarTime& time) { return std::tie(time.year, time.month, time.day); };
  switch (column) {
    case Column::kName: return os::CompareNoCase(StemOf(a.name), StemOf(b.name)) < 0;
    case Column::kSize: return a.size < b.size;
    // Turned round: ascending order puts the higher number first, so kVoice (8) comes before kBmp
    // (1).
    case Column::kKind: return a.kind > b.kind;
    // Only the day counts, so two files of one day are equal here and stay in their earlier order.
    case Column::kDate: return day_of(a.modified) < day_of(b.modified);
  }
  return false;
}

}  // namespace

bool Catalog::Fill(std::u16string folder, KindMask kinds, std::u16string wanted) {
  folder_ = std::move(folder);
  entries_.clear();
  const bool complete = ReadEntries(kinds);
  Sort();
  const auto found =
      std::ranges::find_if(entries_, [&](const FileEntry& entry) { return os::EqualsNoCase(entry.name, wanted); });
  // In an empty folder row 0 does not exist either, and MakeCurrent then leaves nothing current.
  MakeCurrent(found == entries_.end() ? 0 : static_cast<int>(found - entries_.begin()));
  return complete;
}

bool Catalog::ReadEntries(KindMask kinds) try {
  for (const os::FileInfo& file : os::ListFolder(folder_).value_or({})) {
    if (file.is_folder()) continue;
    const std::u16string path = os::JoinPath(folder_, file.name);
    const std::optional<FileKind> kind = KindOfFile(path);
    if (!kind || (MaskOf(*kind) & kinds) == 0) continue;
    entries_.push_back({.serial = static_cast<uint32_t>(entries_.size()), .name = file.name, .kind = *kind});
    ReadSizeAndTime(path, entries_.back());
  }
  return true;
} catch (const std::bad_alloc&) {
  // The entries read so far stay, and Fill still sorts them and picks a current one.
  return false;
}

void Catalog::SortBy(Column column) {
  // Must come before column_ is overwritten, or each column would seem to be chosen again.
  descending_ = column == column_ && !descending_;
  column_ = column;
  Sort();
}

void Catalog::Sort() {
  std::ranges::stable_sort(entries_, [this](const FileEntry& a, const FileEntry& b) {
    // Swapping the arguments, unlike reversing the result, keeps equal entries in their order.
    return descending_ ? Precedes(b, a, column_) : Precedes(a, b, column_);
  });
  Renumber();
}

void Catalog::Renumber() {
  viewable_count_ = 0;
  // A JPEG, a WAV and a BMP in this order get 0, -1 and 1, and the count is 2.
  for (FileEntry& entry : entries_) entry.ordinal = IsViewable(entry.kind) ? viewable_count_++ : -1;
}

void Catalog::Remove(int row) {
  // The row must exist. If it was the current one, its serial now matches nothing and CurrentRow
  // gives -1.
  entries_.erase(entries_.begin() + row);
  Renumber();
}

void Catalog::Rename(int row, std::u16string name) { entries_.at(row).name = std::move(name); }

const FileEntry* Catalog::At(int row) const {
  return row >= 0 && row < std::ssize(entries_) ? &entries_[row] : nullptr;
}

int Catalog::CurrentRow() const {
  const auto found =
      std::ranges::find_if(entries_, [this](const auto& entry) { return entry.serial == current_serial_; });
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void Catalog::MakeCurrent(int row) {
  const FileEntry* entry = At(row);
  current_serial_ = entry ? std::optional(entry->serial) : std::nullopt;
}

bool Catalog::MakeViewableCurrent(int ordinal) {
  if (ordinal < 0 || ordinal >= viewable_count_) return false;
  // The search cannot miss, since Renumber gives each number below viewable_count_ to one entry.
  current_serial_ = std::ranges::find(entries_, ordinal, &FileEntry::ordinal)->serial;
  return true;
}

}  // namespace album
