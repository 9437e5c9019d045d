// The PC's drive "C:": a host folder. No path leads out of it, through ".." or a link.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/calendar.h"

namespace sim::pc {

using HostPath = std::filesystem::path;

inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kFolder = 0x10;
inline constexpr uint8_t kArchive = 0x20;

// Seven bytes: day, month, year, second, minute, hour.
os::CalendarTime ReadTime(os::ByteReader& reader);
os::Buffer TimeBytes(const os::CalendarTime& time);

// A file as a frame describes it.
struct Entry {
  uint32_t size = 0;
  os::CalendarTime time;
  uint8_t attributes = 0;
  std::u16string path;

  static Entry Decode(os::Bytes bytes);
  os::Buffer Encode() const;
};

// Up to and with the last backslash, and what follows it.
std::u16string_view DirectoryOf(std::u16string_view path);
std::u16string_view NameOf(std::u16string_view path);

class Drive {
 public:
  explicit Drive(HostPath root) : root_(std::move(root)) {}

  // Where the file is or would be, in any letter case. Nothing for another drive or a path that would lead out.
  std::optional<HostPath> Locate(std::u16string_view path) const;
  std::optional<Entry> Describe(std::u16string_view path) const;
  // The files that fit a pattern, by name.
  std::vector<Entry> Find(std::u16string_view pattern, bool subfolders) const;

  // Gives a file the entry's time and attributes.
  bool Stamp(const HostPath& file, const Entry& entry);

  const HostPath& root() const { return root_; }

 private:
  HostPath root_;
  // The host keeps only whether a file is read-only.
  std::map<HostPath, uint8_t> attributes_;
};

}  // namespace sim::pc
