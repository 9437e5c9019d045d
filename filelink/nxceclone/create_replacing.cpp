/*
 * Creates a file even where an old one is in use, by renaming the old one first. Names known to be
 * at risk are moved at once; others only after a sharing or lock violation, followed by one more
 * attempt.
 */
#include "filelink/nxceclone/create_replacing.h"

#include "filelink/engine/file_service.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace nexor {
namespace {

constexpr std::u16string_view kAsideEnding = u".#$%";

bool MayBeRunning(os::Path path) {
  return os::EndsWithNoCase(path, u".DLL") || os::EqualsNoCase(path, u"\\Windows\\nxceclone.exe") ||
         os::EqualsNoCase(path, u"\\Windows\\unitclone.exe");
}

// The ending takes the place of the name's last characters, or of all of a shorter name's.
void MoveAside(os::Path path) {
  if (!os::FileExists(path)) return;
  // "\Windows\nxceclone.exe" becomes "\Windows\nxceclone.#$%".
  const size_t replaced = std::min(os::FileNameOf(path).size(), kAsideEnding.size());
  const std::u16string aside = std::u16string(path.substr(0, path.size() - replaced)).append(kAsideEnding);
  // Without this test, a path that already has the ending would be deleted by the next step.
  if (os::EqualsNoCase(aside, path)) return;
  DeleteTemporaryFile(aside);
  os::MoveFile(path, aside).Ignore();
}

}  // namespace

os::Result<os::File> CreateReplacing(os::Path path) {
  if (MayBeRunning(path)) MoveAside(path);
  auto file = CreateAlways(path);
  if (file.error() != os::Error::kSharingViolation && file.error() != os::Error::kLockViolation) return file;
  MoveAside(path);
  return CreateAlways(path);
}

}  // namespace nexor
