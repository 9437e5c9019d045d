#include "updater/swuupdate/environment.h"

#include <algorithm>

#include "platform/inet/ip_helper.h"
#include "platform/ndis/uio.h"

namespace updater {
namespace {

struct Threshold {
  int signal_percent;
  int charge_percent;
  int highest_flag;  // for a gauge that reads 100 % although its flag says low or critical
};

constexpr Threshold kThresholds[] = {{0, 0, 0}, {25, 25, 4}, {50, 50, 2}, {75, 75, 1}, {100, 100, 0}};

constexpr uint32_t kAdapterTypes[] = {1, 2, 3, 5, 6, 10, 11, 12, 13, 14, 15, 20, 30, 31, 32, 40, 41, 42, 50, 60};

constexpr int kMostSilentChecks = 11;
constexpr int32_t kNoSignalDbm = -90;  // 0 %; each dBm above it is 2 %
constexpr auto kPingTimeout = 1000ms;

// In percent.
int WirelessSignal(int32_t dbm) {
  constexpr int kHighestPlausible = 1000;
  // A level below no signal wraps around.
  const auto percent = static_cast<uint16_t>(2 * (int64_t{dbm} - kNoSignalDbm));
  return percent > kHighestPlausible ? 0 : std::min<int>(percent, 100);
}

bool HasNetworkAddress(const os::AdapterEntry& adapter) {
  return std::ranges::count(kAdapterTypes, adapter.type) != 0 && adapter.address != os::kNoAddress;
}

// The first adapter with an address decides.
bool WirelessSuffices(uint8_t level) {
  const auto uio = os::ndis::Uio::Open();
  const std::vector<os::AdapterEntry> adapters = os::ListAdapters();
  const auto adapter = std::ranges::find_if(adapters, HasNetworkAddress);
  if (!uio || adapter == adapters.end()) return false;
  return SignalSuffices(uio->Query<int32_t>(adapter->name, os::ndis::OID_802_11_RSSI).value_or(kNoSignalDbm), level);
}

}  // namespace

bool BatterySuffices(const os::PowerStatus& status, uint8_t level) {
  if (status.on_mains) return true;
  const bool flagged = (status.battery_flag & (os::PowerStatus::kBatteryLow | os::PowerStatus::kBatteryCritical)) != 0;
  if (flagged && status.battery_percent == 100) return status.battery_flag <= kThresholds[level].highest_flag;
  return status.battery_percent >= kThresholds[level].charge_percent;
}

bool SignalSuffices(int32_t dbm, uint8_t level) { return WirelessSignal(dbm) >= kThresholds[level].signal_percent; }

EnvironmentWait::Verdict EnvironmentWait::Check() {
  if (subject_ == Subject::kBattery) {
    const auto status = os::GetPowerStatus();
    if (!status) return Verdict::kStop;
    return BatterySuffices(*status, level_) ? Verdict::kGoOn : Verdict::kWarn;
  }
  if (WirelessSuffices(level_)) return Verdict::kGoOn;
  if (!silent_) return Verdict::kWarn;
  return ++failed_checks_ < kMostSilentChecks ? Verdict::kWaitSilently : Verdict::kGoOn;
}

SwuError CheckHost(const SwuRoute& route) {
  const std::u16string host = route.Host();
  if (host.empty()) return {};
  const std::string address = os::LookUpHost(os::ToMultibyte(host)).value_or(std::string(os::kBroadcastAddress));
  if (address == os::kNoAddress || os::Ping(address, kPingTimeout)) return {};
  return SwuError::Of(u"接続ホスト存在確認", Fill("接続ホスト[{}]からの応答がありません", host));
}

}  // namespace updater
