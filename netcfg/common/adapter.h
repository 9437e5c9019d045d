// The wireless adapter, as the programs around it know it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/ndis/uio.h"
#include "qm47bg.h"

namespace netcfg {

inline constexpr std::u16string_view kAdapterName = QM47BG_ADAPTER_NAME;

// -90 dBm and less is 0 %, -40 dBm and more is 100 %.
constexpr int SignalPercentage(int32_t dbm) {
  constexpr int32_t kWeakest = -90;
  constexpr int32_t kStrongest = -40;
  return (std::clamp(dbm, kWeakest, kStrongest) - kWeakest) * 2;
}

// Nothing when the adapter does not answer.
inline std::optional<bool> IsConnected(const os::ndis::Uio& uio) {
  const auto statistics = uio.QueryStatistics(kAdapterName);
  if (!statistics) return std::nullopt;
  return statistics->media_state == os::ndis::MediaState::kConnected;
}

// How the drivers hear of adapters that come and go.
inline constexpr os::MessageQueue::Limits kNotificationQueue{.messages = 4,
                                                             .message_size = sizeof(os::ndis::Notification)};

}  // namespace netcfg
