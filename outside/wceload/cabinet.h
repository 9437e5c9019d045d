#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"

namespace wceload {

struct PackedFile {
  std::u16string name;  // with the folders that the cabinet gives it
  os::Buffer contents;
};

// All the files of a cabinet; nothing when any of them cannot be unpacked, or they are more than a terminal can hold.
std::optional<std::vector<PackedFile>> Unpack(os::Bytes cabinet);

}  // namespace wceload
