// WifiApply2.dll: at boot, gives the settings file's timers and network to Wireless Zero Configuration. It is a stream
// driver only so that it stays loaded while its thread waits for the adapter.
#include "hwbridge.h"
#include "netcfg/settingsfile/values.h"
#include "netcfg/wifiapply2/bind_wait.h"
#include "platform/loader/library.h"
#include "platform/registry/registry.h"

namespace netcfg {
namespace {

using os::wzc::Context;

constexpr os::KeyPath kDriverKey = os::LocalMachine(u"Drivers\\Builtin\\WifiApply2");
constexpr size_t kLongestPrefixBytes = 20;
constexpr uint32_t kRetryMilliseconds = 3000;
constexpr uint32_t kCardSlot = 0;

constexpr std::string_view kTimerSection = "TIMER";
constexpr std::pair<std::string_view, uint32_t Context::*> kTimers[] = {
    {"tmTr", &Context::tmTr}, {"tmTc", &Context::tmTc}, {"tmTp", &Context::tmTp},
    {"tmTf", &Context::tmTf}, {"tmTd", &Context::tmTd},
};

os::Thread bind_wait;

void ApplySlotPower(const IniReader& ini) {
  const auto power = ini.IniGetValue(kWlanSection, "WLANPOWER");
  if (power == "0" || power == "1") HwBridge_CardDetectSet(kCardSlot, power == "1");
}

void TakeTimers(const IniReader& ini, WlanLog& log, Context& context) {
  if (!ini.IniHasSection(kTimerSection)) return;
  log.Write("\r\n[TIMER] ----- OK\r\n");
  for (const auto& [key, timer] : kTimers) {
    const auto text = ini.IniGetValue(kTimerSection, key);
    if (!text) continue;
    const int32_t milliseconds = LeadingNumber(*text);
    context.*timer = static_cast<uint32_t>(milliseconds);
    log.WlanLogPrintf("{}={}", key, milliseconds);
  }
}

std::optional<WfaPreparedConfig> ApplyFile(WlanLog& log, Context& context) {
  IniReader ini(log);
  if (!ini.IniLoad(kSettingsFile) || ini.IsSwitchedOff()) return std::nullopt;
  ApplySlotPower(ini);
  TakeTimers(ini, log, context);

  log.EmptyLine();
  if (!ini.IniHasSection(kStaticSection)) {
    log.WlanLogPrintf("[STATIC] ----- not found");
    return std::nullopt;
  }
  BuiltRecord built = BuildRecord(ini);
  if (built.config) ForgetCredentials(*built.config);
  log.WlanLogPrintf("{}", built.config ? "[STATIC] ----- OK" : "[STATIC] ----- NG");
  log.Write(built.log_lines);
  return std::move(built.config);
}

// Without a prefix the device manager finds no Init, and unloads the library under the thread.
bool WillStayLoaded() {
  const auto prefix = os::ReadValue(kDriverKey, u"Prefix");
  return prefix && prefix->data.size() <= kLongestPrefixBytes;
}

bool Attach() {
  WlanLog log = WlanLog::WlanLogOpen(WlanLog::Mode::kAppend);
  const os::Result<Context> current = os::wzc::QueryContext();
  Context context = current.value_or({});
  context.tmTf = kRetryMilliseconds;

  std::optional<WfaPreparedConfig> config = ApplyFile(log, context);
  if (current) os::wzc::SetContext(context).Ignore();
  if (config && WillStayLoaded()) bind_wait = StartBindWait(std::move(*config));
  return true;
}

void Detach() { bind_wait = {}; }

}  // namespace
}  // namespace netcfg

const os::LibraryEntries os::kLibraryEntries{.attach = netcfg::Attach, .detach = netcfg::Detach};

extern "C" {

uintptr_t WFA_Init(const char16_t* /*active_key*/) { return 1; }
int32_t WFA_Deinit(uintptr_t) { return 0; }
uintptr_t WFA_Open(uintptr_t, uint32_t, uint32_t) { return 0; }
int32_t WFA_Close(uintptr_t) { return 0; }
int32_t WFA_IOControl(uintptr_t, uint32_t, uint8_t*, uint32_t, uint8_t*, uint32_t, uint32_t*) { return 1; }
uint32_t WFA_Read(uintptr_t, uint8_t*, uint32_t) { return 0; }
uint32_t WFA_Write(uintptr_t, const uint8_t*, uint32_t) { return 0; }
uint32_t WFA_Seek(uintptr_t, int32_t, uint32_t) { return UINT32_MAX; }
void WFA_PowerUp(uintptr_t) {}
void WFA_PowerDown(uintptr_t) {}

}  // extern "C"
