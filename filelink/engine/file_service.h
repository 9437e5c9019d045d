// What the link does to the terminal's files, so that a failure leaves each of them whole.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "filelink/engine/engine_build.h"
#include "filelink/engine/records.h"

namespace nexor {

// The part that is to be appended to a file is received under this name beside it.
inline constexpr std::string_view kAppendPartName = "NX.ADD";

// A copy of a file, as "NX.TMP" beside it, for as long as the file is being changed. It cannot be made while an old
// "NX.TMP" lies there, which may be all that is left of another file.
class Backup {
 public:
  Backup() = default;
  Backup(const Backup&) = delete;
  Backup& operator=(const Backup&) = delete;
  ~Backup();

  os::Status Make(os::Path original);
  // Puts it in the original's place. If that fails it stays where it is.
  void Restore();

  bool made() const { return !path_.empty(); }
  const std::u16string& path() const { return path_; }

 private:
  std::u16string original_;
  std::u16string path_;
};

// A file that is being received. Unless it is completed, all is as before when this goes.
class ReceivedFile {
 public:
  ReceivedFile(const EngineBuild& build, StatusRegister& status, std::u16string path, bool overwrite_read_only)
      : build_(build), status_(status), path_(std::move(path)), overwrite_read_only_(overwrite_read_only) {}
  ReceivedFile(const ReceivedFile&) = delete;
  ReceivedFile& operator=(const ReceivedFile&) = delete;
  ~ReceivedFile();

  bool BackUpOldFile();
  // The first write creates the file.
  bool Write(os::Bytes bytes);
  // Gives it its time stamp and its attributes.
  bool Complete(const LinkFileInfo& info);

 private:
  bool Create();
  bool SetReceivedFileTime(const LinkDateTime& time);

  const EngineBuild& build_;
  StatusRegister& status_;
  const std::u16string path_;
  const bool overwrite_read_only_;

  Backup backup_;
  std::optional<os::File> file_;
  bool complete_ = false;
};

// kInvalidParameter: there is no such day.
os::Status SetFileStamp(os::File& file, const LinkDateTime& time);

// Adds `part` to the end of `target`, or makes it the target if there is none. It may be left behind.
bool AppendReceivedPart(os::Path part, os::Path target);

// Deletes a file of the link's own, read-only or not.
void DeleteTemporaryFile(os::Path path);

// Makes a folder unless it is there. One of the `stores` cannot be made, only mounted.
bool MakeFolder(std::string_view path, std::span<const std::u16string_view> stores);
// Makes every folder on the way to a file.
bool MakeFolders(std::string_view file_path, std::span<const std::u16string_view> stores);

// Of the folder that the "DRIVE" settings or the model give a capital drive letter.
LinkDiskInfo DiskSpace(char letter, Model model);

}  // namespace nexor
