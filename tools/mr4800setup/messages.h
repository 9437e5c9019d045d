// The setup library's message boxes.
#pragma once

#include "platform/ui/handle.h"

namespace tools {

enum class Notice : uint8_t {
  kWrongTerminal,
  kVersionPresent,
  kInstallFailed,
  kInstallDone,
  kRemovalRefused,
  kUninstallFailed,
  kUninstallDone,
};

// Returns when the user has dismissed it.
void Show(Notice notice, ui::Handle parent);

}  // namespace tools
