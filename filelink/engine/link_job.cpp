#include "filelink/engine/link_job.h"

#include "platform/base/text.h"

namespace nexor {
namespace {

std::chrono::seconds ReadWait(std::u16string_view name, std::chrono::seconds if_missing,
                              std::chrono::seconds if_too_long) {
  constexpr uint32_t kTooLong = 0x8000;
  const auto seconds = ReadLinkSetting(name);
  if (!seconds) return if_missing;
  return *seconds < kTooLong ? std::chrono::seconds(*seconds) : if_too_long;
}

std::optional<char> FindUsbPortDigit() {
  constexpr std::u16string_view kPortPrefix = u"COM";
  const auto active = os::RegistryKey::Open(os::LocalMachine(u"Drivers\\Active"));
  if (!active) return std::nullopt;
  for (const std::u16string& subkey : active->SubkeyNames().value_or({})) {
    const auto driver = active->OpenSubkey(subkey);
    if (!driver || !os::EndsWithNoCase(driver->ReadString(u"Key").value_or({}), u"USB")) continue;
    const std::u16string name = driver->ReadString(u"Name").value_or({});
    if (name.size() > kPortPrefix.size() && os::StartsWithNoCase(name, kPortPrefix)) {
      return static_cast<char>(name[kPortPrefix.size()]);
    }
  }
  return std::nullopt;
}

}  // namespace

os::Result<uint32_t> ReadLinkSetting(std::u16string_view name) { return os::ReadDword(kSettingsKey, name); }

LinkWaits ReadWaitSettings(LinkWaits waits) {
  constexpr LinkWaits kDefaults;
  return {.connect = ReadWait(u"CONWAIT", waits.connect, kDefaults.connect),
          .receive = ReadWait(u"RECVWAIT", waits.receive, kDefaults.receive),
          .disconnect = ReadWait(u"DISCONWAIT", waits.disconnect, kDefaults.disconnect)};
}

void SelectUsbPort(LinkSettings& settings) {
  const auto digit = FindUsbPortDigit();
  settings.device = DeviceKind::kSerial;
  settings.port_digit = digit.value_or('1');
  settings.usb = digit.has_value();
}

}  // namespace nexor
