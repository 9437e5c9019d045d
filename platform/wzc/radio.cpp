#include "platform/wzc/radio.h"

#include <algorithm>
#include <array>

namespace os::wzc {

using namespace ndis;

namespace {

enum class Kind : uint8_t { kOpen, kWep, kWpa };

// Before the elements: timestamp, beacon interval and capability.
constexpr size_t kFixedFields = 12;
constexpr uint8_t kVendorElement = 221;
constexpr std::array<uint8_t, 4> kWpaElementStart{0x00, 0x50, 0xF2, 0x01};

Kind KindOf(const Network& network) {
  if (network.privacy == EncryptionStatus::kDisabled) return Kind::kOpen;
  const AuthenticationMode mode = network.authentication;
  const bool wpa =
      mode == AuthenticationMode::kWpa || mode == AuthenticationMode::kWpaPsk || mode == AuthenticationMode::kWpaNone;
  return wpa ? Kind::kWpa : Kind::kWep;
}

bool HasWpaElement(Bytes ies) {
  ByteReader reader(ies);
  reader.Skip(kFixedFields);
  while (reader.remaining() != 0) {
    const uint8_t id = reader.U8();
    const Bytes body = reader.Take(reader.U8());
    if (!reader.ok()) return false;
    if (id == kVendorElement && body.size() >= kWpaElementStart.size() &&
        std::ranges::equal(body.first(kWpaElementStart.size()), kWpaElementStart)) {
      return true;
    }
  }
  return false;
}

// Privacy alone does not tell WEP from WPA: only a WPA access point announces its element.
Kind KindOf(const BssRecord& record, Bytes ies) {
  if (record.privacy == 0) return Kind::kOpen;
  return HasWpaElement(ies) ? Kind::kWpa : Kind::kWep;
}

}  // namespace

bool Radio::Join(const Network& network) const {
  const bool has_wep_key = network.privacy == EncryptionStatus::kWepEnabled && (network.flags & kKeyPresent);
  return uio_.Set(adapter_, OID_802_11_INFRASTRUCTURE_MODE, network.mode) &&
         uio_.Set(adapter_, OID_802_11_AUTHENTICATION_MODE, network.authentication) &&
         uio_.Set(adapter_, OID_802_11_ENCRYPTION_STATUS, network.privacy) &&
         (!has_wep_key || InstallWepKey(network)) && uio_.Set(adapter_, OID_802_11_SSID, network.ssid);
}

bool Radio::HasJoined(const Network& network) const {
  const Result<Statistics> statistics = uio_.QueryStatistics(adapter_);
  return statistics && statistics->media_state == MediaState::kConnected &&
         uio_.Query<Ssid>(adapter_, OID_802_11_SSID) == network.ssid;
}

bool Radio::ListsOnlyOtherKind(const Network& network) const {
  const Kind kind = KindOf(network);
  bool listed = false;
  Buffer list(uio_.Query(adapter_, OID_802_11_BSSID_LIST, {}).needed);
  if (!list.empty() && !uio_.Query(adapter_, OID_802_11_BSSID_LIST, list)) list.clear();
  ByteReader reader(list);
  for (uint32_t count = reader.U32(); count != 0; --count) {
    const auto record = reader.Read<BssRecord>();
    if (record.length < sizeof record) break;
    const Bytes rest = reader.Take(record.length - sizeof record);
    if (!reader.ok()) break;
    if (record.ssid != network.ssid || record.mode != network.mode) continue;
    if (KindOf(record, rest.first(std::min<size_t>(record.ie_length, rest.size()))) == kind) return false;
    listed = true;
  }
  return listed;
}

bool Radio::InstallPreSharedKey(const Network& network) const {
  const auto access_point = uio_.Query<MacAddress>(adapter_, OID_802_11_BSSID);
  if (!access_point) return false;

  constexpr uint32_t kGroupKeyIndex = 1;
  Key key{.length = sizeof key,
          .key_length = sizeof key.material,
          .bssid = *access_point,
          .material = EncodeKeyMaterial(network.key_material)};
  for (const uint32_t index : {kTransmitKey | kPairwiseKey, kGroupKeyIndex}) {
    key.index = index;
    if (!uio_.Set(adapter_, OID_802_11_ADD_KEY, key)) return false;
  }
  return true;
}

void Radio::Leave() const { uio_.Set(adapter_, OID_802_11_DISASSOCIATE, uint32_t{0}).Ignore(); }

void Radio::Survey() const { uio_.Set(adapter_, OID_802_11_BSSID_LIST_SCAN, uint32_t{0}).Ignore(); }

bool Radio::InstallWepKey(const Network& network) const {
  WepKey key{.length = sizeof key, .index = network.key_index | kTransmitKey};
  const KeyMaterial material = EncodeKeyMaterial(network.key_material);
  const Bytes used = Bytes(material).first(std::min<size_t>(network.key_length, material.size()));
  key.key_length = static_cast<uint32_t>(CopyBytes(key.material, used));
  return static_cast<bool>(uio_.Set(adapter_, OID_802_11_ADD_WEP, key));
}

}  // namespace os::wzc
