/*
 * Common ground of the report list and the tree over one QTreeWidget. Items are addressed by
 * numbers, which the derived classes translate through Lookup and NumberOf. Selecting, removing,
 * stylus input and movement keys run inside Reporting, which compares the state before and after.
 * Renaming uses a child node laid over the item's label; whatever removes items ends the edit
 * first, so that edited_ does not outlive its item.
 */
#include "platform/screen/item_view.h"

namespace screen {

ItemView::ItemView(const Birth& birth) : Node(birth, new QTreeWidget) {
  if (Has(ui::kBorderless)) view().setFrameShape(QFrame::NoFrame);
  view().setUniformRowHeights(true);
  view().setIconSize({kIconSide, kIconSide});
  view().setEditTriggers(QAbstractItemView::NoEditTriggers);
  view().setSelectionMode(Has(ui::kMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::SingleSelection);
}

QTreeWidgetItem& ItemView::Item(int item) const {
  QTreeWidgetItem* found = Lookup(item);
  if (!found) throw Refusal{os::Error::kInvalidParameter};
  return *found;
}

void ItemView::SetImages(const std::vector<protocol::IconData>& images) {
  images_.clear();
  for (const protocol::IconData& image : images) {
    images_.append(QPixmap::fromImage(FitIcon(ToQt(image), view().iconSize())));
  }
  for (QTreeWidgetItemIterator item(&view()); *item; ++item) ShowImage(**item, (*item)->data(0, kImageRole).toInt());
}

// The number is stored even if there is no such image. The icon is then empty, and a later
// SetImages can find the number and show the right one.
void ItemView::ShowImage(QTreeWidgetItem& item, int image) const {
  item.setData(0, kImageRole, image);
  item.setIcon(0, images_.value(image));
}

void ItemView::SetItemText(int item, int column, const QString& text) {
  if (column < 0 || column >= view().columnCount()) throw Refusal{os::Error::kInvalidParameter};
  Item(item).setText(column, text);
}

// The old pointers are compared but not followed, so the change may delete the items they point
// to.
void ItemView::Reporting(const std::function<void()>& change) {
  const QTreeWidgetItem* focused = Focused();
  const QList<QTreeWidgetItem*> selected = view().selectedItems();
  change();
  if (Focused() != focused || view().selectedItems() != selected)
    Notify({.type = ui::Notice::kSelected, .item = FocusedItem()});
}

void ItemView::Select(int item) {
  Reporting(
      [&] { view().setCurrentItem(&Item(item), 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows); });
  ScrollTo(item);
}

void ItemView::RemoveItem(int item) {
  // The lookup comes first, so an unknown number is refused before an open edit is lost. The edit
  // must end before the delete, because its notice reads the number from the item.
  const QTreeWidgetItem* removed = &Item(item);
  EndLabelEdit(false);
  Reporting([&] { delete removed; });
}

// Unlike RemoveItem, this gives no notice about the selection; an open edit is still reported as
// cancelled.
void ItemView::Clear() {
  EndLabelEdit(false);
  view().clear();
}

// ---- Editing a label ----

void ItemView::EditLabel(int item, int limit) {
  QTreeWidgetItem& edited = Item(item);
  EndLabelEdit(false);
  // EndLabelEdit leaves the last editor hidden, and it is removed here when the next edit starts.
  if (const Node* old = desktop_.Find(editor_)) Remove(*old);
  view().scrollToItem(&edited);

  // Leaves the icon uncovered and adds a pixel above and below. The right edge then moves to that
  // of the viewport, to give a longer name room.
  QRect bounds = BoundsOf(edited).adjusted(edited.icon(0).isNull() ? 0 : kIconSide + 2, -1, 0, 1);
  bounds.setRight(view().viewport()->geometry().right());
  const protocol::ControlSpec spec{.kind = ui::kEdit, .text = FromQt(edited.text(0)), .bounds = FromQt(bounds)};
  Node& editor = Adopt(MakeLabelEditor({desktop_, this, owner(), spec}, limit, [this] { EndLabelEdit(true); }));
  editor.EnteredByKey();
  editor_ = editor.ref();
  edited_ = &edited;
  Window().RememberFocus(editor);
}

// The editor is only hidden here, since this may run inside one of its own calls.
void ItemView::EndLabelEdit(bool accept) {
  if (!edited_) return;
  // Clearing edited_ before anything else stops a second round: moving the focus away below can
  // call back here through the editor, and that call then returns at once.
  const int item = NumberOf(std::exchange(edited_, nullptr));
  Node* editor = desktop_.Find(editor_);
  if (!editor) return;
  if (&Window().Focus() == editor) Window().RememberFocus(*this);
  editor->Show(false);
  Notify({.type = accept ? ui::Notice::kLabelEdited : ui::Notice::kEditCancelled,
          .item = item,
          .text = FromQt(editor->Text())});
}

// ---- Input ----

void ItemView::Stylus(Touch touch, QPoint at) {
  Reporting([&] { Node::Stylus(touch, at); });
  // The point is relative to the whole view, header included, so a double tap on a column title
  // opens no row.
  const bool on_rows = view().viewport()->geometry().contains(at);
  if (const QTreeWidgetItem* item = ItemAt(at); item && on_rows && touch == Touch::kDoubleTap) {
    Notify({.type = ui::Notice::kOpened, .item = NumberOf(item)});
  }
}

void ItemView::Hold(QPoint at) {
  if (!view().viewport()->geometry().contains(at)) return;
  // Lifting the stylus from a held row must not narrow the selection to that row.
  AbandonPress();
  Notify({.type = ui::Notice::kHeld, .item = ItemAt(at) ? NumberOf(ItemAt(at)) : -1, .at = FromQt(ToScreen(at))});
}

bool ItemView::Key(const ui::KeyEvent& event) {
  using enum ui::Key;
  // The editor has the first chance at a key, and what it refuses arrives here as its parent's.
  // Each such key counts as used, so that none reaches the list or a dialog during an edit, though
  // just Enter and Escape act.
  if (IsEditingLabel()) {
    if (event.key == kEnter || event.key == kEscape) EndLabelEdit(event.key == kEnter);
  } else if (event.key >= kPageUp && event.key <= kDown) {
    Reporting([&] { SendKeyToWidget(event); });
  } else if (event.key == kEnter && Focused() && !TopLevel().IsDialog()) {
    Notify({.type = ui::Notice::kOpened, .item = FocusedItem()});
  } else if (event.key == kF2 && Focused() && Has(ui::kEditableLabels)) {
    Notify({.type = ui::Notice::kEditRequested, .item = FocusedItem()});
  } else {
    return false;
  }
  return true;
}

// ---- For the driver ----

QRect ItemView::BoundsOf(const QTreeWidgetItem& item) const {
  // Cuts the row down to its first column and to the visible area, then moves it from the
  // viewport's coordinates to the view's. An item that is scrolled out of sight gives an empty
  // rectangle.
  QRect cell = view().visualItemRect(&item);
  cell.setRight(view().columnViewportPosition(0) + view().columnWidth(0) - 1);
  return (cell & view().viewport()->rect()).translated(view().viewport()->pos());
}

Element ItemView::DescribeItem(std::string_view item_kind, const QTreeWidgetItem& item) const {
  Element element = Part(item_kind, NumberOf(&item), item.text(0), BoundsOf(item));
  element.value = item.data(0, kImageRole).toInt();
  element.selected = item.isSelected();
  element.focused = &item == Focused();
  return element;
}

}  // namespace screen
