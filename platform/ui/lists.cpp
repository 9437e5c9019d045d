#include "platform/ui/lists.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/ask.h"

namespace ui {

using namespace protocol;
using std::u16string;
using std::u16string_view;

bool ItemView::SetImages(std::span<const Icon> images) const {
  std::vector<IconData> icons;
  for (const Icon& image : images) icons.push_back(Flatten(image));
  return Ask(kSetImages, Value(), icons);
}
u16string ItemView::ItemText(int item, int column) const { return AskOrEmpty(kItemText, Value(), item, column); }
bool ItemView::SetItemText(int item, u16string_view text, int column) const {
  return Ask(kSetItemText, Value(), item, column, u16string(text));
}
bool ItemView::SetItemImage(int item, int image) const { return Ask(kSetItemImage, Value(), item, image); }
uint32_t ItemView::ItemData(int item) const { return AskOrEmpty(kItemData, Value(), item); }
bool ItemView::Select(int item) const { return Ask(kSelectItem, Value(), item); }
bool ItemView::ScrollTo(int item) const { return Ask(kScrollToItem, Value(), item); }
bool ItemView::Remove(int item) const { return Ask(kRemoveItem, Value(), item); }
bool ItemView::Clear() const { return Ask(kClearItems, Value()); }
bool ItemView::EditLabel(int item, int limit) const { return Ask(kEditLabel, Value(), item, limit); }
bool ItemView::IsEditingLabel() const { return AskOrEmpty(kIsEditingLabel, Value()); }
bool ItemView::EndLabelEdit(bool accept) const { return Ask(kEndLabelEdit, Value(), accept); }

bool ReportList::SetColumns(std::span<const Column> columns) const {
  std::vector<ColumnSpec> specs;
  for (const Column& column : columns) specs.push_back({u16string(column.title), column.width, column.right_aligned});
  return Ask(kSetColumns, Value(), specs);
}
int ReportList::AddRow(const Row& row) const { return Ask(kAddRows, Value(), {row}).value_or(kNone); }
bool ReportList::AddRows(std::span<const Row> rows) const {
  return Ask(kAddRows, Value(), {rows.begin(), rows.end()}).has_value();
}
int ReportList::FocusedRow() const { return Ask(kFocusedItem, Value()).value_or(kNone); }
std::vector<int> ReportList::SelectedRows() const { return AskOrEmpty(kSelectedRows, Value()); }
bool ReportList::SetSelected(int row, bool selected) const { return Ask(kSetRowSelected, Value(), row, selected); }
bool ReportList::SelectAll() const { return Ask(kSelectAllRows, Value()); }

bool ReportList::Sort(const std::function<bool(uint32_t, uint32_t)>& less) const {
  const std::vector<uint32_t> data = AskOrEmpty(kRowData, Value());
  std::vector<int> order(data.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(data[a], data[b]); });
  return Ask(kReorderRows, Value(), order);
}

Tree::Node Tree::Insert(Node parent, const NewNode& node) const {
  return AskOrEmpty(kInsertNode, Value(), parent, node);
}
Tree::Node Tree::Parent(Node node) const { return AskOrEmpty(kNodeParent, Value(), node); }
std::vector<Tree::Node> Tree::Children(Node parent) const { return AskOrEmpty(kNodeChildren, Value(), parent); }
Tree::Node Tree::Selection() const { return AskOrEmpty(kFocusedItem, Value()); }
bool Tree::Expand(Node node, bool expanded) const { return Ask(kExpandNode, Value(), node, expanded); }
bool Tree::SetExpandable(Node node, bool expandable) const { return Ask(kSetExpandable, Value(), node, expandable); }

}  // namespace ui
