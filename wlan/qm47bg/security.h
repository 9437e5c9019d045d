// Authentication mode, encryption status and keys.
#pragma once

#include <variant>

#include "wlan/qm47bg/bss.h"
#include "wlan/qm47bg/key_stores.h"
#include "wlan/qm47bg/requests.h"

namespace wlan {

class Security {
 public:
  explicit Security(WlanAdapter& adapter) : adapter_(adapter) {}

  // Takes the registry's mode and key.
  void Configure();

  // The sets of the same names.
  Status SetAuthenticationMode(ndis::Request& request);
  Status SetEncryptionStatus(ndis::Request& request);
  Status AddWep(ndis::Request& request);
  Status RemoveWep(ndis::Request& request);
  Status AddKey(ndis::Request& request);
  Status RemoveKey(ndis::Request& request);
  Status SetAssociationInformation(ndis::Request& request);

  // An SSID is being set: unless a new key has come with it, the card gets the one that was used there before.
  void RestoreWepKey(const Ssid& ssid);
  // The network is being joined, so a new key is that network's.
  void KeepWepKeyFor(const Ssid& ssid);
  void ForgetPendingKey() { pending_key_ = {}; }

  // In a WPA mode, sends what must precede `associate` and records the request.
  void PrepareWpa(const Bss& bss, Message& associate);
  void RecordResponse(const Message& result);

  void Disconnected();
  // An enabled status becomes the one without a key.
  void MarkKeysAbsent();

  ndis::AuthenticationMode authentication() const { return authentication_; }
  ndis::EncryptionStatus encryption() const { return encryption_; }
  bool wep_on() const { return wep_on_; }
  // Anything but disabled: WEP or WPA.
  bool encrypts() const { return encryption_ != ndis::EncryptionStatus::kDisabled; }
  // Open with encryption off; with it on, WPA in a WPA mode and WEP in any other.
  SecurityKind kind() const;
  // Whether a network is of the adapter's kind. The card passes no frame with a network of another, so the adapter
  // chooses no such network.
  bool SuitsKind(const Bss& bss) const { return bss.kind() == kind(); }
  // The answer to OID_802_11_ASSOCIATION_INFORMATION.
  os::Buffer AssociationInformation() const;

 private:
  struct RemovedKey {
    uint32_t number;
  };

  bool InWpaState() const;
  Status DisableEncryption(ndis::Request& request);
  Status EnableWep(ndis::Request& request);
  Status EnableWpa(ndis::Request& request, ndis::EncryptionStatus enabled, ndis::EncryptionStatus key_absent);

  Message WepKeyCommand(const ndis::WepKey& key);
  Message WepRemovalCommand(uint32_t number);
  Status InstallWpaKey(ndis::Request& request, Code code, const ndis::Key& key);

  WlanAdapter& adapter_;
  ndis::AuthenticationMode authentication_ = ndis::AuthenticationMode::kOpen;
  ndis::EncryptionStatus encryption_ = ndis::EncryptionStatus::kDisabled;
  bool wep_on_ = false;

  // The last change to the WEP keys, until an SSID claims it.
  std::variant<std::monostate, ndis::WepKey, RemovedKey> pending_key_;
  std::optional<ndis::WepKey> current_key_;
  std::optional<ndis::WepKey> transmit_key_;
  WepKeyMemory wep_keys_;
  GroupKeyTable group_keys_;

  ndis::AssociationInformation exchange_{};
  os::Buffer request_elements_;
  os::Buffer response_elements_;
};

}  // namespace wlan
