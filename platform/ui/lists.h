// The report list and the tree. What they tell their window is listed with ui::Notice.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/handle.h"

namespace ui {

inline constexpr int kNoImage = -1;

// What the two have in common. An item is a row's index, or a tree's node.
class ItemView : public Handle {
 public:
  using Handle::Handle;

  // The icons that items name by index.
  bool SetImages(std::span<const Icon> images) const;

  std::u16string ItemText(int item, int column = 0) const;
  bool SetItemText(int item, std::u16string_view text, int column = 0) const;
  bool SetItemImage(int item, int image) const;
  // A number of the program's own, which stays with the item.
  uint32_t ItemData(int item) const;

  // Gives the item the focus, makes it the only selected one and scrolls to it.
  bool Select(int item) const;
  bool ScrollTo(int item) const;
  bool Remove(int item) const;
  bool Clear() const;

  // Opens an edit over the item's label, which ends in kLabelEdited (Enter, or a tap elsewhere) or kEditCancelled.
  bool EditLabel(int item, int limit) const;
  bool IsEditingLabel() const;
  bool EndLabelEdit(bool accept) const;
};

class ReportList : public ItemView {
 public:
  using ItemView::ItemView;

  static constexpr int kNone = -1;

  struct Column {
    std::u16string_view title;
    int width;
    bool right_aligned = false;
  };
  struct Row {
    std::vector<std::u16string> cells;
    int image = kNoImage;
    uint32_t data = 0;
  };

  bool SetColumns(std::span<const Column> columns) const;

  // Appends a row and returns its index, or kNone.
  int AddRow(const Row& row) const;
  // Appends many in one request.
  bool AddRows(std::span<const Row> rows) const;

  // The row that has the focus, selected or not; kNone if there is none.
  int FocusedRow() const;
  // In rising order.
  std::vector<int> SelectedRows() const;
  // Leaves the focus and the other rows as they are.
  bool SetSelected(int row, bool selected) const;
  bool SelectAll() const;

  // Orders the rows by their data. Equal rows keep their order, and every row its focus and selection.
  bool Sort(const std::function<bool(uint32_t a, uint32_t b)>& less) const;
};

class Tree : public ItemView {
 public:
  using ItemView::ItemView;

  // Never used twice in one tree.
  using Node = int;
  static constexpr Node kNone = 0;

  struct NewNode {
    std::u16string text;
    int image = kNoImage;
    uint32_t data = 0;
    bool expandable = false;  // shows the expand button before there are children
  };

  // Inserts among the parent's children (kNone: at the top) in the order of their texts, ignoring case.
  Node Insert(Node parent, const NewNode& node) const;

  Node Parent(Node node) const;
  std::vector<Node> Children(Node parent) const;
  Node Selection() const;

  // Gives kExpanding or kCollapsed if that is a change.
  bool Expand(Node node, bool expanded = true) const;
  bool SetExpandable(Node node, bool expandable) const;
};

}  // namespace ui
