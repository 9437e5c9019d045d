// The access point's signal level, polled and averaged, and the move to a stronger access point when it is poor.
#pragma once

#include <deque>

#include "wlan/qm47bg/bss.h"

namespace wlan {

class Roaming {
 public:
  explicit Roaming(WlanAdapter& adapter);

  void Associated();
  // Ends the polling, and a move or a scan for one.
  void Stop();

  void TakeLevel(const Message& reply, bool polled);

  // The roaming scan is over.
  void Decide();
  void ScanFailed() { scan_pending_ = false; }
  // The old access point has been left. False when that was not for a move, or the move cannot go on.
  bool ContinueMove();
  // The old access point could not be left.
  void StayAfterAll();

  // The older way, which "RoamingMode" turns on: the hang check looks at the level of received frames.
  void NoteFrameLevel(int32_t level);
  void CheckFrameLevels();

  bool moving() const { return candidate_.has_value(); }
  int32_t average() const { return average_; }
  int32_t noise_floor() const { return noise_floor_; }

 private:
  void Poll();
  void AddSample(int32_t level);
  void ScanIfWeak();

  WlanAdapter& adapter_;
  ndis::Timer poll_timer_;
  std::deque<int32_t> samples_;
  bool sampled_with_display_on_ = true;
  int32_t average_ = 0;
  int32_t noise_floor_ = 0;

  uint32_t associated_at_ = 0;
  std::optional<uint32_t> last_scan_at_;
  bool scan_pending_ = false;
  std::optional<Bss> candidate_;

  std::array<int8_t, 10> frame_levels_{};
  size_t frames_noted_ = 0;
  int32_t frame_threshold_ = 0;
  int64_t frame_countdown_ = 0;
};

}  // namespace wlan
