/*
 * Queues a scan as pairs of commands, one to set the channel and one to scan up to three channels,
 * and collects the replies in the list. Start records the goal once everything is queued; that
 * goal marks the scan as in progress and decides whether association or roaming hears of its end.
 * After the last part, answered or failed, the card is sent back to the link's channel.
 */
#include "wlan/qm47bg/scanner.h"

#include <algorithm>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

constexpr size_t kChannelsPerPart = 3;
constexpr uint32_t kScanBand = 1;  // 2.4 GHz

}  // namespace

Status Scanner::Start(Goal goal, const Ssid& ssid) {
  if (in_progress()) return Status::kFailure;
  const Settings& settings = adapter_.settings;
  const std::vector<uint8_t> channels =
      settings.Channels(goal == Goal::kRoam ? settings.roaming_channel_mask : settings.list_channel_mask);
  if (goal == Goal::kList) list_.Clear();

  // Eleven channels make parts of 3, 3, 3 and 2, and only the final one is marked kLastScanPart,
  // which is how the end of the scan is recognised.
  for (std::span<const uint8_t> rest = channels; !rest.empty();) {
    const auto part = rest.first(std::min(rest.size(), kChannelsPerPart));
    rest = rest.subspan(part.size());
    CmdNode scan{.message = command::Scan(settings, part, ssid),
                 .purpose = rest.empty() ? CmdNode::Purpose::kLastScanPart : CmdNode::Purpose::kScanPart};
    if (adapter_.commands.Send(command::BandAndChannel(kScanBand, part.front())) != Status::kSuccess ||
        adapter_.commands.Send(std::move(scan)) != Status::kSuccess) {
      return Status::kFailure;
    }
  }
  goal_ = goal;
  return Status::kSuccess;
}

void Scanner::RequestListScan() {
  const Settings& settings = adapter_.settings;
  if (in_progress() || adapter_.association.in_progress() || adapter_.power_save.association_hold()) return;
  if (adapter_.link.connected() && !settings.scan_while_connected) return list_.Clear();

  const uint32_t now = os::TickCount();
  // The first request has no earlier time to compare with, and a gap of exactly scan_interval is
  // long enough.
  if (last_list_scan_ && MillisecondsBetween(*last_list_scan_, now) < static_cast<uint32_t>(settings.scan_interval)) {
    return;
  }
  last_list_scan_ = now;
  if (adapter_.link.connected()) adapter_.power_save.HoldForScan();
  ScanForAll();
}

void Scanner::TakeReply(const Message& reply, bool last_part) {
  list_.Merge(reply, adapter_.settings.antenna_correction, in_progress() && goal_ != Goal::kList);
  if (!last_part) return;

  // Copied because ReturnToOperatingChannel clears goal_; the callbacks below then find the
  // scanner idle and can start another scan.
  const std::optional<Goal> goal = goal_;
  ReturnToOperatingChannel();
  if (adapter_.link.connected()) {
    adapter_.link.Refresh();
    if (adapter_.power_save.listening()) adapter_.transmitter.SendNullFrame();
  }
  if (goal == Goal::kRoam) adapter_.roaming.Decide();
  if (goal == Goal::kJoin) adapter_.association.ContinueAfterScan();
}

// A list with channels missing is no ground for a choice, so whoever waits for the scan gives up.
void Scanner::PartFailed(bool last_part) {
  // After a failed earlier part goal_ stays set, so the scanner is busy until the last part is
  // through. Decide may still be called then, but ScanFailed has cleared its flag and it returns
  // at once.
  if (goal_ == Goal::kJoin) adapter_.association.Abandon();
  if (goal_ == Goal::kRoam) adapter_.roaming.ScanFailed();
  if (last_part) ReturnToOperatingChannel();
}

void Scanner::ReturnToOperatingChannel() {
  goal_.reset();
  adapter_.commands.Send(command::BandAndChannel(adapter_.link.band, adapter_.link.channel));
}

}  // namespace wlan
