#include "filelink/engine/paths.h"

#include <algorithm>

#include "platform/base/text.h"

namespace nexor {
namespace {

std::vector<size_t> SeparatorsOf(std::string_view path) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < path.size(); i += os::IsLeadByte(path[i]) ? 2 : 1) {
    if (path[i] == '\\') positions.push_back(i);
  }
  return positions;
}

std::string Join(std::string_view start, std::string_view end) { return std::string(start).append(end); }

// The file system takes either slash as a separator.
bool Climbs(std::string_view relative_path) {
  std::u16string wide = os::FromMultibyte(relative_path);
  std::ranges::replace(wide, u'/', u'\\');
  const auto parts = os::Split(wide, u'\\');
  return std::ranges::find(parts, u"..") != parts.end();
}

// What follows the directory of the first entry that has its directory in `path`; else the bare name.
std::string_view BelowListEntry(std::string_view list, std::string_view path) {
  const std::string capitalised = os::ToUpper(path);
  for (const std::string_view entry : SplitList(list)) {
    const std::string_view directory = SplitPath(entry).directory;
    const size_t at = capitalised.find(os::ToUpper(directory));
    if (!directory.empty() && at != std::string::npos) return path.substr(at + directory.size());
  }
  return SplitPath(path).name;
}

}  // namespace

PathParts SplitPath(std::string_view path) {
  const size_t drive_size = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  const std::string_view rest = path.substr(drive_size);
  const std::vector<size_t> separators = SeparatorsOf(rest);
  const size_t name_start = separators.empty() ? 0 : separators.back() + 1;
  return {path.substr(0, drive_size), rest.substr(0, name_start), rest.substr(name_start)};
}

bool NamesFile(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return path.size() <= kLongestPath && !parts.directory.empty() && !parts.name.empty();
}

bool NamesFolder(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return path.size() <= kLongestPath && !parts.directory.empty() && parts.name.empty();
}

std::string StripDrive(std::string_view path) { return std::string(path.substr(SplitPath(path).drive.size())); }

std::string AddDrivePrefix(std::string_view path) { return Join("C:", StripDrive(path)); }

std::string ResolvePath(std::string_view path) {
  const PathParts parts = SplitPath(path);
  return Join(parts.directory.empty() ? kDefaultFolder : parts.directory, parts.name);
}

std::string MakeTempName(std::string_view path, std::string_view name) {
  return Join(path.substr(0, path.size() - SplitPath(path).name.size()), name);
}

std::string MoveDestination(std::string_view source, std::string_view destination) {
  return Join(destination, NamesFolder(destination) ? SplitPath(source).name : "");
}

std::vector<std::string_view> FolderLevels(std::string_view directory) {
  std::vector<std::string_view> levels;
  for (const size_t separator : SeparatorsOf(directory)) {
    if (separator != 0) levels.push_back(directory.substr(0, separator));
  }
  return levels;
}

std::vector<std::string_view> SplitList(std::string_view list) {
  std::vector<std::string_view> items;
  if (list.empty()) return items;
  for (size_t end = list.find(kListSeparator); end != list.npos; end = list.find(kListSeparator)) {
    items.push_back(list.substr(0, end));
    list.remove_prefix(end + kListSeparator.size());
  }
  items.push_back(list);
  return items;
}

bool HasWildcard(std::string_view path) { return path.find_first_of("*?") != path.npos; }

std::optional<std::u16string> ToWide(std::string_view path) {
  std::u16string wide = os::FromMultibyte(path);
  if (std::ranges::count(wide, u'?') != std::ranges::count(path, '?')) return std::nullopt;
  return wide;
}

std::optional<std::string> ToAnsi(std::u16string_view text) {
  std::string narrow = os::ToMultibyte(text);
  if (std::ranges::count(narrow, '?') != std::ranges::count(text, u'?')) return std::nullopt;
  return narrow;
}

std::string BuildSendName(std::string_view destination, std::string_view entry, std::string_view found) {
  const size_t entry_directory = SplitPath(ResolvePath(entry)).directory.size();
  return Join(destination, found.substr(entry_directory));
}

std::optional<std::string> BuildReceiveName(std::string_view destination, std::string_view list, bool subfolders,
                                            std::string_view received) {
  const std::string_view relative = subfolders ? BelowListEntry(list, received) : SplitPath(received).name;
  if (Climbs(relative)) return std::nullopt;
  return Join(destination, relative);
}

}  // namespace nexor
