#pragma once

namespace netcfg {

// Waits for the shell, and then keeps an icon for each bound adapter until the thread is cancelled.
void WatchAdapters();

}  // namespace netcfg
