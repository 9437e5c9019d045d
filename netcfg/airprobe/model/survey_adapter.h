#pragma once

#include "netcfg/airprobe/model/station.h"
#include "netcfg/common/adapter.h"

namespace netcfg {

// A query that fails leaves its field as it was.
struct Association {
  SurveyStation station;
  uint32_t rate = 0;  // in 500 kbit/s
  int32_t noise_floor = 0;
};

// The wireless adapter as the survey asks it. For its lifetime the adapter's vendor switch is on, if it has one.
class SurveyAdapter {
 public:
  static bool IsBound(const os::ndis::Uio& uio);

  explicit SurveyAdapter(os::ndis::Uio uio);
  SurveyAdapter(const SurveyAdapter&) = delete;
  SurveyAdapter& operator=(const SurveyAdapter&) = delete;
  ~SurveyAdapter();

  bool RequestScan() const;
  // Empty when the query fails, as it does for a list that is larger than the buffer.
  std::vector<SurveyStation> ReadScanList() const;
  // Empty while not associated.
  std::u16string CurrentBssid() const;
  void ReadAssociation(Association& association) const;

 private:
  template <typename Value>
  std::optional<Value> Query(os::ndis::Oid oid) const {
    return uio_.Query<Value>(kAdapterName, oid);
  }
  int CurrentSignal() const;

  const os::ndis::Uio uio_;
  const std::optional<uint32_t> vendor_switch_before_;
};

}  // namespace netcfg
