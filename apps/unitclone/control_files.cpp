#include "apps/unitclone/control_files.h"

#include "platform/files/file_system.h"

namespace unitclone {
namespace {

constexpr size_t kWriteSize = 32 * 1024;

os::Result<os::File> CreateHidden(os::Path path) {
  // An old file would keep its attributes.
  Discard(path);
  return os::File::Open(path, os::Access::kWrite, os::Creation::kCreateAlways, os::Share::kNone,
                        os::attribute::kHidden);
}

}  // namespace

ControlPaths::ControlPaths(os::Path program_folder)
    : script(os::JoinPath(program_folder, u"$Script.$$$")),
      registry_file(os::JoinPath(program_folder, u"$CopyStart.$$$")),
      database_file(os::JoinPath(program_folder, u"$DBStart.$$$")),
      temporary_folder(os::JoinPath(program_folder, u"$UnitCloneTmp")),
      link_program(os::JoinPath(program_folder, u"NxceClone.exe")) {}

ControlFile::ControlFile(os::Path path) : file_(CreateHidden(path)) {}

void ControlFile::Append(os::Bytes bytes) {
  if (pending_.Append(bytes).size() >= kWriteSize) Flush();
}

bool ControlFile::Close() {
  Flush();
  return file_ && file_->Close();
}

void ControlFile::Flush() {
  const os::Buffer bytes = std::exchange(pending_, {}).Take();
  if (!file_) return;
  if (const os::Status written = file_->Write(bytes); !written) file_ = written.error();
}

void Discard(os::Path file) {
  if (os::DeleteFile(file).error() != os::Error::kAccessDenied) return;
  if (os::SetAttributes(file, os::attribute::kNormal)) os::DeleteFile(file).Ignore();
}

}  // namespace unitclone
