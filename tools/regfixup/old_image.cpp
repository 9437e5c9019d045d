#include "tools/regfixup/old_image.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/path.h"
#include "tools/common/system_image.h"

namespace tools {
namespace {

constexpr auto kBuiltInDrivers = os::LocalMachine(u"Drivers\\BuiltIn");

bool IsRegistered(os::Path library) {
  const auto drivers = os::RegistryKey::Open(kBuiltInDrivers);
  if (!drivers) return false;
  return std::ranges::any_of(drivers->SubkeyNames().value_or({}), [&](const std::u16string& name) {
    const auto driver = drivers->OpenSubkey(name);
    return driver && os::EqualsNoCase(os::FileNameOf(driver->ReadString(u"Dll").value_or({})), library);
  });
}

// The two drivers would undo each other's work, with a reboot each time.
bool NextBootWritesItAgain() { return !os::KeyExists(kBootDiskAutoLoad) && IsRegistered(u"RegFixup2.dll"); }

void DeleteValues(os::KeyPath driver, std::initializer_list<std::u16string_view> names) {
  const auto key = os::RegistryKey::Create(driver);
  if (!key) return;
  for (const std::u16string_view name : names) key->DeleteValue(name).Ignore();
}

}  // namespace

NextStep CorrectOldImage() {
  if (ImageGeneration() != kFirstGeneration || !os::KeyExists(kFlashDiskAutoLoad) || NextBootWritesItAgain()) {
    return NextStep::kGoOnBooting;
  }
  DeleteValues(kFlashDriver, {kLockOnSuspend});
  DeleteValues(kSecondFlashDriver, {kLockOnSuspend, u"Key", u"Flags"});
  // While the key is there, every boot comes this far.
  return os::DeleteKey(kFlashDiskAutoLoad) ? NextStep::kReboot : NextStep::kGoOnBooting;
}

}  // namespace tools
