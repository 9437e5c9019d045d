/*
 * Maps the backslash paths that frames carry onto a host folder, and turns host files into entries
 * and back. Describe and Find reach the host through Locate, which walks a path one name at a
 * time, so the rule against leaving the folder sits in one place. Attributes that the host cannot
 * hold stay in a map in memory: Stamp fills it and Describe reads it, under the path that Locate
 * gives, so they last no longer than the Drive.
 */
#include "sim/pc/drive.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/path.h"
#include "platform/kernel/clock.h"

namespace sim::pc {
namespace {

namespace fs = std::filesystem;

// A folder that cannot be opened gives an empty list. Sorting makes the result independent of the
// host's own directory order, which Find and Child both rely on.
std::vector<std::u16string> NamesIn(const HostPath& folder) {
  std::vector<std::u16string> names;
  std::error_code empty_then;
  for (const auto& entry : fs::directory_iterator(folder, empty_then)) {
    names.push_back(os::ToWide(entry.path().filename().string()));
  }
  std::ranges::sort(names);
  return names;
}

// An exact match wins, then the first name in sorted order that differs only in letter case.
// Failing both, the name stays as written, so that a new file gets the spelling that was asked
// for.
HostPath Child(const HostPath& folder, std::u16string_view name) {
  std::error_code ignored;
  HostPath as_written = folder / os::ToUtf8(name);
  if (fs::exists(as_written, ignored)) return as_written;
  for (const std::u16string& existing : NamesIn(folder)) {
    if (os::EqualsNoCase(existing, name)) return folder / os::ToUtf8(existing);
  }
  return as_written;
}

}  // namespace

os::CalendarTime ReadTime(os::ByteReader& reader) {
  os::CalendarTime time;
  time.day = reader.U8();
  time.month = reader.U8();
  time.year = reader.U16();
  time.second = reader.U8();
  time.minute = reader.U8();
  time.hour = reader.U8();
  return time;
}

os::Buffer TimeBytes(const os::CalendarTime& time) {
  return os::ByteWriter()
      .U8(time.day)
      .U8(time.month)
      .U16(time.year)
      .U8(time.second)
      .U8(time.minute)
      .U8(time.hour)
      .Take();
}

Entry Entry::Decode(os::Bytes bytes) {
  os::ByteReader reader(bytes);
  // Braces evaluate their items from left to right, which keeps the reads in the order of the
  // frame. As the arguments of a function call they could run in any order.
  return {reader.U32(), ReadTime(reader), reader.U8(), os::FromMultibyte(os::FieldText(os::AsText(reader.TakeRest())))};
}

os::Buffer Entry::Encode() const {
  return os::ByteWriter()
      .U32(size)
      .Append(TimeBytes(time))
      .U8(attributes)
      .Append(os::TextBytes(os::ToMultibyte(path)))
      .U8(0)
      .Take();
}

// Without a backslash rfind gives npos, and npos + 1 wraps to 0: the directory is then empty and
// the name is the whole path.
std::u16string_view DirectoryOf(std::u16string_view path) { return path.substr(0, path.rfind(u'\\') + 1); }
std::u16string_view NameOf(std::u16string_view path) { return path.substr(path.rfind(u'\\') + 1); }

std::optional<HostPath> Drive::Locate(std::u16string_view path) const {
  if (os::StartsWithNoCase(path, u"C:")) path.remove_prefix(2);
  // A colon that is left belongs to another drive, and a slash would let one name span several
  // host folders.
  if (path.find_first_of(u":/") != path.npos) return std::nullopt;
  HostPath place = root_;
  for (const std::u16string_view name : os::Split(path, u'\\')) {
    if (name.empty() || name == u".") continue;
    place = Child(place, name);
    // Tested at every step, so a link in the middle of a path is refused too. A name that does not
    // exist yet is no link and passes.
    if (std::error_code ignored; name == u".." || fs::is_symlink(place, ignored)) return std::nullopt;
  }
  return place;
}

std::optional<Entry> Drive::Describe(std::u16string_view path) const {
  const auto place = Locate(path);
  struct stat host {};
  if (!place || stat(place->c_str(), &host) != 0 || !(S_ISDIR(host.st_mode) || S_ISREG(host.st_mode)))
    return std::nullopt;
  const auto stamped = attributes_.find(*place);
  // Whether a file is read-only comes from the host alone: one stamped 0x21 that the host lets its
  // owner write reads as 0x20.
  uint8_t attributes = stamped == attributes_.end() ? kArchive : stamped->second & ~(kReadOnly | kFolder);
  if ((host.st_mode & S_IWUSR) == 0) attributes |= kReadOnly;
  // A folder carries this bit alone, because Find compares for equality.
  if (S_ISDIR(host.st_mode)) attributes = kFolder;
  const os::FileTime written{os::FileTime::kUnixEpoch + host.st_mtime * os::FileTime::kPerSecond};
  return Entry{S_ISDIR(host.st_mode) ? 0 : static_cast<uint32_t>(host.st_size), os::ToCalendar(os::ToLocal(written)),
               attributes, std::u16string(path)};
}

std::vector<Entry> Drive::Find(std::u16string_view pattern, bool subfolders) const {
  std::vector<Entry> found;
  const std::u16string directory(DirectoryOf(pattern));
  const std::u16string wanted(NameOf(pattern).empty() ? u"*.*" : NameOf(pattern));
  const auto folder = Locate(directory);
  if (!folder) return found;
  for (const std::u16string& name : NamesIn(*folder)) {
    const auto entry = Describe(directory + name);
    if (!entry) continue;
    if (entry->attributes != kFolder) {
      if (os::MatchesPattern(name, wanted)) found.push_back(*entry);
    } else if (subfolders) {
      // With subfolders, "C:\a\*.txt" leads on to "C:\a\b\*.txt" for a folder b. Describe has
      // already turned down links, so the descent cannot go round in a circle.
      std::ranges::move(Find(entry->path + u'\\' + wanted, true), std::back_inserter(found));
    }
  }
  return found;
}

bool Drive::Stamp(const HostPath& file, const Entry& entry) {
  const auto local = os::ToFileTime(entry.time);
  // A time that does not convert is refused before anything about the file has changed.
  if (!local) return false;
  const timespec time{.tv_sec = (os::ToUtc(*local).steps - os::FileTime::kUnixEpoch) / os::FileTime::kPerSecond};
  const timespec times[] = {time, time};
  std::error_code error;
  fs::permissions(file, fs::perms::owner_write,
                  (entry.attributes & kReadOnly) != 0 ? fs::perm_options::remove : fs::perm_options::add, error);
  attributes_[file] = entry.attributes;
  return !error && utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

}  // namespace sim::pc
