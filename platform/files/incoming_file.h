// Private to this folder.
#pragma once

#include "platform/files/tree.h"

namespace os::tree {

// A file that is written beside the tree and enters it in one step, so that a failure or a power cut leaves no trace.
// The unit has one at a time: its maker holds the Lock.
class IncomingFile {
 public:
  static Result<IncomingFile> Create();

  int descriptor() const { return file_.get(); }
  Status CopyFrom(int source) const;

  // Puts it in the place of `target`, which need not exist, and hands it over, open for reading and writing.
  Result<posix::Descriptor> Place(const Entry& target, uint32_t attributes, FileTime written);

 private:
  explicit IncomingFile(posix::Descriptor file) : file_(std::move(file)) {}

  posix::Descriptor file_;
};

}  // namespace os::tree
