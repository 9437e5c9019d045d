// What the basic page holds: the network's name and its security, with a memory for each way of authenticating.
#pragma once

#include <string>

#include "netcfg/wifisetup/model/settings.h"

namespace netcfg {

enum class Security : uint8_t { kNone, kWep, kWpa };
enum class Auth : uint8_t { kNone, kOpen, kShared, kMd5, kPeap, kTls, kPsk };

// A stored secret is never shown: its entry holds a mask until the user changes it. One of a form that the entry does
// not take is kept all the same, behind an empty entry.
struct Secret {
  std::u16string text;
  bool masked = false;
  bool hidden = false;
};

struct EapValues {
  std::u16string user;
  Secret password;
  std::u16string certificate;
  std::u16string domain;
  bool validate_server = true;
};

struct NetworkForm {
  static NetworkForm From(const StaticGroup& network);

  // The one that goes with the security.
  Auth auth() const;
  bool UsesWepKey() const { return auth() == Auth::kOpen || auth() == Auth::kShared || auth() == Auth::kMd5; }
  bool UsesEap() const { return auth() == Auth::kMd5 || auth() == Auth::kPeap || auth() == Auth::kTls; }
  // While UsesEap. WEP and WPA share the values of a method.
  EapValues& eap() { return auth() == Auth::kMd5 ? md5 : auth() == Auth::kPeap ? peap : tls; }

  // An ad hoc network has no security but open WEP.
  void SetAdhoc(bool on);
  // Takes back what the detail page does not allow.
  void ApplySwitches(const SetupFlags& flags);

  // Also sets the flags that say what is wrong with the key.
  void Collect(StaticGroup& network, SetupFlags& flags);

  std::u16string ssid;
  bool adhoc = false;
  Security security = Security::kWep;
  Auth wep_auth = Auth::kOpen;
  Auth wpa_auth = Auth::kPsk;
  int key_index = 1;
  size_t key_digits = kLongWepKey;
  Secret wep_key;
  Secret pre_shared_key;
  EapValues md5;
  EapValues peap;
  EapValues tls;
};

inline constexpr NumberRange kKeyIndexRange{1, 4, 1};

}  // namespace netcfg
