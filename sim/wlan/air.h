// The air around the terminal: access points and ad hoc peers.
#pragma once

#include <array>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"

namespace sim {

using Bssid = std::array<uint8_t, 6>;

struct Station {
  enum class Protection : uint8_t { kNone, kWep, kWpa };

  std::string ssid;
  Bssid bssid{};
  int channel = 1;
  int level = -50;  // dBm
  bool ad_hoc = false;
  bool hidden = false;  // it gives its SSID only to a scan that names it
  Protection protection = Protection::kNone;
  os::Buffer key;       // the WEP key, or the first sixteen bytes of the pairwise key
  os::Buffer elements;  // besides those that the rest implies
  int refusal = 0;      // the status with which it turns an association down

  uint16_t Capability() const;
  // What follows the BSSID in its beacon or probe response.
  os::Buffer Beacon(bool reveal_ssid) const;
};

class Air : public board::Model {
 public:
  // The terminal's card. It is called with section() held.
  class Radio {
   public:
    virtual void FrameArrived(os::Bytes frame) = 0;
    virtual void NetworkVanished() = 0;

   protected:
    ~Radio() = default;
  };

  explicit Air(std::string_view name);

  // Guards the air and the radio in it alike. All that follows is called with it held.
  os::CriticalSection& section() { return section_; }

  void Attach(Radio& radio) { radio_ = &radio; }
  const std::vector<Station>& stations() { return Stations(); }

  // The station may be one that the terminal has made up itself.
  void Join(const Station& station);
  void Leave();
  const std::optional<Station>& joined() const { return joined_; }

 private:
  std::vector<Station>& Stations();
  void Save();
  Station& Named(const std::string& ssid_or_bssid);

  std::string Add(const board::Arguments& arguments);
  std::string Remove(const board::Arguments& arguments);
  std::string SetLevel(const board::Arguments& arguments);
  std::string List();

  os::CriticalSection section_;
  std::optional<std::vector<Station>> stations_;
  std::optional<Station> joined_;
  Radio* radio_ = nullptr;
};

}  // namespace sim
