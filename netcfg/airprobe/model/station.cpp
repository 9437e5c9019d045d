#include "netcfg/airprobe/model/station.h"

#include <algorithm>

#include "netcfg/common/adapter.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

using os::ndis::BssRecord;
using os::ndis::InfrastructureMode;

// In MHz, from channel 1 on.
constexpr std::array<uint32_t, 14> kFrequencies{2412, 2417, 2422, 2427, 2432, 2437, 2442,
                                                2447, 2452, 2457, 2462, 2467, 2472, 2484};

// In 500 kbit/s.
constexpr std::array<uint8_t, 4> kRatesOfB{2, 4, 11, 22};
constexpr std::array<uint8_t, 8> kRatesOfG{12, 18, 24, 36, 48, 72, 96, 108};
constexpr uint8_t kRateMask = 0x7F;
constexpr size_t kRatesLookedAt = 8;

uint32_t StandardsOf(const BssRecord& item) {
  uint32_t standards = 0;
  for (const uint8_t rate : os::Bytes(item.rates).first(kRatesLookedAt)) {
    if (std::ranges::count(kRatesOfB, rate & kRateMask) != 0) standards |= kStandardB;
    if (std::ranges::count(kRatesOfG, rate & kRateMask) != 0) standards |= kStandardG;
  }
  return standards;
}

int ChannelOf(const BssRecord& item) {
  const auto found = std::ranges::find(kFrequencies, item.configuration.frequency);
  return found == kFrequencies.end() ? 0 : static_cast<int>(found - kFrequencies.begin()) + 1;
}

uint32_t TypeOf(const BssRecord& item) {
  if (item.mode == InfrastructureMode::kAdHoc) return kAdhocStation;
  return item.mode == InfrastructureMode::kInfrastructure ? kAccessPoint : 0;
}

}  // namespace

std::u16string AddressText(const os::ndis::MacAddress& address) { return os::ToWide(os::ToHex(address)); }

std::vector<SurveyStation> ParseScanList(os::Bytes answer) {
  std::vector<SurveyStation> stations;
  os::ByteReader reader(answer);
  for (uint32_t count = reader.U32(); count != 0; --count) {
    const auto item = reader.Read<BssRecord>();
    if (item.length < sizeof item) break;
    reader.Skip(item.length - sizeof item);
    if (!reader.ok()) break;
    stations.push_back({.signal = SignalPercentage(item.level),
                        .standards = StandardsOf(item),
                        .privacy = item.privacy == 1,
                        .channel = ChannelOf(item),
                        .type = TypeOf(item),
                        .bssid = AddressText(item.bssid),
                        .ssid = os::FromMultibyte(os::FieldText(item.ssid.text()))});
  }
  return stations;
}

}  // namespace netcfg
