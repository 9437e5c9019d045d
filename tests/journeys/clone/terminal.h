// A factory terminal worked as its user would: through `handheld`, its screen and the public libraries.
#pragma once

#include <string>
#include <vector>

#include "platform/screen/driver.h"
#include "platform/testing/unit.h"

namespace journey {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using Lines = std::vector<std::string>;

// The warehouse's access point and the passphrase that its staff type in. The station's key is the first half of the
// key that the passphrase and the network's name give.
inline constexpr char kNetwork[] = "Warehouse";
inline constexpr char kPassphrase[] = "forklift-seven";
inline constexpr char kStation[] = "air add Warehouse 6 -55 bssid=02004C4F4F50 wpa=97D8BAEA82FDD913C25F337C06839E2D";

// The lines of a text that are not empty.
Lines LinesOf(const std::string& text);

class Terminal : public test::Unit {
 public:
  // A `handheld` command that must succeed; what it prints.
  std::string Handheld(std::vector<std::string> words) const;

  // On a unit that has booted once: types the network into WifiSetup, saves it and takes the offered reset; returns
  // once the unit is ready again.
  void EnterNetwork() const;
  // Whether the access point reports the unit joined within a minute of the unit's time; then the unit has its key.
  bool Joins() const;
  // Whether a frame that the unit sends reaches the access point, which needs the right key.
  bool CarriesAFrame() const;

  const screen::Driver screen{*this};
};

}  // namespace journey
