/*
 * Takes paths apart, joins them and matches names against patterns, purely as text and without a
 * look at the tree. Both separators are accepted, and the results are mostly views into the
 * caller's path, so they live no longer than it does.
 */
#include "platform/files/path.h"

#include "platform/base/text.h"

namespace os {
namespace {

constexpr Path kSeparators = u"\\/";

// When there is nothing but separators, npos + 1 wraps to 0 and the result is empty.
Path WithoutTrailingSeparators(Path path) { return path.substr(0, path.find_last_not_of(kSeparators) + 1); }

// Goes back only to the latest "*", so that no pattern takes more than quadratic time.
bool MatchesWildcards(Path name, Path pattern) {
  size_t in_name = 0;
  size_t in_pattern = 0;
  size_t after_star = Path::npos;
  size_t star_end = 0;
  while (in_name < name.size()) {
    const bool has_more = in_pattern < pattern.size();
    if (has_more && pattern[in_pattern] == u'*') {
      after_star = ++in_pattern;
      star_end = in_name;
    } else if (has_more && (pattern[in_pattern] == u'?' || ToUpper(pattern[in_pattern]) == ToUpper(name[in_name]))) {
      ++in_pattern;
      ++in_name;
    } else if (after_star != Path::npos) {
      // On a mismatch the latest star takes in one more character and the rest is tried again. For
      // aab and *ab the first try fails at the second a; the star then takes the first a, and ab
      // fits.
      in_pattern = after_star;
      in_name = ++star_end;
    } else {
      return false;
    }
  }
  // The name is used up, so what is left of the pattern may only be stars.
  return pattern.find_first_not_of(u'*', in_pattern) == Path::npos;
}

}  // namespace

Path FolderOf(Path path) {
  const size_t separator = path.find_last_of(kSeparators);
  if (separator == Path::npos) return {};
  const Path folder = WithoutTrailingSeparators(path.substr(0, separator));
  // For \Temp nothing is left before the separator, so the separator itself is returned as the
  // root. A bare name has returned empty above.
  return folder.empty() ? path.substr(0, 1) : folder;
}

Path FileNameOf(Path path) { return path.substr(path.find_last_of(kSeparators) + 1); }

Path ExtensionOf(Path path) {
  const Path name = FileNameOf(path);
  const size_t dot = name.rfind(u'.');
  return dot == Path::npos ? Path() : name.substr(dot);
}

std::u16string JoinPath(Path folder, Path name) {
  // A name made only of separators becomes empty, as min turns npos into its length.
  name.remove_prefix(std::min(name.find_first_not_of(kSeparators), name.size()));
  return std::u16string(WithoutTrailingSeparators(folder)).append(u"\\").append(name);
}

bool Climbs(Path path) {
  // Drops the last name and its separator each time, so a\..\b is caught in the second round. Only
  // a whole name counts: ..b does not climb.
  for (; !path.empty(); path.remove_suffix(std::min(FileNameOf(path).size() + 1, path.size()))) {
    if (FileNameOf(path) == u"..") return true;
  }
  return false;
}

bool MatchesPattern(Path name, Path pattern) {
  constexpr Path kAnyExtension = u".*";
  // Lets *.* fit README, which has no dot: the pattern becomes *. Likewise README.* fits README.
  if (pattern.ends_with(kAnyExtension) && name.find(u'.') == Path::npos) pattern.remove_suffix(kAnyExtension.size());
  return MatchesWildcards(name, pattern);
}

}  // namespace os
