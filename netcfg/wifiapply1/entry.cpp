// WifiApply1.dll: at boot, before the card is started, turns the settings file into the adapter's registry values.
#include "netcfg/common/adapter.h"
#include "netcfg/settingsfile/values.h"
#include "netcfg/wifiapply1/settings.h"
#include "platform/base/text.h"
#include "platform/kernel/clock.h"
#include "platform/loader/library.h"

namespace netcfg {
namespace {

using SectionApplier = void(const IniReader&, WlanLog&, std::string_view section, std::u16string_view adapter);

void ApplyIfPresent(const IniReader& ini, WlanLog& log, SectionApplier apply, std::string_view section,
                    std::u16string_view adapter) {
  if (!ini.IniHasSection(section)) return;
  log.EmptyLine();
  log.WlanLogPrintf("[{}] ----- OK", section);
  apply(ini, log, section, adapter);
}

// The name becomes one level of a registry path.
void ApplySecondAdapter(const IniReader& ini, WlanLog& log, std::string_view name) {
  const std::u16string adapter = os::FromMultibyte(name);
  if (adapter.empty() || adapter.find(u'\\') != adapter.npos) return;
  ApplyIfPresent(ini, log, ApplyTcpIp, fmt::format("{}:TCPIP", name), adapter);
  ApplyIfPresent(ini, log, ApplyParameters, fmt::format("{}:PARMS", name), adapter);
}

void ApplyFile(WlanLog& log) {
  IniReader ini(log, IniReader::Client::kFirstApplier);
  if (!ini.IniLoad(kSettingsFile)) return;

  log.EmptyLine();
  if (ini.IniHasSection(kWlanSection)) {
    log.WlanLogPrintf("[WLAN]");
    if (ini.IsSwitchedOff()) return log.WlanLogPrintf("WIFIAPPLY=0 skip analize");
    ApplyWlan(ini, log);
  } else {
    log.WlanLogPrintf("[WLAN] ----- not found");
  }

  log.EmptyLine();
  if (ini.IniHasSection(kTcpIpSection)) {
    log.WlanLogPrintf("[TCPIP]");
    ApplyTcpIp(ini, log, kTcpIpSection, kAdapterName);
  } else {
    log.WlanLogPrintf("[TCPIP] ----- not found");
  }

  ApplyIfPresent(ini, log, ApplyParameters, "PARMS", kAdapterName);
  if (const auto name = ini.IniGetValue(kWlanSection, "INTERFACE")) ApplySecondAdapter(ini, log, *name);
}

bool Attach() {
  WlanLog log = WlanLog::WlanLogOpen(WlanLog::Mode::kTruncate);
  const os::CalendarTime now = os::LocalTime();
  log.WlanLogPrintf("[{}/{}/{} {}:{}:{}]", now.year, now.month, now.day, now.hour, now.minute, now.second);
  ApplyFile(log);
  ApplyRegion();
  return true;
}

}  // namespace
}  // namespace netcfg

const os::LibraryEntries os::kLibraryEntries{.attach = netcfg::Attach};
