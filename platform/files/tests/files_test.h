#pragma once

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/testing/unit.h"

namespace os {

class Files : public testing::Test {
 protected:
  static void Write(Path path, std::string_view text) { ASSERT_TRUE(WriteFile(path, TextBytes(text))) << ToUtf8(path); }

  // What the file holds, or "error N".
  static std::string Contents(Path path) {
    const auto bytes = ReadFile(path);
    return bytes ? std::string(AsText(*bytes)) : fmt::format("error {}", Number(bytes.error()));
  }

  // The names that fit, with a blank after each, or "error N".
  static std::string Names(Path pattern) {
    const auto entries = FindFiles(pattern);
    if (!entries) return fmt::format("error {}", Number(entries.error()));
    std::string names;
    for (const FileInfo& entry : *entries) names += ToUtf8(entry.name) + ' ';
    return names;
  }

  test::Unit unit_;
};

}  // namespace os
