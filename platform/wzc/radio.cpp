#include "platform/wzc/radio.h"

#include <algorithm>

namespace os::wzc {

using namespace ndis;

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
