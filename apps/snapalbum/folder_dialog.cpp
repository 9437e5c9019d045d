// The tree in which the user chooses a folder, and creates, renames and deletes folders on the way.
#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/messages.h"
#include "apps/snapalbum/model/folders.h"
#include "outside/formkit/formkit.h"
#include "platform/base/text.h"

namespace album {
namespace {

using Node = ui::Tree::Node;

enum Id : int { kNewId = 1015, kRenameId = 1018, kDeleteId = 1020, kTreeId = 1022 };

constexpr ui::Control kControls[] = {
    {ui::kTree, kTreeId, {}, {4, 4, 236, 242}, ui::kEditableLabels, {4, 4, 232, 190}},
    {ui::kButton, kNewId, u"新規作成", {4, 247, 78, 269}, ui::kPlain, {238, 4, 316, 26}},
    {ui::kButton, kRenameId, u"名前の変更", {82, 247, 158, 269}, ui::kPlain, {238, 32, 316, 54}},
    {ui::kButton, kDeleteId, u"削除", {162, 247, 236, 269}, ui::kPlain, {238, 60, 316, 82}},
};

enum Image : int { kOpenImage, kClosedImage, kRootImage, kStorageImage };
constexpr ui::Icon kTreeImages[] = {ui::StockIcon::kOpenFolder, ui::StockIcon::kFolder, ui::StockIcon::kComputer,
                                    ui::StockIcon::kStorage};

// A node's data.
enum Flag : uint32_t {
  kIsRoot = 0x01,
  kIsFolder = 0x02,
  kIsDocuments = 0x04,
  kIsStorage = 0x08,
  kNoNew = 0x100,
  kNoRename = 0x200,
  kNoDelete = 0x400,
};

uint32_t FlagsFor(FolderKind kind) {
  if (kind == FolderKind::kOrdinary) return kIsFolder;
  return kIsFolder | kNoRename | kNoDelete | (kind == FolderKind::kStorage ? kIsStorage : kIsDocuments);
}

class FolderDialog final : public CAutoDlg {
 public:
  FolderDialog(os::Path working_folder, FolderPurpose purpose)
      : CAutoDlg({.title = u"ﾌｫﾙﾀﾞ選択", .style = ui::kOkButton, .controls = kControls}),
        working_folder_(working_folder),
        purpose_(purpose) {}

  const std::u16string& chosen() const { return chosen_; }

 private:
  void OnInit() override;
  void OnOk() override;
  void OnCancel() override;
  void OnCommand(int id) override;
  void OnNotice(const ui::Notice& notice) override;

  void CreateIn(Node parent);
  void BeginRenaming(Node node);
  void FinishRenaming(Node node, std::u16string_view typed);
  void DeleteFolderOf(Node node);

  Node Insert(Node parent, const std::u16string& name);
  void Remove(Node node);
  void ListSubfolders(Node node);
  void Expand(Node node);
  void ShowAsOpen(Node node, bool open) const;
  void EnableButtons() const;

  Node ChildNamed(Node parent, os::Path name) const;
  std::u16string PathOf(Node node) const;
  bool Has(Node node, Flag flag) const { return (tree_.ItemData(node) & flag) != 0; }
  bool IsSourceOfMove(Node node) const;

  std::u16string working_folder_;
  FolderPurpose purpose_;
  std::u16string chosen_;
  ui::Tree tree_;
  Node root_ = ui::Tree::kNone;
};

void FolderDialog::OnInit() {
  tree_ = Item<ui::Tree>(kTreeId);
  tree_.SetImages(kTreeImages);
  root_ = tree_.Insert(ui::Tree::kNone, {.text = u"ﾏｲ ｺﾝﾋﾟｭｰﾀ",
                                         .image = kRootImage,
                                         .data = kIsRoot | kNoNew | kNoRename | kNoDelete,
                                         .expandable = true});
  if (root_ == ui::Tree::kNone) return End(ui::kCancel);
  Expand(root_);

  Node node = root_;
  for (const os::Path name : os::Split(working_folder_, u'\\')) {
    if (name.empty()) continue;
    Expand(node);
    const Node child = ChildNamed(node, name);
    if (child == ui::Tree::kNone) break;
    node = child;
  }
  tree_.Select(node);
}

void FolderDialog::OnOk() {
  if (tree_.IsEditingLabel()) {
    tree_.EndLabelEdit(true);
  } else if (const Node node = tree_.Selection(); node == root_ || node == ui::Tree::kNone) {
    ShowError(*this, message::kChooseBelowRoot);
  } else {
    chosen_ = PathOf(node);
    End(ui::kOk);
  }
}

void FolderDialog::OnCancel() {
  if (tree_.IsEditingLabel()) {
    tree_.EndLabelEdit(false);
  } else {
    End(ui::kCancel);
  }
}

void FolderDialog::OnCommand(int id) {
  const Node node = tree_.Selection();
  if (node == ui::Tree::kNone) return;
  if (id == kNewId && !Has(node, kNoNew)) CreateIn(node);
  if (id == kRenameId) BeginRenaming(node);
  if (id == kDeleteId && !Has(node, kNoDelete)) DeleteFolderOf(node);
}

void FolderDialog::OnNotice(const ui::Notice& notice) {
  switch (notice.type) {
    case ui::Notice::kSelected: return EnableButtons();
    case ui::Notice::kExpanding: ListSubfolders(notice.item); return ShowAsOpen(notice.item, true);
    case ui::Notice::kCollapsed: return notice.item == root_ ? Expand(root_) : ShowAsOpen(notice.item, false);
    case ui::Notice::kEditRequested: return BeginRenaming(notice.item);
    case ui::Notice::kLabelEdited: return FinishRenaming(notice.item, notice.text);
    default: return;
  }
}

// ---- Changing folders ----

void FolderDialog::CreateIn(Node parent) {
  const std::u16string folder = PathOf(parent);
  if (folder.size() + 1 + kNewFolderName.size() > kLongestTargetPath) {
    return ShowError(*this, With(message::kFolderTooLong, kNewFolderName));
  }
  const std::optional<std::u16string> name = FreeFolderName(folder);
  if (!name) return;
  if (!os::CreateFolders(os::JoinPath(folder, *name))) return ShowError(*this, message::kFailed);

  ListSubfolders(parent);
  Node node = ChildNamed(parent, *name);
  if (node == ui::Tree::kNone) node = Insert(parent, *name);
  Expand(parent);
  tree_.Select(node);
  BeginRenaming(node);
}

void FolderDialog::BeginRenaming(Node node) {
  if (Has(node, kNoRename)) return;
  if (IsSourceOfMove(node)) return ShowError(*this, message::kCannotRenameSource);
  tree_.EditLabel(node, os::kMaxPath);
}

void FolderDialog::FinishRenaming(Node node, std::u16string_view typed) {
  const Renaming renaming = RenameFolder(PathOf(tree_.Parent(node)), tree_.ItemText(node), typed);
  switch (renaming.result) {
    case Renaming::kDone: tree_.SetItemText(node, renaming.name); return;
    case Renaming::kFailed: return ShowError(*this, message::kFailed);
    case Renaming::kMissing: ShowError(*this, message::kFailed); return Remove(node);
    default: return ExplainRefusedName(*this, renaming.result);
  }
}

void FolderDialog::DeleteFolderOf(Node node) {
  if (IsSourceOfMove(node)) return ShowError(*this, message::kCannotDeleteSource);
  const std::u16string folder = PathOf(node);
  const Confirmation answer = ConfirmDeletion(*this, With(message::kAskDeleteFolder, os::FileNameOf(folder)));
  if (answer.button != ui::kYes) return;
  switch (DeleteFolder(folder, answer.read_only)) {
    case Outcome::kFailed: return ShowError(*this, message::kFailed);
    case Outcome::kProtected: return ShowError(*this, message::kReadOnlyFilesStayed);
    case Outcome::kDone:
    case Outcome::kMissing: return Remove(node);
  }
}

// ---- The tree ----

Node FolderDialog::Insert(Node parent, const std::u16string& name) {
  const std::u16string path = os::JoinPath(PathOf(parent), name);
  const FolderKind kind = parent == root_ ? KindOfFolder(path) : FolderKind::kOrdinary;
  return tree_.Insert(parent, {.text = name,
                               .image = kind == FolderKind::kStorage ? kStorageImage : kClosedImage,
                               .data = FlagsFor(kind),
                               .expandable = !Subfolders(path).empty()});
}

void FolderDialog::Remove(Node node) {
  const Node parent = tree_.Parent(node);
  tree_.Select(parent);
  tree_.Remove(node);
  if (!tree_.Children(parent).empty()) return;
  tree_.Expand(parent, false);
  tree_.SetExpandable(parent, false);
}

void FolderDialog::ListSubfolders(Node node) {
  if (!tree_.Children(node).empty()) return;
  for (const std::u16string& name : Subfolders(PathOf(node))) Insert(node, name);
}

void FolderDialog::Expand(Node node) {
  ListSubfolders(node);
  tree_.Expand(node);
}

void FolderDialog::ShowAsOpen(Node node, bool open) const {
  if (Has(node, kIsFolder) && !Has(node, kIsStorage)) tree_.SetItemImage(node, open ? kOpenImage : kClosedImage);
}

void FolderDialog::EnableButtons() const {
  const Node node = tree_.Selection();
  const bool any = node != ui::Tree::kNone;
  Item(kNewId).Enable(any && !Has(node, kNoNew));
  Item(kRenameId).Enable(any && !Has(node, kNoRename));
  Item(kDeleteId).Enable(any && !Has(node, kNoDelete));
}

Node FolderDialog::ChildNamed(Node parent, os::Path name) const {
  for (const Node child : tree_.Children(parent)) {
    if (os::EqualsNoCase(tree_.ItemText(child), name)) return child;
  }
  return ui::Tree::kNone;
}

std::u16string FolderDialog::PathOf(Node node) const {
  if (node == root_ || node == ui::Tree::kNone) return std::u16string(kRootFolder);
  return os::JoinPath(PathOf(tree_.Parent(node)), tree_.ItemText(node));
}

bool FolderDialog::IsSourceOfMove(Node node) const {
  return purpose_ == FolderPurpose::kMove && os::EqualsNoCase(PathOf(node), working_folder_);
}

}  // namespace

std::optional<std::u16string> ChooseFolder(ui::Handle owner, os::Path working_folder, FolderPurpose purpose) {
  FolderDialog dialog(working_folder, purpose);
  return dialog.Run(owner) == ui::kOk ? std::optional(dialog.chosen()) : std::nullopt;
}

}  // namespace album
