#include "netcfg/airprobe/model/survey_adapter.h"

#include "platform/base/text.h"

namespace netcfg {
namespace {

using namespace os::ndis;

// Of other makers' cards; ours refuses them.
constexpr Oid kQueryVendorSwitch = 0xFF030028;
constexpr Oid kSetVendorSwitch = 0xFF030029;
constexpr Oid kVendorLinkState = 0xFF010199;
constexpr uint16_t kOutOfRange = 4;

constexpr size_t kScanRequestSize = 8468;

// By rate code.
constexpr std::array<uint32_t, 13> kRates{2, 4, 11, 22, 0, 12, 18, 24, 36, 48, 72, 96, 108};

}  // namespace

bool SurveyAdapter::IsBound(const Uio& uio) {
  for (uint32_t index = 0; const auto binding = uio.QueryBinding(index); ++index) {
    if (binding->name == kAdapterName) return true;
  }
  return false;
}

SurveyAdapter::SurveyAdapter(Uio uio)
    : uio_(std::move(uio)), vendor_switch_before_(Query<uint32_t>(kQueryVendorSwitch)) {
  uio_.Set(kAdapterName, kSetVendorSwitch, uint32_t{1}).Ignore();
}

SurveyAdapter::~SurveyAdapter() {
  if (vendor_switch_before_) uio_.Set(kAdapterName, kSetVendorSwitch, *vendor_switch_before_).Ignore();
}

bool SurveyAdapter::RequestScan() const {
  return static_cast<bool>(uio_.Set(kAdapterName, OID_802_11_BSSID_LIST_SCAN, uint32_t{0}));
}

std::vector<SurveyStation> SurveyAdapter::ReadScanList() const {
  std::array<uint8_t, kScanRequestSize - kOidHeaderSize> answer{};
  if (!uio_.Query(kAdapterName, OID_802_11_BSSID_LIST, answer)) return {};

  std::vector<SurveyStation> stations = ParseScanList(answer);
  for (SurveyStation& station : stations) {
    // That is how a network that was started here is listed.
    if (station.bssid != kNoBssid) continue;
    station.signal = CurrentSignal();
    station.bssid = CurrentBssid();
  }
  return stations;
}

std::u16string SurveyAdapter::CurrentBssid() const {
  const auto bssid = IsConnected(uio_) == true ? Query<MacAddress>(OID_802_11_BSSID) : std::nullopt;
  return bssid ? AddressText(*bssid) : u"";
}

void SurveyAdapter::ReadAssociation(Association& association) const {
  const std::optional<bool> connected = IsConnected(uio_);
  if (!connected) return;
  SurveyStation& station = association.station;
  if (!*connected) {
    station = {.standards = station.standards, .type = station.type, .bssid = std::u16string(kNoBssid)};
    association.rate = 0;
    return;
  }

  if (const auto bssid = Query<MacAddress>(OID_802_11_BSSID)) station.bssid = AddressText(*bssid);
  station.channel = Query<int32_t>(OID_VENDOR_CURRENT_CHANNEL).value_or(station.channel);
  if (const auto level = Query<int32_t>(OID_802_11_RSSI)) station.signal = SignalPercentage(*level);
  if (const auto code = Query<uint32_t>(OID_VENDOR_MAX_RATE))
    association.rate = *code < kRates.size() ? kRates[*code] : 0;
  association.noise_floor = Query<int32_t>(OID_VENDOR_NOISE_FLOOR).value_or(association.noise_floor);
  if (const auto ssid = Query<Ssid>(OID_802_11_SSID)) station.ssid = os::FromMultibyte(os::FieldText(ssid->text()));
  if (const auto mode = Query<InfrastructureMode>(OID_802_11_INFRASTRUCTURE_MODE)) {
    station.type = *mode == InfrastructureMode::kAdHoc ? kAdhocStation : kAccessPoint;
  }
  if (const auto band = Query<uint32_t>(OID_VENDOR_BAND_CONFIG)) station.standards = *band != 0 ? kBoth : kStandardB;
  if (const auto encryption = Query<EncryptionStatus>(OID_802_11_WEP_STATUS)) {
    station.privacy = *encryption != EncryptionStatus::kDisabled;
  }
}

int SurveyAdapter::CurrentSignal() const {
  if (static_cast<uint16_t>(Query<uint32_t>(kVendorLinkState).value_or(0)) == kOutOfRange) return 0;
  const auto level = Query<int32_t>(OID_802_11_RSSI);
  return level ? SignalPercentage(*level) : 0;
}

}  // namespace netcfg
