// Link `internet`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os::internet {

struct UrlParts {
  std::u16string host;
  std::u16string path;  // as it was written, from its first slash up to a "?" or "#"; it may be empty
};

// Splits what follows the "://" of a URL; nothing when that makes no URL.
std::optional<UrlParts> SplitUrl(std::u16string_view after_scheme);

}  // namespace os::internet
