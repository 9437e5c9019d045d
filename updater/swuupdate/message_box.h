#pragma once

#include "updater/swuupdate/update_view.h"

namespace updater {

// The program's own message box, which stays on top and can close by itself. Returns the button.
int RunMessageBox(const Message& message);

}  // namespace updater
