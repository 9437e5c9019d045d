// WebCacheWipe.exe [FOLDER]: empties the browser's cache, or the given folder.
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "platform/ui/display.h"

namespace {

constexpr os::Path kCacheFolder = u"\\windows\\profiles\\guest\\Temporary Internet Files\\Content.IE5\\";

// What is read-only or in use stays, and with it the folders above it.
void Empty(os::Path folder) {
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) {
    const std::u16string path = os::JoinPath(folder, entry.name);
    if (entry.is_folder()) {
      Empty(path);
      os::RemoveFolder(path).Ignore();
    } else {
      os::DeleteFile(path).Ignore();
    }
  }
}

}  // namespace

uint32_t ProgramMain(std::u16string_view command_line) {
  const ui::WaitCursor busy;
  Empty(command_line.empty() ? kCacheFolder : command_line);
  return 0;
}
