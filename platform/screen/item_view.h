// What the report list and the tree have in common.
#pragma once

#include <QTreeWidget>

#include "platform/screen/controls.h"

namespace screen {

class ItemView : public Node {
 public:
  void SetImages(const std::vector<protocol::IconData>& images);

  QString ItemText(int item, int column) const { return Item(item).text(column); }
  void SetItemText(int item, int column, const QString& text);
  void SetItemImage(int item, int image) { ShowImage(Item(item), image); }
  uint32_t ItemData(int item) const { return DataOf(Item(item)); }

  int FocusedItem() const { return NumberOf(Focused()); }
  void Select(int item);
  void ScrollTo(int item) { view().scrollToItem(&Item(item)); }
  void RemoveItem(int item);
  void Clear();

  void EditLabel(int item, int limit);
  bool IsEditingLabel() const { return edited_ != nullptr; }
  void EndLabelEdit(bool accept);

  bool TakesFocus() const override { return true; }
  void Stylus(Touch touch, QPoint at) override;
  void Hold(QPoint at) override;
  bool Key(const ui::KeyEvent& event) override;

 protected:
  enum Role { kDataRole = Qt::UserRole, kImageRole, kNumberRole };

  explicit ItemView(const Birth& birth);

  QTreeWidget& view() const { return static_cast<QTreeWidget&>(widget()); }

  // Between items and the numbers that programs know them by. Null gives the kind's "none".
  virtual QTreeWidgetItem* Lookup(int item) const = 0;
  virtual int NumberOf(const QTreeWidgetItem* item) const = 0;
  virtual QTreeWidgetItem* Focused() const { return view().currentItem(); }
  QTreeWidgetItem& Item(int item) const;

  static uint32_t DataOf(const QTreeWidgetItem& item) { return item.data(0, kDataRole).toUInt(); }
  void ShowImage(QTreeWidgetItem& item, int image) const;

  // Runs a change, and gives one notice if it has touched the focus or the selection.
  void Reporting(const std::function<void()>& change);

  // Of the item's first cell, as far as it shows.
  QRect BoundsOf(const QTreeWidgetItem& item) const;
  Element DescribeItem(std::string_view item_kind, const QTreeWidgetItem& item) const;

 private:
  QTreeWidgetItem* ItemAt(QPoint at) const { return view().itemAt(at - view().viewport()->pos()); }
  void SizeChanged() override { EndLabelEdit(true); }

  QList<QIcon> images_;
  QTreeWidgetItem* edited_ = nullptr;
  Ref editor_ = 0;
};

}  // namespace screen
