/*
 * Decides which kind a file is, and maps kinds to their masks and texts through one table. What
 * PicInspect reports comes first, and the extension settles the rest.
 */
#include "apps/snapalbum/model/kinds.h"

#include <algorithm>

#include "outside/picconv/picconv.h"
#include "platform/base/text.h"

namespace album {
namespace {

constexpr int kWidestImage = 1160;
constexpr int kHighestImage = 870;

struct KindRow {
  FileKind kind;
  KindMask mask;
  std::u16string_view text;
};

constexpr KindRow kKinds[] = {
    {FileKind::kBmp, kImages, u"BMP ｲﾒｰｼﾞ"},
    {FileKind::kJpeg, kImages, u"JPEG ｲﾒｰｼﾞ"},
    {FileKind::kHandwrittenMemo, kMemos, u"MEM ｲﾒｰｼﾞ"},
    {FileKind::kTextMemo, kMemos, u"TXT ｲﾒｰｼﾞ"},
    {FileKind::kVoice, kVoiceRecordings, u"WAV ｲﾒｰｼﾞ"},
};

// Does not check for a miss, so a new FileKind needs a row in kKinds.
const KindRow& RowOf(FileKind kind) { return *std::ranges::find(kKinds, kind, &KindRow::kind); }

}  // namespace

KindMask MaskOf(FileKind kind) { return RowOf(kind).mask; }

std::u16string_view KindText(FileKind kind) { return RowOf(kind).text; }

std::optional<FileKind> KindOfFile(os::Path file) {
  const auto ends_in = [&](os::Path extension) { return os::EqualsNoCase(os::ExtensionOf(file), extension); };
  const PicFacts picture = PicInspect(std::u16string(file).c_str());
  // ".wav" and ".txt" count only for files that are not pictures.
  if (picture.type == PicType::kNone) {
    if (ends_in(u".wav")) return FileKind::kVoice;
    if (ends_in(u".txt")) return FileKind::kTextMemo;
    return std::nullopt;
  }
  // Stands before the size check, so a handwritten memo may have any size.
  if (picture.type == PicType::kBmp && ends_in(u".mem")) return FileKind::kHandwrittenMemo;
  // Each side has its own limit: 1160 x 870 is listed, 870 x 1160 is not.
  if (picture.width > kWidestImage || picture.height > kHighestImage) return std::nullopt;
  if (picture.type == PicType::kBmp) return FileKind::kBmp;
  if (picture.type == PicType::kJpeg) return FileKind::kJpeg;
  return std::nullopt;
}

// The options add up: "-c -n" gives 1 | 4 = 5.
KindMask KindsInCommandLine(std::u16string_view line) {
  KindMask kinds = 0;
  for (const std::u16string_view word : os::Split(line, u' ')) {
    if (word.ends_with(u"-c")) kinds |= kImages;
    if (word.ends_with(u"-v")) kinds |= kVoiceRecordings;
    if (word.ends_with(u"-n")) kinds |= kMemos;
  }
  return kinds;
}

}  // namespace album
