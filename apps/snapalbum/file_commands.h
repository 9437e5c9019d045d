// What the user can do to the selected files, with the questions and messages that go with it. The list must not be
// refreshed from elsewhere while one of these runs.
#pragma once

#include "apps/snapalbum/file_list.h"

namespace album {

void CopySelected(FileList& list);
void DeleteSelected(FileList& list);
void MoveSelected(FileList& list);

void BeginRenaming(const FileList& list, int row);
void FinishRenaming(FileList& list, int row, std::u16string_view typed);

}  // namespace album
