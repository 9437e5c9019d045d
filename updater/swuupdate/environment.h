// Whether the terminal can use a route: its battery, its wireless link and the server.
#pragma once

#include "platform/power/power.h"
#include "updater/common/error.h"
#include "updater/common/route.h"

namespace updater {

// Levels go from 0 to 4.
bool BatterySuffices(const os::PowerStatus& status, uint8_t level);
bool SignalSuffices(int32_t dbm, uint8_t level);

// Waiting for one condition.
class EnvironmentWait {
 public:
  enum class Subject : uint8_t { kWireless, kBattery };
  enum class Verdict : uint8_t { kGoOn, kStop, kWarn, kWaitSilently };

  // A silent wait goes on after its eleventh failed check.
  EnvironmentWait(Subject subject, uint8_t level, bool silent) : subject_(subject), level_(level), silent_(silent) {}

  Subject subject() const { return subject_; }
  Verdict Check();

 private:
  const Subject subject_;
  const uint8_t level_;
  const bool silent_;
  int failed_checks_ = 0;
};

// Pings the route's server, if it has one.
SwuError CheckHost(const SwuRoute& route);

}  // namespace updater
