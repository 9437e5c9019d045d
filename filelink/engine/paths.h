// Paths and lists as they travel: multibyte, where the second byte of a character may look like a backslash.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nexor {

inline constexpr std::string_view kListSeparator = "::";
inline constexpr std::string_view kDefaultFolder = "\\windows\\";

// The longest path that a transfer works on, and the longest that the peer may name.
inline constexpr size_t kLongestPath = 255;
inline constexpr size_t kLongestPeerPath = 511;

// Of "C:\a\b.txt": "C:", "\a\" and "b.txt".
struct PathParts {
  std::string_view drive;
  std::string_view directory;
  std::string_view name;
};

PathParts SplitPath(std::string_view path);

// Whether it has a directory and a name, or a directory alone.
bool NamesFile(std::string_view path);
bool NamesFolder(std::string_view path);

// The peer sees the terminal as its drive "C:".
std::string StripDrive(std::string_view path);
std::string AddDrivePrefix(std::string_view path);

// Without its drive, and in the default folder if it has no directory.
std::string ResolvePath(std::string_view path);

// The link's own file `name`, in the folder of `path`.
std::string MakeTempName(std::string_view path, std::string_view name);

// A destination that is a folder gets the source's name.
std::string MoveDestination(std::string_view source, std::string_view destination);

// Of "\a\b\": "\a" and "\a\b".
std::vector<std::string_view> FolderLevels(std::string_view directory);

// The items between "::"; none for an empty list.
std::vector<std::string_view> SplitList(std::string_view list);

bool HasWildcard(std::string_view path);

// Nothing for bytes that are no character: a stand-in would name another file, or be a wildcard.
std::optional<std::u16string> ToWide(std::string_view path);
// Nothing for a character that the code page lacks: it would turn into the wildcard "?".
std::optional<std::string> ToAnsi(std::u16string_view text);

// What the peer is told that a file found for the list's `entry` is called.
std::string BuildSendName(std::string_view destination, std::string_view entry, std::string_view found);

// Where a file goes that came for a receive `list`. Nothing when the peer's path would climb out of `destination`.
std::optional<std::string> BuildReceiveName(std::string_view destination, std::string_view list, bool subfolders,
                                            std::string_view received);

}  // namespace nexor
