// How much a store holds. Private to this folder.
#pragma once

#include "platform/files/file_system.h"
#include "platform/files/tree.h"

namespace os::tree {

// The bytes of a file, or of all the files in a folder.
uint64_t BytesIn(const Entry& entry);

class Capacity {
 public:
  // Of a mounted store, or with an empty name of the main memory.
  explicit Capacity(Path store);

  bool is_limited() const { return limit_.has_value(); }
  // kDiskFull: a file cannot grow like that.
  Status CheckGrowth(uint64_t old_size, uint64_t new_size) const;
  DiskSpace Space() const;

 private:
  std::string host_folder_;
  std::optional<uint64_t> limit_;
};

}  // namespace os::tree
