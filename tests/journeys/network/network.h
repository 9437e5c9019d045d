// The warehouse's wireless network, which a factory unit's user types into WifiSetup and which the unit then joins.
#pragma once

#include "platform/screen/driver.h"
#include "platform/testing/unit.h"

namespace journey {

inline constexpr char kNetwork[] = "Warehouse";
inline constexpr char kPassphrase[] = "forklift-seven";
// In dBm: the updater's signal check passes.
inline constexpr int kLevel = -55;

// Puts the network's access point in range of a unit, booted or not.
void PutInRange(const test::Unit& unit);

// Boots a factory unit with its clock stopped, types the network into WifiSetup, saves it and takes the offered reset;
// returns once the unit is ready again.
void BootAndEnterNetwork(const test::Unit& unit, const screen::Driver& screen);

// Whether the access point reports the unit joined within a minute of the unit's time; then the unit has its key.
[[nodiscard]] bool Joins(const test::Unit& unit);

// Whether a frame that the unit sends reaches the access point, which takes only a frame under the right key.
[[nodiscard]] bool CarriesAFrame(const test::Unit& unit);

}  // namespace journey
