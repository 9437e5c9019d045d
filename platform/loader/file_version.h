#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace os {

// The version resource that VERSION gives a deliverable in its CMakeLists.txt.
struct FileVersion {
  std::u16string text;  // such as "2, 0, 0, 0"
  std::array<uint16_t, 4> parts;
};

// kNotFound: the file has no version resource. Otherwise the errors of opening it.
Result<FileVersion> ReadFileVersion(std::u16string_view path);

}  // namespace os
