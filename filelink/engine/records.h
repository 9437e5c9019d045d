// The records that travel in frames. Texts are in the terminal's multibyte code page.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/files/file.h"

namespace nexor {

#pragma pack(push, 1)

// Local time.
struct LinkDateTime {
  uint8_t day = 0;
  uint8_t month = 0;
  uint16_t year = 0;
  uint8_t second = 0;
  uint8_t minute = 0;
  uint8_t hour = 0;

  static LinkDateTime From(const os::CalendarTime& time);
  os::CalendarTime ToCalendar() const;
  // As a file keeps it: in UTC, with an even second. Nothing when there is no such day.
  std::optional<os::FileTime> ToFileStamp() const;

  // Each field by itself: the 31st of February passes.
  bool DateInRange() const;
  bool TimeInRange() const;
};
static_assert(sizeof(LinkDateTime) == 7);

struct TransferInfo {
  uint16_t files = 0;
  uint32_t total_bytes = 0;
  uint8_t overwrite = 0;  // 1: read-only files too
};
static_assert(sizeof(TransferInfo) == 7);

struct LinkDiskInfo {
  static constexpr uint8_t kFailed = 2;

  uint32_t total_bytes = 0;
  uint32_t free_bytes = 0;
  uint8_t status = 0;
};
static_assert(sizeof(LinkDiskInfo) == 9);

struct PeerIdRecord {
  uint16_t session_id = 0;
  char protocol_version = 0;
  std::array<char, 3> target_id{};
  char target_kind = 0;
  std::array<char, 16> text{};
};
static_assert(sizeof(PeerIdRecord) == 23);

// What precedes the bytes of a data block.
struct DataTransmitHeader {
  uint8_t code0 = 0;
  uint8_t code1 = 0;
  uint8_t code2 = 0;
  uint32_t value = 0;
  uint8_t code3 = 0;
  std::array<char, 26> name{};
};
static_assert(sizeof(DataTransmitHeader) == 34);

#pragma pack(pop)

struct DataTransmitBlock {
  static constexpr size_t kLongestName = 25;
  static constexpr size_t kMostData = 2000;

  DataTransmitHeader header;
  os::Buffer data;

  // Nothing when the header is not whole. The name and the data are cut to their limits.
  static std::optional<DataTransmitBlock> Decode(os::Bytes bytes);
  os::Buffer Encode() const;
};

struct LinkFileInfo {
  static constexpr size_t kPathOffset = 12;

  uint32_t size = 0;
  LinkDateTime time;
  uint8_t attributes = 0;  // 0: normal
  std::string path;

  static LinkFileInfo Of(const os::FileInfo& file, std::string path);
  // What is missing reads as zeros.
  static LinkFileInfo Decode(os::Bytes bytes);
  os::Buffer Encode() const;

  bool is_folder() const { return (attributes & os::attribute::kFolder) != 0; }
  uint32_t file_attributes() const { return attributes == 0 ? os::attribute::kNormal : attributes; }
};

// The text in a frame's data: up to its NUL, or all of it.
inline std::string_view TextIn(os::Bytes bytes) { return os::AsText(bytes).substr(0, os::AsText(bytes).find('\0')); }

// A record from however many bytes the peer has sent: cut, or filled up with zeros.
template <os::Record T>
T RecordIn(os::Bytes bytes) {
  T record{};
  os::CopyBytes(os::MutableBytesOf(record), bytes);
  return record;
}

}  // namespace nexor
