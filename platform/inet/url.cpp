#include "platform/inet/url.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace os::internet {

std::optional<UrlParts> SplitUrl(std::u16string_view after_scheme) {
  if (std::ranges::any_of(after_scheme, [](char16_t c) { return c < u' '; })) return std::nullopt;
  const std::u16string_view located = after_scheme.substr(0, after_scheme.find_first_of(u"?#"));
  const std::u16string_view authority = located.substr(0, located.find(u'/'));

  CURLU* const url = curl_url();
  char* host = nullptr;
  const ScopeExit release([&] {
    curl_free(host);
    curl_url_cleanup(url);
  });
  if (curl_url_set(url, CURLUPART_URL, ("http://" + ToUtf8(authority)).c_str(), 0) != CURLUE_OK ||
      curl_url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
    return std::nullopt;
  }
  return UrlParts{ToWide(host), std::u16string(located.substr(authority.size()))};
}

}  // namespace os::internet
