/*
 * Builds a file under a fixed name in the unit's folder, outside the tree, and renames it onto its
 * target once contents, mode and time are complete.
 */
#include "platform/files/incoming_file.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cstdio>

#include "platform/posix/unit.h"

namespace os::tree {
namespace {

std::string IncomingPath() { return posix::UnitFolder() + "/incoming"; }

}  // namespace

Result<IncomingFile> IncomingFile::Create() {
  // A failure or power cut may have left an old one behind. With it gone, O_EXCL makes sure that
  // the file is new and empty.
  unlink(IncomingPath().c_str());
  auto file = OpenOnHost(IncomingPath(), O_RDWR | O_CREAT | O_EXCL);
  if (!file) return file.error();
  return IncomingFile(*std::move(file));
}

Status IncomingFile::CopyFrom(int source) const {
  constexpr size_t kAtOnce = size_t{1} << 30;
  for (off_t offset = 0;;) {
    // With an offset of its own, sendfile starts at the source's first byte and leaves the
    // source's position alone. It may copy less than asked, so only 0 ends the loop.
    const ssize_t copied = sendfile(file_.get(), source, &offset, kAtOnce);
    if (copied < 0) return HostError();
    if (copied == 0) return kOk;
  }
}

Result<posix::Descriptor> IncomingFile::Place(const Entry& target, uint32_t attributes, FileTime written) {
  // Writing has moved the position, and the receiver expects to begin at the start.
  if (lseek(file_.get(), 0, SEEK_SET) != 0) return HostError();
  if (fchmod(file_.get(), ModeFor(attributes & kSettableAttributes)) != 0) return HostError();
  if (const Status stamped = Stamp(file_.get(), written); !stamped) return stamped.error();
  if (const Status folder = MakeOwnFolderFor(target); !folder) return folder.error();
  // Last of the steps that can fail, so until here the target is untouched.
  if (rename(IncomingPath().c_str(), target.own_path.c_str()) != 0) return HostError();
  StampFolderOf(target);
  return std::move(file_);
}

}  // namespace os::tree
