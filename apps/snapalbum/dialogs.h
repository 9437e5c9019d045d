// The album's dialogs. Each is modal, and one that edits settings stores them on OK only.
#pragma once

#include <optional>
#include <string>

#include "apps/snapalbum/model/catalog.h"
#include "apps/snapalbum/model/settings.h"
#include "platform/ui/handle.h"

namespace album {

void EditCameraOptions(ui::Handle owner);
void EditVoiceOptions(ui::Handle owner);
void EditMemoOptions(ui::Handle owner);
void EditOtherOptions(ui::Handle owner, bool camera_fitted);
void EditSlideOptions(ui::Handle owner, SlideSettings& settings);

// Of the current entry.
void ShowProperties(ui::Handle owner, const Catalog& catalog);

void AdjustBrightness(ui::Handle owner, std::u16string_view description);

// When files are to be moved, the folder that they are in can be neither renamed nor deleted.
enum class FolderPurpose : uint8_t { kBrowse, kMove };

// Nothing if the user cancels.
std::optional<std::u16string> ChooseFolder(ui::Handle owner, os::Path working_folder, FolderPurpose purpose);

}  // namespace album
