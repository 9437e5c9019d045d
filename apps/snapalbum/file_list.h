// The list control and the preview, kept in step with the catalog.
#pragma once

#include <vector>

#include "apps/snapalbum/preview.h"
#include "platform/ui/lists.h"

namespace album {

class FileList {
 public:
  static constexpr int kId = 5003;

  explicit FileList(Album& album) : album_(album), catalog_(album.catalog) {}

  bool Create(ui::Handle view);

  // Reads the working folder again. The current entry stays selected if its file is still there.
  void Refresh();
  // The same, selecting the file of that name, or else the first.
  void RefreshSelecting(std::u16string name);

  void SortBy(Column column);
  void SelectAll();
  // In rising order. Afterwards the focused row is selected, or the one that has taken its place.
  void Remove(const std::vector<int>& rows);
  void Rename(int row, const std::u16string& name);

  // Frees the rows with their entries and images, and the preview. Nothing is shown any more.
  void Release();

  // The user has moved the focus or the selection.
  void OnSelected(int row);
  void DrawPreview();
  void PaintPreview(const ui::Canvas& canvas, ui::Rect area) const { preview_.Paint(canvas, area); }

  // The row that has the focus and is selected too; ReportList::kNone without one.
  int ChosenRow() const;
  const FileEntry* Chosen() const { return catalog_.At(ChosenRow()); }

  const Catalog& catalog() const { return catalog_; }
  ui::ReportList control() const { return control_; }
  ui::Handle view() const { return view_; }

 private:
  bool ShowEntries();
  int ImageFor(const FileEntry& entry);
  void SelectCurrent();

  Album& album_;
  Catalog& catalog_;
  ui::Handle view_;
  ui::ReportList control_;
  Preview preview_;
  std::vector<FileKind> pictured_kinds_;  // in the order of their images
  std::vector<ui::Icon> images_;
  bool busy_ = false;  // the rows are changing, and what the control reports meanwhile means nothing
};

}  // namespace album
