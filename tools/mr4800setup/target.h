// The terminal that the service pack is made for.
#pragma once

#include <cstdint>
#include <string_view>

namespace tools {

enum class Language : uint8_t { kEnglish, kJapanese };
enum class BuildRule : uint8_t { kEqual, kAtMost, kAtLeast, kDifferent };

struct Target {
  std::u16string_view platform_type;
  std::u16string_view platform_name;
  uint32_t build_limit;
  BuildRule build_rule;
  Language language;  // of the product, and so of its messages
  bool check_name;
  bool check_build;
};

inline constexpr Target kTarget{
    .platform_type = u"Harrier",
    .platform_name = u"VANTO QM047 CE5.00",
    .build_limit = 5068,
    .build_rule = BuildRule::kAtMost,
    .language = Language::kJapanese,
    .check_name = true,
    .check_build = true,
};

bool IsThisTerminal(const Target& target);

}  // namespace tools
