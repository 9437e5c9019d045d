// The kinds of files that the album knows, and the sets of them that it can be asked to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/files/path.h"

namespace album {

// The numbers decide the order when the list is sorted by kind.
enum class FileKind : int32_t { kBmp = 1, kJpeg = 2, kHandwrittenMemo = 6, kTextMemo = 7, kVoice = 8 };

using KindMask = uint32_t;
inline constexpr KindMask kImages = 1;
inline constexpr KindMask kVoiceRecordings = 2;
inline constexpr KindMask kMemos = 4;
inline constexpr KindMask kAllKinds = kImages | kVoiceRecordings | kMemos;

// Whether the picture views show it.
constexpr bool IsViewable(FileKind kind) {
  return kind == FileKind::kBmp || kind == FileKind::kJpeg || kind == FileKind::kHandwrittenMemo;
}

KindMask MaskOf(FileKind kind);
std::u16string_view KindText(FileKind kind);

// Nothing for a file that is never listed: one of another kind, or an image larger than the camera's largest.
std::optional<FileKind> KindOfFile(os::Path file);

// What the options "-c", "-v" and "-n" ask for; 0 without any.
KindMask KindsInCommandLine(std::u16string_view line);

}  // namespace album
