// The report list and the tree.
#include <QHeaderView>
#include <QTreeWidgetItemIterator>

#include "platform/screen/item_view.h"

namespace screen {
namespace {

// Rows are known by their position from the top, so a number holds just until rows before it are
// removed or the rows are reordered.
class ReportList : public ItemView {
 public:
  explicit ReportList(const Birth& birth) : ItemView(birth) {
    view().setRootIsDecorated(false);
    view().setAllColumnsShowFocus(true);
    view().setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    header().setSectionsClickable(true);
    header().setSectionsMovable(false);
    header().setMinimumSectionSize(kIconSide);
    QObject::connect(&header(), &QHeaderView::sectionClicked, &view(),
                     [this](int column) { Notify({.type = ui::Notice::kHeaderClicked, .item = column}); });
  }

  void SetColumns(const std::vector<protocol::ColumnSpec>& columns) {
    view().setColumnCount(static_cast<int>(columns.size()));
    int index = 0;
    for (const protocol::ColumnSpec& column : columns) {
      view().headerItem()->setText(index, ToQt(column.title));
      // AddRows copies this alignment into the cells, so the columns must be set before the rows
      // are added.
      view().headerItem()->setTextAlignment(index,
                                            (column.right_aligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      view().setColumnWidth(index++, Bounded(column.width));
    }
  }

  // Gives the number of the first new row: with 3 rows present, adding 2 returns 3, and they
  // become 3 and 4. The items are filled before they join the view, which then owns them.
  int AddRows(const std::vector<ui::ReportList::Row>& rows) {
    const int first = Count();
    QList<QTreeWidgetItem*> items;
    for (const ui::ReportList::Row& row : rows) {
      QTreeWidgetItem& item = *items.emplace_back(new QTreeWidgetItem);
      for (int column = 0; column < view().columnCount(); ++column) {
        // Missing cells stay empty, and cells beyond the last column are dropped.
        if (column < std::ssize(row.cells)) item.setText(column, ToQt(row.cells[column]));
        item.setData(column, Qt::TextAlignmentRole, view().headerItem()->data(column, Qt::TextAlignmentRole));
      }
      item.setData(0, kDataRole, row.data);
      ShowImage(item, row.image);
    }
    view().addTopLevelItems(items);
    return first;
  }

  std::vector<uint32_t> RowData() const {
    std::vector<uint32_t> data;
    for (int row = 0; row < Count(); ++row) data.push_back(ItemData(row));
    return data;
  }

  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    // Qt promises no order for the selected rows, hence the sort.
    for (const QModelIndex& index : view().selectionModel()->selectedRows()) rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
  }

  void SetSelected(int row, bool selected) {
    Reporting([&] { Item(row).setSelected(selected); });
  }

  void SelectAll() {
    Reporting([&] { view().selectAll(); });
  }

  // `old_rows` names, for each place, the row that is to take it.
  void Reorder(const std::vector<int>& old_rows) {
    // Item() refuses unknown rows, and the two sizes rule out repeats and gaps, so what passes is
    // a permutation: {2, 0, 1} turns A, B, C into C, A, B. Nothing is changed before this has been
    // checked.
    std::set<int> distinct;
    QList<QTreeWidgetItem*> ordered;
    for (const int row : old_rows) {
      ordered.append(&Item(row));
      distinct.insert(row);
    }
    if (distinct.size() != old_rows.size() || ordered.size() != Count()) throw Refusal{os::Error::kInvalidParameter};

    EndLabelEdit(false);
    // Taking the rows out loses the focus and the selection, so both are kept as item pointers,
    // which stay valid while the positions change. No notice is given, as the same items end up
    // focused and selected.
    QTreeWidgetItem* focused = view().currentItem();
    const QList<QTreeWidgetItem*> selected = view().selectedItems();
    view().invisibleRootItem()->takeChildren();
    view().addTopLevelItems(ordered);
    // NoUpdate moves the focus without touching the selection, which the next line restores.
    view().setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected) item->setSelected(true);
  }

  // Rows are parts from 0 up, and columns from kFirstColumn down.
  QRect Reveal(int part) override {
    // With kFirstColumn at -2, column 0 is part -2 and part -5 is column -2 - (-5) = 3. The whole
    // list, -1, falls through to Node.
    if (part <= kFirstColumn) {
      // The header has no index to scroll to, so the column's cell in the first row serves, which
      // also brings the list to its top. An empty list has no such cell and does not scroll.
      view().scrollTo(view().model()->index(0, kFirstColumn - part));
      return ColumnBounds(kFirstColumn - part);
    }
    if (!Lookup(part)) return Node::Reveal(part);
    ScrollTo(part);
    return BoundsOf(Item(part));
  }

 private:
  static constexpr int kFirstColumn = Element::kWhole - 1;

  QHeaderView& header() const { return *view().header(); }
  int Count() const { return view().topLevelItemCount(); }

  QTreeWidgetItem* Lookup(int item) const override { return view().topLevelItem(item); }
  int NumberOf(const QTreeWidgetItem* item) const override {
    // A null item gives -1. The cast is there because Qt's parameter is not const, though the item
    // is not modified.
    return view().indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
  }

  QRect ColumnBounds(int column) const {
    // The section is measured within the header, so it is clipped there before it is moved to the
    // view's coordinates.
    const QRect section(header().sectionViewportPosition(column), 0, header().sectionSize(column), header().height());
    return (section & header().rect()).translated(header().pos());
  }

  void Detail(Element& element) const override {
    for (int column = 0; column < view().columnCount(); ++column) {
      element.children.push_back(
          Part("column", kFirstColumn - column, view().headerItem()->text(column), ColumnBounds(column)));
    }
    for (int row = 0; row < Count(); ++row) {
      // The reference stays good while the cells are filled, because nothing is added to
      // element.children until the next row.
      Element& described = element.children.emplace_back(DescribeItem("row", Item(row)));
      for (int column = 0; column < view().columnCount(); ++column)
        described.cells.push_back(ItemText(row, column).toStdString());
    }
  }
};

// Nodes get their numbers from a counter and carry them in the item. So a number stays with its
// node when others come or go, and is not handed out again, even after the tree is cleared.
class Tree : public ItemView {
 public:
  explicit Tree(const Birth& birth) : ItemView(birth) {
    view().setHeaderHidden(true);
    view().setIndentation(kIndentation);
    view().header()->setStretchLastSection(false);
    view().header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Qt emits this for a tap on the expander and for a change made through Expand() alike, so the
    // program hears of its own calls too.
    QObject::connect(&view(), &QTreeWidget::itemExpanded, [this](QTreeWidgetItem* item) {
      Notify({.type = ui::Notice::kExpanding, .item = NumberOf(item)});
    });
    QObject::connect(&view(), &QTreeWidget::itemCollapsed, [this](QTreeWidgetItem* item) {
      Notify({.type = ui::Notice::kCollapsed, .item = NumberOf(item)});
    });
  }

  int Insert(int parent_node, const ui::Tree::NewNode& node) {
    QTreeWidgetItem& holder = Holder(parent_node);
    const QString text = ToQt(node.text);
    // Walks back from the end past the texts that sort later, without regard to case. Among
    // "alpha" and "Delta", "beta" passes "Delta" and takes place 1. Equal texts are not passed, so
    // they keep the order in which they came.
    int place = holder.childCount();
    while (place > 0 && holder.child(place - 1)->text(0).compare(text, Qt::CaseInsensitive) > 0) --place;

    auto* item = new QTreeWidgetItem({text});
    item->setData(0, kNumberRole, ++last_node_);
    item->setData(0, kDataRole, node.data);
    ShowImage(*item, node.image);
    // Lets an expandable node show its expander while it has no children yet.
    item->setChildIndicatorPolicy(PolicyFor(node.expandable));
    holder.insertChild(place, item);
    return last_node_;
  }

  // A top-level node has no parent item in Qt, and the null becomes ui::Tree::kNone.
  int ParentOf(int node) const { return NumberOf(Item(node).parent()); }

  std::vector<int> ChildrenOf(int node) const {
    const QTreeWidgetItem& holder = Holder(node);
    std::vector<int> nodes;
    for (int index = 0; index < holder.childCount(); ++index) nodes.push_back(NumberOf(holder.child(index)));
    return nodes;
  }

  void Expand(int node, bool expanded) { Item(node).setExpanded(expanded); }
  void SetExpandable(int node, bool expandable) { Item(node).setChildIndicatorPolicy(PolicyFor(expandable)); }

  // A node's expander is the part with the node's number negated, less one.
  QRect Reveal(int part) override {
    // The expander of node 5 is part -6, and -1 - (-6) gives the 5 back.
    const bool expander = part < Element::kWhole;
    const QTreeWidgetItem* item = Lookup(expander ? Element::kWhole - part : part);
    if (!item) return Node::Reveal(part);
    // Qt also expands collapsed parents on the way, and each of those gives its notice.
    view().scrollToItem(item);
    return expander ? ExpanderBounds(*item) : BoundsOf(*item);
  }

 private:
  static constexpr int kIndentation = 14;

  static QTreeWidgetItem::ChildIndicatorPolicy PolicyFor(bool expandable) {
    return expandable ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless;
  }

  QTreeWidgetItem& Holder(int node) const { return node == ui::Tree::kNone ? *view().invisibleRootItem() : Item(node); }

  QTreeWidgetItem* Lookup(int node) const override {
    // Goes through the whole tree, collapsed branches included, until the number matches; at the
    // end the iterator yields null. The time therefore grows with the number of nodes.
    QTreeWidgetItemIterator item(&view());
    while (*item && NumberOf(*item) != node) ++item;
    return *item;
  }
  int NumberOf(const QTreeWidgetItem* item) const override {
    return item ? item->data(0, kNumberRole).toInt() : ui::Tree::kNone;
  }
  // Here the focus is the selected node and not Qt's current item, which can exist without being
  // selected. With nothing selected it is null, and Enter and F2 then find no node to act on.
  QTreeWidgetItem* Focused() const override { return view().selectedItems().value(0); }

  // The strip of one indentation just left of the label: a label that starts at 28 has its
  // expander from 14 to 27.
  QRect ExpanderBounds(const QTreeWidgetItem& item) const {
    const QRect label = BoundsOf(item);
    return {label.left() - kIndentation, label.top(), kIndentation, label.height()};
  }

  // Nests each node under its parent's element. The flag `open` is true while the nodes above are
  // all expanded, so a node inside a collapsed branch is described, but as not visible.
  void DescribeChildren(const QTreeWidgetItem& holder, bool open, Element& element) const {
    for (int index = 0; index < holder.childCount(); ++index) {
      const QTreeWidgetItem& item = *holder.child(index);
      Element& node = element.children.emplace_back(DescribeItem("node", item));
      node.visible &= open;
      node.checked = item.isExpanded();
      // A node without children has an expander too if it was marked expandable. It goes in ahead
      // of the child nodes.
      if (item.childCount() > 0 || item.childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator) {
        node.children
            .emplace_back(Part("expander", Element::kWhole - node.part, "+" + item.text(0), ExpanderBounds(item)))
            .visible = node.visible;
      }
      DescribeChildren(item, open && item.isExpanded(), node);
    }
  }

  void Detail(Element& element) const override { DescribeChildren(*view().invisibleRootItem(), true, element); }

  int last_node_ = ui::Tree::kNone;
};

}  // namespace

// Any kind but the tree becomes a report list, so the caller must send just these two here.
std::unique_ptr<Node> MakeItemView(const Birth& birth) {
  if (birth.spec.kind == ui::kTree) return std::make_unique<Tree>(birth);
  return std::make_unique<ReportList>(birth);
}

// The first group goes to the common base and serves both kinds of view; the other two need a
// report list and a tree respectively.
void ServeItemViews(CallTable& calls) {
  using namespace protocol;
  calls.Forward(kSetImages, &ItemView::SetImages);
  calls.Forward(kItemText, &ItemView::ItemText);
  calls.Forward(kSetItemText, &ItemView::SetItemText);
  calls.Forward(kSetItemImage, &ItemView::SetItemImage);
  calls.Forward(kItemData, &ItemView::ItemData);
  calls.Forward(kFocusedItem, &ItemView::FocusedItem);
  calls.Forward(kSelectItem, &ItemView::Select);
  calls.Forward(kScrollToItem, &ItemView::ScrollTo);
  calls.Forward(kRemoveItem, &ItemView::RemoveItem);
  calls.Forward(kClearItems, &ItemView::Clear);
  calls.Forward(kEditLabel, &ItemView::EditLabel);
  calls.Forward(kIsEditingLabel, &ItemView::IsEditingLabel);
  calls.Forward(kEndLabelEdit, &ItemView::EndLabelEdit);

  calls.Forward(kSetColumns, &ReportList::SetColumns);
  calls.Forward(kAddRows, &ReportList::AddRows);
  calls.Forward(kRowData, &ReportList::RowData);
  calls.Forward(kSelectedRows, &ReportList::SelectedRows);
  calls.Forward(kSetRowSelected, &ReportList::SetSelected);
  calls.Forward(kSelectAllRows, &ReportList::SelectAll);
  calls.Forward(kReorderRows, &ReportList::Reorder);

  calls.Forward(kInsertNode, &Tree::Insert);
  calls.Forward(kNodeParent, &Tree::ParentOf);
  calls.Forward(kNodeChildren, &Tree::ChildrenOf);
  calls.Forward(kExpandNode, &Tree::Expand);
  calls.Forward(kSetExpandable, &Tree::SetExpandable);
}

}  // namespace screen
