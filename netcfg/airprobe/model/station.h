#pragma once

#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/ndis/oids.h"

namespace netcfg {

// SurveyStation::standards and ::type, and the filters on them.
inline constexpr uint32_t kStandardB = 1;
inline constexpr uint32_t kStandardG = 2;
inline constexpr uint32_t kAdhocStation = 1;
inline constexpr uint32_t kAccessPoint = 2;
inline constexpr uint32_t kBoth = 3;

inline constexpr std::u16string_view kNoBssid = u"000000000000";

struct SurveyStation {
  int signal = 0;  // %
  uint32_t standards = 0;
  bool privacy = false;
  int channel = 0;  // 0: its frequency is no channel's
  uint32_t type = 0;
  std::u16string bssid;
  std::u16string ssid;
};

std::u16string AddressText(const os::ndis::MacAddress& address);

// From the answer to OID_802_11_BSSID_LIST, up to the first item that does not fit into it.
std::vector<SurveyStation> ParseScanList(os::Bytes answer);

}  // namespace netcfg
