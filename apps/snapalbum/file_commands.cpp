#include "apps/snapalbum/file_commands.h"

#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/messages.h"
#include "platform/base/text.h"

namespace album {
namespace {

std::u16string CountText(const std::vector<int>& rows) { return os::DecimalText(rows.size()); }

// Nothing if the user declines.
std::optional<ReadOnly> AskToDelete(const FileList& list, const std::vector<int>& rows) {
  if (rows.size() > 1) {
    const Confirmation answer = ConfirmDeletion(list.view(), With(message::kAskDeleteSeveral, CountText(rows)));
    return answer.button == ui::kYes ? std::optional(answer.read_only) : std::nullopt;
  }
  const FileEntry& entry = *list.catalog().At(rows.front());
  const auto info = os::GetFileInfo(list.catalog().PathOf(entry));
  const message::Text question = info && info->is_read_only() ? message::kAskDeleteReadOnly : message::kAskDelete;
  return Ask(list.view(), With(question, entry.name)) ? std::optional(ReadOnly::kInclude) : std::nullopt;
}

message::Text MoveQuestion(bool overwrites, bool read_only) {
  if (overwrites) return read_only ? message::kAskOverwriteReadOnly : message::kAskOverwrite;
  return read_only ? message::kAskMoveReadOnly : message::kAskMove;
}

// This and MoveSeveral give false if the user declines.
bool MoveOne(const FileList& list, const FileEntry& entry, os::Path target_folder) {
  const auto source = os::GetFileInfo(list.catalog().PathOf(entry));
  if (!source) {
    ShowError(list.view(), message::kFailed);
    return true;
  }
  const bool overwrites = os::FileExists(os::JoinPath(target_folder, entry.name));
  if (!Ask(list.view(), With(MoveQuestion(overwrites, source->is_read_only()), entry.name))) return false;

  const Outcome outcome = MoveToFolder(list.catalog().folder(), entry.name, target_folder,
                                       overwrites ? os::IfExists::kOverwrite : os::IfExists::kFail);
  if (outcome == Outcome::kMissing) ShowError(list.view(), message::kFileUnavailable);
  if (outcome == Outcome::kFailed) ShowError(list.view(), message::kFailed);
  return true;
}

bool MoveSeveral(const FileList& list, const std::vector<int>& rows, os::Path target_folder) {
  const Confirmation answer = ConfirmMove(list.view(), With(message::kAskMoveSeveral, CountText(rows)));
  if (answer.button == ui::kCancel) return false;
  const os::IfExists if_exists = answer.button == ui::kYes ? os::IfExists::kOverwrite : os::IfExists::kFail;

  bool failed = false;
  for (const int row : rows) {
    const FileEntry& entry = *list.catalog().At(row);
    if (answer.read_only == ReadOnly::kSpare) {
      const auto source = os::GetFileInfo(list.catalog().PathOf(entry));
      failed |= !source;
      if (!source || source->is_read_only()) continue;
    }
    if (if_exists == os::IfExists::kFail && os::FileExists(os::JoinPath(target_folder, entry.name))) continue;
    failed |= MoveToFolder(list.catalog().folder(), entry.name, target_folder, if_exists) != Outcome::kDone;
  }
  if (failed) ShowError(list.view(), message::kFailed);
  return true;
}

}  // namespace

void CopySelected(FileList& list) {
  const FileEntry* entry = list.Chosen();
  if (!entry || list.control().SelectedRows().size() != 1) return;
  if (const auto copy = Duplicate(list.catalog().folder(), entry->name)) list.RefreshSelecting(*copy);
}

void DeleteSelected(FileList& list) {
  const std::vector<int> rows = list.control().SelectedRows();
  const std::optional<ReadOnly> read_only = rows.empty() ? std::nullopt : AskToDelete(list, rows);
  if (!read_only) return;

  std::vector<int> gone;
  bool failed = false;
  for (const int row : rows) {
    const Outcome outcome = Delete(list.catalog().PathOf(*list.catalog().At(row)), *read_only);
    if (outcome == Outcome::kDone || outcome == Outcome::kMissing) gone.push_back(row);
    failed |= outcome == Outcome::kFailed;
  }
  list.Remove(gone);
  if (failed) ShowError(list.view(), message::kFailed);
}

void MoveSelected(FileList& list) {
  const std::vector<int> rows = list.control().SelectedRows();
  if (rows.empty()) return;
  const auto target = ChooseFolder(list.view(), list.catalog().folder(), FolderPurpose::kMove);
  if (!target || os::EqualsNoCase(*target, list.catalog().folder())) return;

  const bool tried =
      rows.size() == 1 ? MoveOne(list, *list.catalog().At(rows.front()), *target) : MoveSeveral(list, rows, *target);
  if (tried) list.RefreshSelecting({});
}

void BeginRenaming(const FileList& list, int row) {
  if (list.catalog().At(row)) list.control().EditLabel(row, os::kMaxPath);
}

void FinishRenaming(FileList& list, int row, std::u16string_view typed) {
  const FileEntry* entry = list.catalog().At(row);
  if (!entry) return;
  const Renaming renaming = RenameFile(list.catalog().folder(), entry->name, typed);
  switch (renaming.result) {
    case Renaming::kDone: return list.Rename(row, renaming.name);
    case Renaming::kFailed: ShowError(list.view(), message::kFailed); return list.Refresh();
    case Renaming::kMissing: ShowError(list.view(), message::kFileUnavailable); return list.RefreshSelecting({});
    default: return ExplainRefusedName(list.view(), renaming.result);
  }
}

}  // namespace album
