#include "wlan/qm47bg/link.h"

#include <algorithm>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

constexpr uint32_t kJoinSpeed = 110'000;
constexpr auto kReportDelay = 100ms;
// A second forged frame within this many milliseconds is taken for an attack on the key.
constexpr uint32_t kMicWindow = 60'000;

struct AuthenticationEvent {
  uint32_t status_type = 0;
  uint32_t request_length = 16;
  MacAddress bssid;
  uint16_t padding = 0;
  Link::MicFailure flags;
};
static_assert(sizeof(AuthenticationEvent) == 20);

}  // namespace

Link::Link(WlanAdapter& adapter)
    : adapter_(adapter), report_timer_(adapter.host.timers(), [this] { ReportDisconnect(); }) {}

void Link::Establish(const Bss& network) {
  connected_ = true;
  speed = kJoinSpeed;
  current = network;
  configuration = network.record.configuration;
  joined_last_ = network.record.bssid;
  Refresh();
}

void Link::Refresh() {
  const std::vector<Bss>& entries = adapter_.scanner.list().entries();
  const auto entry = std::ranges::find_if(entries, [this](const Bss& bss) {
    return bss.record.ssid == current.record.ssid && bss.record.bssid == current.record.bssid;
  });
  if (entry == entries.end()) return;
  list_index = entry - entries.begin();
  current = *entry;
  configuration = entry->record.configuration;
}

Message Link::LeaveCommand() const {
  return infrastructure() ? command::Deauthenticate(joined_last_) : command::AdHocStop();
}

void Link::Disconnect() {
  adapter_.power_save.Disconnected();
  adapter_.roaming.Stop();
  adapter_.security.Disconnected();
  GoDown();
  current = {};
  list_index = 0;
  last_mic_failure_.reset();
  Log("DISCONNECT9,I\r\n");
  adapter_.host.IndicateStatus(Status::kMediaDisconnect);
}

void Link::Leave() {
  if (!connected_) return;
  Disconnect();
  adapter_.commands.Send(LeaveCommand());
}

void Link::Lose() {
  adapter_.roaming.Stop();
  adapter_.power_save.StopCountingTraffic();
  adapter_.transmitter.CleanUp();
  if (!connected_) return;
  if (adapter_.power_save.dozing()) adapter_.power_save.Exit();
  Disconnect();
}

void Link::GoDown() {
  connected_ = false;
  speed = kIdleSpeed;
  // The next association is no move, and NDIS must hear of it.
  adapter_.transmitter.StopHoldingFrames();
}

void Link::GoDownAndReportSoon() {
  GoDown();
  adapter_.scanner.list().Clear();
  ReportDisconnectAfter(kReportDelay);
}

void Link::ReportDisconnect() {
  if (connected_) return;
  Log("DISCONNECT6,I\r\n");
  adapter_.host.IndicateStatus(Status::kMediaDisconnect);
}

void Link::ReportMicFailure(MicFailure failure) {
  adapter_.roaming.Stop();
  const AuthenticationEvent event{.bssid = current.record.bssid, .flags = failure};
  adapter_.host.IndicateStatus(Status::kMediaSpecific, os::BytesOf(event));

  const uint32_t now = os::TickCount();
  if (last_mic_failure_ && MillisecondsBetween(*last_mic_failure_, now) < kMicWindow) {
    Disconnect();
    adapter_.commands.Send(LeaveCommand());
  }
  last_mic_failure_ = now;
}

}  // namespace wlan
