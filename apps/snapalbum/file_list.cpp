#include "apps/snapalbum/file_list.h"

#include <algorithm>
#include <unordered_map>

#include "apps/snapalbum/messages.h"
#include "apps/snapalbum/model/formats.h"
#include "platform/base/text.h"
#include "platform/shell/shell.h"
#include "platform/ui/display.h"

namespace album {
namespace {

// In the order of Column.
constexpr ui::ReportList::Column kColumns[] = {
    {u"名前", 90},
    {u"ｻｲｽﾞ", 50, /*right_aligned=*/true},
    {u"種類", 50},
    {u"更新日", 50},
};

}  // namespace

bool FileList::Create(ui::Handle view) {
  view_ = view;
  control_ = view.Add<ui::ReportList>({ui::kReportList, kId, {}, {}, ui::kMultiSelect | ui::kEditableLabels});
  return control_.SetColumns(kColumns);
}

void FileList::Refresh() {
  const FileEntry* current = catalog_.Current();
  RefreshSelecting(current ? current->name : u"");
}

void FileList::RefreshSelecting(std::u16string name) {
  const std::u16string folder = LoadWorkPath();
  if (!os::EqualsNoCase(folder, catalog_.folder())) name.clear();

  bool complete = false;
  {
    const ui::WaitCursor wait_cursor;
    complete = catalog_.Fill(folder, album_.kinds, name);
    complete &= ShowEntries();
    SelectCurrent();
  }
  control_.SetFocus();
  if (!complete && control_.Exists()) ShowError(view_, message::kOutOfMemory);
}

bool FileList::ShowEntries() {
  std::vector<ui::ReportList::Row> rows;
  for (const FileEntry& entry : catalog_.entries()) {
    rows.push_back({.cells = {std::u16string(StemOf(entry.name)), SizeText(entry.size, kShortUnits),
                              std::u16string(KindText(entry.kind)), DateText(entry.modified)},
                    .image = ImageFor(entry),
                    .data = entry.serial});
  }
  return control_.Clear() && control_.SetImages(images_) && control_.AddRows(rows);
}

// A kind keeps the icon that the shell had for the first of its files.
int FileList::ImageFor(const FileEntry& entry) {
  const auto image = static_cast<int>(std::ranges::find(pictured_kinds_, entry.kind) - pictured_kinds_.begin());
  if (image == std::ssize(images_)) {
    pictured_kinds_.push_back(entry.kind);
    images_.push_back(shell::FileIcon(catalog_.PathOf(entry)));
  }
  return image;
}

void FileList::SelectCurrent() {
  busy_ = true;
  if (catalog_.Current()) control_.Select(catalog_.CurrentRow());
  busy_ = false;
  DrawPreview();
}

void FileList::SortBy(Column column) {
  catalog_.SortBy(column);
  std::unordered_map<uint32_t, size_t> rows;
  for (const FileEntry& entry : catalog_.entries()) rows.emplace(entry.serial, rows.size());
  control_.Sort([&](uint32_t a, uint32_t b) { return rows[a] < rows[b]; });
  if (const int row = ChosenRow(); row != ui::ReportList::kNone) control_.ScrollTo(row);
}

void FileList::SelectAll() {
  const ui::WaitCursor wait_cursor;
  busy_ = true;
  control_.SelectAll();
  busy_ = false;
}

void FileList::Remove(const std::vector<int>& rows) {
  const int focused = std::max(control_.FocusedRow(), 0);
  const auto removed_above = std::ranges::lower_bound(rows, focused) - rows.begin();
  busy_ = true;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    catalog_.Remove(*row);
    control_.Remove(*row);
  }
  busy_ = false;
  if (catalog_.entries().empty()) return Refresh();
  catalog_.MakeCurrent(static_cast<int>(std::min(focused - removed_above, std::ssize(catalog_.entries()) - 1)));
  SelectCurrent();
}

void FileList::Rename(int row, const std::u16string& name) {
  catalog_.Rename(row, name);
  control_.SetItemText(row, StemOf(name));
}

void FileList::Release() {
  busy_ = true;
  control_.Clear();
  control_.SetImages({});
  catalog_ = Catalog();
  pictured_kinds_.clear();
  images_.clear();
  preview_.Release();
}

void FileList::OnSelected(int row) {
  if (busy_ || !catalog_.At(row)) return;
  catalog_.MakeCurrent(row);
  DrawPreview();
}

void FileList::DrawPreview() {
  if (album_.settings.preview != 0) preview_.Update(catalog_, view_);
}

int FileList::ChosenRow() const {
  const int row = control_.FocusedRow();
  return std::ranges::binary_search(control_.SelectedRows(), row) ? row : ui::ReportList::kNone;
}

}  // namespace album
