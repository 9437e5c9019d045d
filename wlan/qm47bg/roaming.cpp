/*
 * Polls the signal level of the joined access point, averages the replies, and scans for a
 * stronger one of the same SSID when the average is poor. Each reply to Poll passes through
 * TakeLevel to AddSample and ScanIfWeak; when the scan ends, Decide may queue the
 * deauthentication, after which ContinueMove or StayAfterAll settles the move. The scan_pending_
 * flag and candidate_ record how far a move has got, and no new roaming scan starts while either
 * is set. A separate path, run from the hang check, averages received frames and starts a plain
 * list scan, which does not lead to Decide.
 */
#include "wlan/qm47bg/roaming.h"

#include <algorithm>
#include <numeric>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

// A level reply.
constexpr size_t kSignalToNoise = 8;
constexpr size_t kNoiseFloor = 10;
constexpr int32_t kLowestLevel = -255;
constexpr int32_t kHighestLevel = 127;

constexpr size_t kMostWaitingPolls = 2;
constexpr int32_t kCountPerHangCheck = 10;

// Strictly more: with 10 seconds, a gap of 10000 ms is still false and 10001 ms is true.
bool MoreThanSecondsAgo(uint32_t then, int32_t seconds) {
  return MillisecondsBetween(then, os::TickCount()) > static_cast<uint32_t>(seconds) * 1000;
}

}  // namespace

Roaming::Roaming(WlanAdapter& adapter) : adapter_(adapter), poll_timer_(adapter.host.timers(), [this] { Poll(); }) {}

void Roaming::Associated() {
  const Settings& settings = adapter_.settings;
  // Arriving ends the move: while candidate_ is set, ScanIfWeak starts no scan.
  candidate_.reset();
  scan_pending_ = false;
  frame_countdown_ = settings.frame_roaming_period;
  frame_threshold_ = settings.frame_roaming == Settings::kLevelAtJoin ? adapter_.link.current.record.level
                                                                      : settings.frame_roaming_level;
  // The frame fields above are set even with roaming off, since CheckFrameLevels goes by a setting
  // of its own.
  if (!settings.roaming) return;
  samples_.clear();
  last_scan_at_.reset();
  associated_at_ = os::TickCount();
  // A timer already running keeps its schedule, so a new association does not put off the next
  // poll.
  if (!poll_timer_.armed()) poll_timer_.Start(os::Milliseconds(settings.poll_period));
}

void Roaming::Stop() {
  poll_timer_.Stop();
  candidate_.reset();
  scan_pending_ = false;
}

// ---- The level ----

void Roaming::Poll() {
  const Settings& settings = adapter_.settings;
  CommandQueue& commands = adapter_.commands;
  // Armed before the early return below, so a skipped poll costs one period and does not end the
  // polling.
  poll_timer_.Start(os::Milliseconds(DisplayIsOn() ? settings.poll_period : settings.poll_period_dark));
  if (commands.last_download_was_scan() || scan_pending_ ||
      commands.CountWaiting(Code::kSignalLevel) >= kMostWaitingPolls) {
    return;
  }
  commands.Send({.message = command::SignalLevel(), .purpose = CmdNode::Purpose::kLevelPoll});
}

void Roaming::TakeLevel(const Message& reply, bool polled) {
  noise_floor_ = reply.At<int16_t>(kNoiseFloor);
  // With 30 in the signal-to-noise byte, 95 in the noise byte and a correction of 5, the level is
  // 30 - 95 - 5 = -70.
  const int32_t level =
      reply.At<int8_t>(kSignalToNoise) - reply.At<int8_t>(kNoiseFloor) - adapter_.settings.antenna_correction;
  if (level < kLowestLevel || level > kHighestLevel) return;
  adapter_.link.last_level = level;
  if (!polled) return;
  AddSample(level);
  adapter_.power_save.JudgeLevel(average_);
  ScanIfWeak();
}

void Roaming::AddSample(int32_t level) {
  const bool display_on = DisplayIsOn();
  // The two display states have their own poll periods and sample counts, so samples from one are
  // not averaged with those from the other.
  if (std::exchange(sampled_with_display_on_, display_on) != display_on) samples_.clear();
  samples_.push_back(level);
  const size_t count = display_on ? adapter_.settings.average_count : adapter_.settings.average_count_dark;
  if (samples_.size() > count) samples_.pop_front();
  // The division drops the fraction toward zero: -70, -71 and -71 sum to -212, which gives -70.
  average_ = std::reduce(samples_.begin(), samples_.end()) / static_cast<int32_t>(samples_.size());
}

// ---- The move ----

void Roaming::ScanIfWeak() {
  const Settings& settings = adapter_.settings;
  if (average_ >= settings.roaming_level || !adapter_.link.connected() || moving() || scan_pending_) return;
  if (!MoreThanSecondsAgo(associated_at_, settings.roaming_delay_seconds)) return;
  if (last_scan_at_ && !MoreThanSecondsAgo(*last_scan_at_, settings.roaming_rescan_seconds)) return;
  // A scan that could not be queued leaves last_scan_at_ alone, so the next weak sample may try
  // again without waiting.
  if (adapter_.scanner.ScanToRoam(adapter_.link.current.record.ssid) != Status::kSuccess) return;
  scan_pending_ = true;
  last_scan_at_ = os::TickCount();
}

void Roaming::Decide() {
  // Stop and ScanFailed clear the flag, so a scan that ends after either of them moves nobody.
  if (!std::exchange(scan_pending_, false)) return;
  const ndis::BssRecord& joined = adapter_.link.current.record;
  const Bss* current = nullptr;
  const Bss* best = nullptr;
  // Only an access point of the adapter's kind can take the station over; an ad hoc namesake is no such.
  for (const Bss& bss : adapter_.scanner.list().entries()) {
    if (bss.record.ssid != joined.ssid) continue;
    if (bss.record.bssid == joined.bssid) {
      current = &bss;
    } else if (bss.record.mode == ndis::InfrastructureMode::kInfrastructure && adapter_.security.SuitsKind(bss) &&
               bss.record.level > (best ? best->record.level : kNoLevel)) {
      best = &bss;
    }
  }
  // With a span of 10 and the current level at -80, a best of -70 is enough and -71 is not. The
  // station also stays when the scan did not find its own access point.
  if (!current || !best || best->record.level - current->record.level < adapter_.settings.roaming_span) return;

  // best points into the scanner's list, which the next list scan clears, so the move needs its
  // own copy.
  Bss candidate = *best;
  if (adapter_.commands.Send(command::Deauthenticate(joined.bssid)) != Status::kSuccess) return;
  candidate_ = std::move(candidate);
  poll_timer_.Stop();
}

bool Roaming::ContinueMove() { return moving() && adapter_.association.MoveTo(Bss(*candidate_)); }

void Roaming::StayAfterAll() {
  if (!moving()) return;
  candidate_.reset();
  poll_timer_.Start(os::Milliseconds(adapter_.settings.poll_period));
}

// ---- By the level of received frames ----

void Roaming::NoteFrameLevel(int32_t level) {
  // The index wraps, so the eleventh frame overwrites the first, and clamping keeps a level
  // outside the int8_t range from changing sign when stored.
  frame_levels_[frames_noted_++ % frame_levels_.size()] = std::clamp<int32_t>(level, INT8_MIN, INT8_MAX);
}

void Roaming::CheckFrameLevels() {
  if (adapter_.settings.frame_roaming == Settings::kOff || !adapter_.link.connected()) return;
  // A period of 60 runs out on the sixth call, and only then are the levels looked at.
  frame_countdown_ -= kCountPerHangCheck;
  if (frame_countdown_ != 0) return;
  frame_countdown_ = adapter_.settings.frame_roaming_period;
  const int32_t sum = std::accumulate(frame_levels_.begin(), frame_levels_.end(), 0);
  if (sum / static_cast<int32_t>(frame_levels_.size()) >= frame_threshold_) return;
  adapter_.transmitter.HoldFrames();
  adapter_.scanner.ScanForAll();
}

}  // namespace wlan
