// Terminal paths as text. Either slash separates; nothing here looks at the files.
#pragma once

#include <string>
#include <string_view>

namespace os {

using Path = std::u16string_view;

// The most characters in a path, its NUL included.
inline constexpr size_t kMaxPath = 260;

// Of "\a\b.c.txt": "\a", "b.c.txt" and ".txt". The folder of a file in the root is "\", that of a bare name empty.
Path FolderOf(Path path);
Path FileNameOf(Path path);
Path ExtensionOf(Path path);

// With exactly one backslash between the two.
std::u16string JoinPath(Path folder, Path name);

// Whether one of its parts is "..", so that it may lead out of the folder that it is joined to.
bool Climbs(Path path);

// Whether a name fits a pattern with "*" and "?", in any letter case. "*.*" also fits a name without a dot.
bool MatchesPattern(Path name, Path pattern);

}  // namespace os
