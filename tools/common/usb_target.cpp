#include "tools/common/usb_target.h"

#include "directdsv.h"
#include "platform/kernel/clock.h"

namespace tools {
namespace {

constexpr auto kUsbKey = os::LocalMachine(u"Drivers\\BuiltIn\\USB");
constexpr std::u16string_view kTargetValue = u"PID";
constexpr auto kSettlingTime = 500ms;

}  // namespace

uint32_t StoredUsbTarget() { return os::ReadDword(kUsbKey, kTargetValue).value_or(kUsualUsbTarget); }

os::Status StoreUsbTarget(uint32_t target) { return os::WriteDword(kUsbKey, kTargetValue, target); }

void SwitchUsbTarget(std::optional<uint32_t> target) {
  if (!os::KeyExists(kUsbKey)) return;
  (target ? StoreUsbTarget(*target) : os::DeleteValue(kUsbKey, kTargetValue)).Ignore();
  os::Sleep(kSettlingTime);
  DSVSoftReset();
}

}  // namespace tools
