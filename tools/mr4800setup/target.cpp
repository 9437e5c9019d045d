#include "tools/mr4800setup/target.h"

#include <array>

#include "platform/base/text.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/system.h"
#include "tools/common/system_image.h"

namespace tools {
namespace {

constexpr size_t kPlatformTypeCapacity = 25;

// Empty when the kernel cannot tell it.
std::u16string PlatformType() {
  std::array<char16_t, kPlatformTypeCapacity> type{};
  if (!os::KernelControl(os::kGetDeviceInfo, os::BytesOf(os::kPlatformTypeInfo), os::MutableBytesOf(type))) return {};
  return std::u16string(os::FieldText(type));
}

bool NameFits(const Target& target) {
  return os::ReadString(kPlatformKey, u"Name") == std::u16string(target.platform_name);
}

bool BuildFits(const Target& target) {
  const auto build = os::ReadDword(kPlatformKey, u"Build");
  if (!build) return false;
  switch (target.build_rule) {
    case BuildRule::kEqual: return *build == target.build_limit;
    case BuildRule::kAtMost: return *build <= target.build_limit;
    case BuildRule::kAtLeast: return *build >= target.build_limit;
    case BuildRule::kDifferent: return *build != target.build_limit;
  }
  return false;
}

// A system in a third language takes either product.
bool LanguageFits(const Target& target) {
  return os::SystemLanguage() != (target.language == Language::kJapanese ? os::kEnglish : os::kJapanese);
}

}  // namespace

bool IsThisTerminal(const Target& target) {
  return PlatformType() == target.platform_type && (!target.check_name || NameFits(target)) &&
         (!target.check_build || BuildFits(target)) && LanguageFits(target);
}

}  // namespace tools
