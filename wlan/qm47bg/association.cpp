#include "wlan/qm47bg/association.h"

#include <algorithm>

#include "platform/base/text.h"
#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

using ndis::InfrastructureMode;

// An association result.
constexpr size_t kAssociationStatus = 10;
constexpr uint16_t kWorthARetry = 2;

// An ad hoc result.
constexpr size_t kAdHocStatus = 8;
constexpr size_t kAdHocBssid = 11;

bool IsDisconnectRequest(const Ssid& ssid) { return ssid.length != 0 && static_cast<uint8_t>(ssid.bytes[0]) < ' '; }

// Of the adapter's kind; the first wins a tie.
const Bss* StrongestAccessPoint(const std::vector<Bss>& entries, const Ssid& ssid, const Security& security) {
  const Bss* best = nullptr;
  for (const Bss& bss : entries) {
    if (bss.record.mode != InfrastructureMode::kInfrastructure || bss.record.ssid != ssid) continue;
    if (!security.SuitsKind(bss)) continue;
    if (!best || bss.record.level > best->record.level) best = &bss;
  }
  return best;
}

// Only a network that is being started has no BSSID yet.
bool AwaitsBssid(const Bss& bss) {
  return bss.record.mode == InfrastructureMode::kAdHoc && bss.record.bssid == MacAddress{};
}

}  // namespace

Status Association::SetSsid(ndis::Request& request) {
  const Reading<Ssid> ssid = ReadSsid(request);
  if (!ssid.value) return ssid.refusal;
  if (adapter_.scanner.in_progress() || in_progress()) return Status::kSuccess;
  request.transferred = sizeof(Ssid);
  if (IsDisconnectRequest(*ssid.value)) {
    adapter_.link.Leave();
    return Status::kSuccess;
  }

  desired_ = *ssid.value;
  try_next_ = desired_.length == 0 ? std::optional<size_t>(0) : std::nullopt;
  adapter_.security.RestoreWepKey(desired_);
  Ticket ticket(adapter_.host, request);
  if (adapter_.link.infrastructure() && !try_next_) {
    may_retry_ = true;
    if (Associate(desired_, ticket)) return Status::kPending;
  }
  if (adapter_.scanner.ScanToJoin(desired_) == Status::kSuccess) awaiting_scan_ = std::move(ticket);
  return Status::kPending;
}

Status Association::SetMode(InfrastructureMode mode) {
  if (mode == InfrastructureMode::kAdHoc) adapter_.power_save.TurnOff();
  if (mode != adapter_.link.mode) adapter_.link.Leave();
  adapter_.link.mode = mode;
  return adapter_.commands.Send(command::SetBssType(mode));
}

void Association::ContinueAfterScan() {
  Ticket ticket = std::move(awaiting_scan_);
  if (!ticket.request()) return;
  const std::vector<Bss>& entries = adapter_.scanner.list().entries();
  if (try_next_) {
    try_next_ = NextToTry(0);
    if (try_next_) desired_ = entries[*try_next_].record.ssid;
  }

  if (!adapter_.link.infrastructure()) {
    try_next_.reset();
    JoinAdHoc(desired_, std::move(ticket));
  } else if (!Associate(desired_, ticket)) {
    try_next_.reset();
    adapter_.host.IndicateStatus(Status::kMediaDisconnect);
    ticket.Complete(Status::kSuccess);
  }
}

// ---- Access points ----

bool Association::MoveTo(const Bss& candidate) {
  Ticket nobody;
  return Associate(candidate, nobody);
}

bool Association::Associate(const Ssid& ssid, Ticket& ticket) {
  const Bss* best = StrongestAccessPoint(adapter_.scanner.list().entries(), ssid, adapter_.security);
  return best && Associate(Bss(*best), ticket);
}

bool Association::Associate(const Bss& bss, Ticket& ticket) {
  const int32_t level = bss.record.level;
  if (in_progress() || level <= adapter_.settings.connect_level || level >= 0) return false;
  Message message = command::Associate(adapter_.settings, bss, adapter_.security.encrypts());
  Prepare(bss);
  adapter_.security.PrepareWpa(bss, message);
  Send(std::move(message), std::move(ticket));
  return true;
}

void Association::Prepare(const Bss& bss) {
  chosen_ = bss;
  adapter_.security.KeepWepKeyFor(bss.record.ssid);
  adapter_.transmitter.CleanUp();
  Link& link = adapter_.link;
  if (!adapter_.roaming.moving()) link.Leave();
  link.band = adapter_.settings.band_config;
  link.channel = bss.Channel();
  adapter_.commands.Send(command::BandAndChannel(link.band, link.channel));
}

void Association::Send(Message message, Ticket ticket) {
  if (adapter_.commands.Send({std::move(message), std::move(ticket)}) != Status::kSuccess) CommandFailed();
}

void Association::TakeResult(const Message& reply, Ticket& ticket) {
  if (!chosen_) return;
  const Bss bss = *std::exchange(chosen_, std::nullopt);
  adapter_.security.RecordResponse(reply);
  const auto status = reply.At<uint16_t>(kAssociationStatus);
  if (status == 0) return Succeed(bss);

  if (adapter_.roaming.moving()) adapter_.roaming.Stop();
  if (try_next_) return TryNextNetwork(ticket);
  adapter_.link.current.record.ssid = {};
  if (status == kWorthARetry && std::exchange(may_retry_, false) && Associate(bss.record.ssid, ticket)) return;
  Fail();
}

void Association::TryNextNetwork(Ticket& ticket) {
  try_next_ = NextToTry(*try_next_ + 1);
  if (!try_next_ || !Associate(adapter_.scanner.list().entries()[*try_next_].record.ssid, ticket)) try_next_.reset();
}

std::optional<size_t> Association::NextToTry(size_t from) const {
  const std::vector<Bss>& entries = adapter_.scanner.list().entries();
  for (size_t index = from; index < entries.size(); ++index) {
    const Bss& bss = entries[index];
    if (bss.record.mode == adapter_.link.mode && adapter_.security.SuitsKind(bss)) return index;
  }
  return std::nullopt;
}

void Association::Succeed(const Bss& bss) {
  try_next_.reset();
  may_retry_ = false;
  adapter_.link.Establish(bss);
  // While frames are held for roaming, NDIS has never heard that the link was down.
  if (!adapter_.transmitter.StopHoldingFrames()) {
    os::Sleep(os::Duration(static_cast<uint32_t>(adapter_.settings.connect_delay_us)));
    adapter_.host.IndicateStatus(Status::kMediaConnect);
  }
  Log("CONNECT {},I\r\n", os::ToHex(bss.record.bssid, ":"));
  adapter_.roaming.Associated();
  adapter_.power_save.Associated();
  adapter_.link.last_level = kNoLevel;
}

void Association::Fail() {
  Log("DISCONNECT2,I\r\n");
  adapter_.host.IndicateStatus(Status::kMediaDisconnect);
  adapter_.transmitter.StopHoldingFrames();
  if (adapter_.link.connected()) adapter_.link.Disconnect();
}

// ---- Ad hoc networks ----

void Association::JoinAdHoc(const Ssid& ssid, Ticket ticket) {
  const std::vector<Bss>& entries = adapter_.scanner.list().entries();
  // A network of another kind is as good as absent: this adapter could pass no frame there.
  const auto known = std::ranges::find_if(entries, [this, &ssid](const Bss& bss) {
    return bss.record.mode == InfrastructureMode::kAdHoc && bss.record.ssid == ssid && adapter_.security.SuitsKind(bss);
  });
  if (known == entries.end()) return StartAdHoc(ssid, std::move(ticket));
  // A copy: the commands that Prepare sends may empty the list.
  const Bss bss = *known;  // NOLINT(performance-unnecessary-copy-initialization)
  Prepare(bss);
  Send(command::AdHocJoin(bss), std::move(ticket));
}

void Association::StartAdHoc(const Ssid& ssid, Ticket ticket) {
  const Settings& settings = adapter_.settings;
  const ndis::Configuration& wanted = adapter_.link.configuration;
  const bool configured = wanted.length != 0;
  uint8_t channel = configured ? ChannelOfFrequency(wanted.frequency) : settings.ad_hoc_channel;
  if (channel == 0 || channel > kChannelCount) channel = 1;

  // Its entry has the adapter's kind, so that the network can be joined again by name.
  const Bss bss = OwnNetwork(ssid, channel, configured ? wanted.atim_window : 0, adapter_.security.kind(),
                             command::OwnRates(settings));
  if (!adapter_.scanner.list().Append(bss)) return ticket.Complete(Status::kFailure);
  Prepare(bss);
  Send(command::AdHocStart(bss), std::move(ticket));
}

void Association::TakeAdHocResult(const Message& reply, Ticket& ticket) {
  if (!chosen_) return;
  Bss bss = *std::exchange(chosen_, std::nullopt);
  WithdrawOwnNetwork();
  adapter_.commands.Send(adapter_.MacControl());

  if (reply.At<uint16_t>(kAdHocStatus) != 0) {
    if (adapter_.link.connected()) adapter_.link.Disconnect();
    adapter_.security.ForgetPendingKey();
    return ticket.Complete(Status::kFailure);
  }
  if (reply.code() == Code::kAdHocStart) {
    bss.record.bssid = reply.At<MacAddress>(kAdHocBssid);
    adapter_.scanner.list().Append(bss);
  }
  adapter_.link.Establish(bss);
  Log("ADHOC CONNECT,I\r\n");
  adapter_.host.IndicateStatus(Status::kMediaConnect);
}

void Association::WithdrawOwnNetwork() { std::erase_if(adapter_.scanner.list().entries(), AwaitsBssid); }

// ---- Giving up ----

// A move has left its access point by now.
void Association::CommandFailed() {
  Abandon();
  if (adapter_.roaming.moving()) adapter_.link.Disconnect();
}

void Association::Abandon() {
  awaiting_scan_.Complete(Status::kFailure);
  chosen_.reset();
  try_next_.reset();
  WithdrawOwnNetwork();
}

}  // namespace wlan
