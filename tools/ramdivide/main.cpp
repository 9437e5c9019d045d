// RamDivide.exe: gives the object store as many kilobytes of the RAM as a text file says.
#include <algorithm>
#include <array>
#include <charconv>

#include "platform/files/file.h"
#include "platform/kernel/process.h"
#include "platform/storage/storage_manager.h"

namespace {

constexpr os::Path kSizeFile = u"\\FlashDisk\\RamDivide.txt";
constexpr size_t kLongestText = 256;
constexpr uint64_t kKilobyte = 1024;

// The number that starts the file, or 0. One that is too large must not wrap round to a size that would be accepted.
os::Result<uint32_t> ReadKilobytes() {
  auto file = os::File::Open(kSizeFile, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
  if (!file) return file.error();
  std::array<uint8_t, kLongestText> bytes;
  const std::string_view text = os::AsText(os::Bytes(bytes).first(file->Read(bytes).value_or(0)));
  uint32_t kilobytes = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), kilobytes);
  return parsed.ec == std::errc::result_out_of_range ? UINT32_MAX : kilobytes;
}

}  // namespace

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  const auto kilobytes = ReadKilobytes();
  if (!kilobytes) return 0;
  if (const auto division = os::GetMemoryDivision()) {
    const uint64_t pages = *kilobytes * kKilobyte / division->page_size;
    os::SetMemoryDivision(static_cast<uint32_t>(std::min<uint64_t>(pages, UINT32_MAX))).Ignore();
  }
  return 0;
}
