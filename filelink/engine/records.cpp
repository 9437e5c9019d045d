#include "filelink/engine/records.h"

#include <algorithm>

#include "platform/kernel/clock.h"

namespace nexor {
namespace {

constexpr uint16_t kFirstYear = 1980;
constexpr uint16_t kLastYear = 2079;

}  // namespace

LinkDateTime LinkDateTime::From(const os::CalendarTime& time) {
  return {.day = static_cast<uint8_t>(time.day),
          .month = static_cast<uint8_t>(time.month),
          .year = time.year,
          .second = static_cast<uint8_t>(time.second),
          .minute = static_cast<uint8_t>(time.minute),
          .hour = static_cast<uint8_t>(time.hour)};
}

os::CalendarTime LinkDateTime::ToCalendar() const {
  return {.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second};
}

std::optional<os::FileTime> LinkDateTime::ToFileStamp() const {
  // A stamp has seven bits for the years since 1980, and counts seconds in twos.
  constexpr int kYearBits = 0x7F;
  os::CalendarTime stamp = ToCalendar();
  stamp.year = static_cast<uint16_t>(kFirstYear + ((year - kFirstYear) & kYearBits));
  stamp.second -= stamp.second % 2;
  const auto local = os::ToFileTime(stamp);
  if (!local) return std::nullopt;
  return os::ToUtc(*local);
}

bool LinkDateTime::DateInRange() const {
  return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= kFirstYear && year <= kLastYear;
}

bool LinkDateTime::TimeInRange() const { return second < 60 && minute < 60 && hour < 24; }

std::optional<DataTransmitBlock> DataTransmitBlock::Decode(os::Bytes bytes) {
  os::ByteReader reader(bytes);
  auto header = reader.Read<DataTransmitHeader>();
  if (!reader.ok()) return std::nullopt;
  header.name.back() = '\0';
  const os::Bytes data = reader.Take(std::min(reader.remaining(), kMostData));
  return DataTransmitBlock{header, {data.begin(), data.end()}};
}

os::Buffer DataTransmitBlock::Encode() const { return os::ByteWriter().Write(header).Append(data).Take(); }

LinkFileInfo LinkFileInfo::Of(const os::FileInfo& file, std::string path) {
  return {.size = static_cast<uint32_t>(file.size),
          .time = LinkDateTime::From(os::ToCalendar(os::ToLocal(file.written))),
          .attributes = static_cast<uint8_t>(file.attributes & ~os::attribute::kNormal),
          .path = std::move(path)};
}

LinkFileInfo LinkFileInfo::Decode(os::Bytes bytes) {
  os::ByteReader reader(bytes);
  return {.size = reader.U32(),
          .time = reader.Read<LinkDateTime>(),
          .attributes = reader.U8(),
          .path = std::string(TextIn(reader.TakeRest()))};
}

os::Buffer LinkFileInfo::Encode() const {
  return os::ByteWriter().U32(size).Write(time).U8(attributes).Append(os::TextBytes(path)).U8(0).Take();
}

}  // namespace nexor
