// The drivers that the registry names.
#pragma once

namespace devices {

// Empties "Drivers\Active" of what the last boot has left.
void ForgetActiveDrivers();

// Loads those of "Drivers\BuiltIn" by their "Order". A key that a driver adds meanwhile waits for the next boot, and
// one that it removes is passed over.
void LoadBuiltInDrivers();

}  // namespace devices
