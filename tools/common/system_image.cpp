#include "tools/common/system_image.h"

#include <algorithm>
#include <array>

#include "platform/files/file_system.h"

namespace tools {
namespace {

constexpr os::Path kDatedFile = u"Windows\\initobj.dat";
constexpr std::u16string_view kGenerationValue = u"Type";

// The packed dates with which the second and the later generations begin.
constexpr std::array<uint32_t, kLatestGeneration - kFirstGeneration> kGenerationStarts{6'01'00'00, 8'01'00'00,
                                                                                       10'01'00'00};

// The decimal number yymmddhh, in UTC.
uint32_t PackedImageDate() {
  const auto file = os::GetFileInfo(kDatedFile);
  if (!file) return 0;
  const os::CalendarTime time = os::ToCalendar(file->written);
  return time.year % 100 * 1'00'00'00 + time.month * 1'00'00 + time.day * 1'00 + time.hour;
}

}  // namespace

uint32_t ImageGeneration() {
  const auto later = std::ranges::upper_bound(kGenerationStarts, PackedImageDate());
  return kFirstGeneration + static_cast<uint32_t>(later - kGenerationStarts.begin());
}

uint32_t RecordedGeneration() { return os::ReadDword(kPlatformKey, kGenerationValue).value_or(0); }

os::Status RecordGeneration(uint32_t generation) { return os::WriteDword(kPlatformKey, kGenerationValue, generation); }

}  // namespace tools
