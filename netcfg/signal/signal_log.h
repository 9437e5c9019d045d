// The samples, and their log "\temp\SignalStrengthLog.txt".
#pragma once

#include <string>

#include "netcfg/common/adapter.h"

namespace netcfg {

// The log has two digits for it.
constexpr int ChartPercentage(int32_t dbm) { return std::min(SignalPercentage(dbm), 99); }

// As it stands, a sample of an adapter that is not connected.
struct Sample {
  int32_t dbm = -100;
  os::ndis::MacAddress bssid{};
  int32_t channel = 0;

  int percentage() const { return ChartPercentage(dbm); }
  std::string BssidText() const;
};

// What the adapter does not answer stays as it is without a connection.
Sample TakeSample(const os::ndis::Uio& uio);

// A full log first becomes the .bak file.
void LogSample(const Sample& sample);

// Reads the log as it grows, from the first whole line of its last kilobyte on.
class LogFollower {
 public:
  LogFollower();

  std::u16string ReadNewText();

 private:
  uint64_t position_;
  bool inside_a_line_ = position_ != 0;
};

}  // namespace netcfg
