// The files that a job keeps in the program's folder. Everything travels under its own full path, so that folder must
// be the same on both terminals.
#pragma once

#include <string>

#include "platform/files/file.h"

namespace unitclone {

inline constexpr os::Path kStartUpFolder = u"\\Windows\\スタートアップ";

struct ControlPaths {
  explicit ControlPaths(os::Path program_folder);

  std::u16string script;
  std::u16string registry_file;
  std::u16string database_file;
  std::u16string temporary_folder;  // carries the StartUp folder's files
  std::u16string link_program;
};

// A new hidden file, written in large pieces. The first failure sticks, so a writer need check only at the end.
class ControlFile {
 public:
  explicit ControlFile(os::Path path);

  void Append(os::Bytes bytes);
  bool ok() const { return file_.ok(); }
  // Whether all of it is in the file.
  [[nodiscard]] bool Close();

 private:
  void Flush();

  os::Result<os::File> file_;
  os::ByteWriter pending_;
};

// Deletes a file, read-only or not, if that can be done.
void Discard(os::Path file);

}  // namespace unitclone
