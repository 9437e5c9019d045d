// The card's firmware: what it does with commands and frames.
#pragma once

#include <map>

#include "platform/kernel/clock.h"
#include "sim/wlan/air.h"

namespace sim {

class Firmware {
 public:
  struct Identity {
    Bssid address;
    uint8_t region;
    bool wpa;
  };

  struct Reply {
    os::Buffer bytes;  // none for a command that is not answered
    os::Duration delay{};
  };

  struct Event {
    uint8_t code;
    os::Duration delay;
  };

  static constexpr int kNoiseFloor = 90;  // as a positive magnitude

  Firmware(Air& air, const Identity& identity) : air_(air), identity_(identity) {}

  Reply Execute(os::Bytes command);
  // Whether the joined station and this card can read each other's frame.
  bool Passes(os::Bytes frame) const;
  bool receiver_on() const;

  // While power is saved the card sleeps and wakes by turns; each call takes the event that is due next.
  std::optional<Event> NextPowerEvent();

 private:
  enum class Power : uint8_t { kFull, kListening, kAsleep };
  class Exchange;

  void Dispatch(Exchange& exchange);
  void Remembered(Exchange& exchange, uint32_t which, size_t offset, size_t size);
  void Scan(Exchange& exchange);
  void Associate(Exchange& exchange);
  void StartAdHoc(Exchange& exchange);
  void JoinAdHoc(Exchange& exchange);
  void SetWepKeys(Exchange& exchange);
  void PairwiseKey(Exchange& exchange);
  void DataRate(Exchange& exchange);
  void PowerSave(Exchange& exchange);
  const Station* StationAt(os::Bytes bssid, bool ad_hoc);

  Air& air_;
  Identity identity_;
  int channel_ = 1;
  uint16_t mac_control_ = 0;
  bool rsn_ = false;
  std::optional<uint8_t> fixed_rate_;
  os::Buffer wep_key_;
  os::Buffer pairwise_key_;
  // What was set and only has to be read back, by command code and register or object.
  std::map<std::pair<uint16_t, uint32_t>, os::Buffer> values_;
  Power power_ = Power::kFull;
  uint16_t wake_up_period_ = 1;
};

}  // namespace sim
