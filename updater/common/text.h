// The numbers, versions and keywords of the updater's files, as text.
#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace updater {

// Puts wide texts in the place of each "{}".
template <typename... Texts>
std::u16string Fill(std::string_view pattern, const Texts&... texts) {
  return os::ToWide(fmt::format(fmt::runtime(pattern), os::ToUtf8(texts)...));
}

// An optional sign and as many decimal digits as follow it; 0 without any.
int32_t LeadingNumber(std::u16string_view text);

// major x 1,000,000 + minor x 100 + build. A part that is too large spills into the next.
using Version = uint32_t;

// Of a module that has never been installed.
inline constexpr Version kNoVersion = 0xFFFFFFFF;
inline constexpr std::u16string_view kNoVersionText = u"error version";

// Nothing for a text without two dots.
std::optional<Version> ParseVersion(std::u16string_view text);
std::u16string VersionText(Version version);

template <typename Value>
struct Keyword {
  std::u16string_view text;
  Value value;
};

// A keyword is the whole text, or its beginning. Letter case never matters.
enum class Match : uint8_t { kWhole, kBeginning };

template <typename Value, size_t kCount>
std::optional<Value> FindKeyword(const Keyword<Value> (&keywords)[kCount], std::u16string_view text,
                                 Match match = Match::kWhole) {
  for (const auto& keyword : keywords) {
    if (os::EqualsNoCase(match == Match::kWhole ? text : text.substr(0, keyword.text.size()), keyword.text)) {
      return keyword.value;
    }
  }
  return std::nullopt;
}

// Empty for a value that has no keyword.
template <typename Value, size_t kCount>
std::u16string_view KeywordOf(const Keyword<Value> (&keywords)[kCount], Value value) {
  for (const auto& keyword : keywords) {
    if (keyword.value == value) return keyword.text;
  }
  return {};
}

}  // namespace updater
