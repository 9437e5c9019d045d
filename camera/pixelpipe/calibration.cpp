/*
 * Reads calibration data from a folder, where a missing or short file gives an empty buffer.
 * Shading is fetched again from the system folder when the folder has no complete copy, and the
 * black offset is looked up by key in a short text file.
 */
#include "camera/pixelpipe/calibration.h"

#include <cstdlib>

#include "camera/common/take_text.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace camera {
namespace {

constexpr os::Path kSystemFolder = u"\\Windows";

constexpr size_t kLongestOffsetFile = 256;
constexpr int kMostPairs = 10;
constexpr size_t kLongestValue = 7;

os::Buffer ReadAtMost(os::Path folder, os::Path name, size_t size) {
  auto file =
      os::File::Open(os::JoinPath(folder, name), os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
  if (!file) return {};
  os::Buffer bytes(size);
  // Shrinks the buffer to what was read; a failed read leaves it empty.
  bytes.resize(file->Read(bytes).value_or(0));
  return bytes;
}

}  // namespace

os::Buffer ReadCalibrationFile(os::Path folder, os::Path name, size_t size) {
  os::Buffer bytes = ReadAtMost(folder, name, size);
  return bytes.size() == size ? bytes : os::Buffer{};
}

os::Buffer ReadShading(os::Path folder) {
  const auto read = [&] { return ReadCalibrationFile(folder, kShadingFile, kVgaSize.pixels()); };
  if (os::Buffer shading = read(); !shading.empty()) return shading;
  // The result can be ignored, since a folder that is still missing makes the copy fail.
  os::CreateFolders(folder).Ignore();
  const os::Status copied = os::CopyFile(os::JoinPath(kSystemFolder, kShadingFile), os::JoinPath(folder, kShadingFile),
                                         os::IfExists::kOverwrite);
  return copied ? read() : os::Buffer{};
}

std::optional<int32_t> ReadBlackOffset(os::Path folder, const CalibratedSize& size) {
  const os::Buffer bytes = ReadAtMost(folder, kBlackOffsetFile, kLongestOffsetFile);
  std::string_view text = os::FieldText(os::AsText(bytes));
  for (int pair = 0; pair < kMostPairs && !text.empty(); ++pair) {
    const std::string_view key = TakeUpTo(text, "=");
    const std::string value(TakeUpTo(text, "\n").substr(0, kLongestValue));
    // The copy above gives atoi its closing zero. A value that is not a number counts as 0, not as
    // missing.
    if (key == size.black_offset_key) return std::atoi(value.c_str());
  }
  return std::nullopt;
}

}  // namespace camera
