#include "netcfg/wifisetup/model/network_form.h"

#include <algorithm>

#include "platform/base/text.h"

namespace netcfg {
namespace {

// By the enumerators' values.
constexpr std::string_view kSecurityNames[] = {"NONE", "WEP", "WPA"};
constexpr std::string_view kAuthNames[] = {"NONE", "OPEN", "SHARED", "MD5", "PEAP", "TLS", "PSK"};

std::string_view NameOf(Security security) { return kSecurityNames[static_cast<size_t>(security)]; }
std::string_view NameOf(Auth auth) { return kAuthNames[static_cast<size_t>(auth)]; }

// The first of the choices stands for a name that is none of them.
Auth AuthAmong(std::initializer_list<Auth> choices, std::string_view name) {
  const auto found = std::ranges::find_if(choices, [name](Auth auth) { return os::EqualsNoCase(name, NameOf(auth)); });
  return found == choices.end() ? *choices.begin() : *found;
}

bool IsWepKey(std::string_view key) {
  return (key.size() == kShortWepKey || key.size() == kLongWepKey) && IsHexadecimal(key);
}

bool IsPreSharedKey(std::string_view key) {
  return key.size() == kRawPreSharedKey ? IsHexadecimal(key)
                                        : key.size() >= kShortestPassPhrase && key.size() < kRawPreSharedKey;
}

Security SecurityOf(const StaticGroup& network) {
  const auto is = [&](Security security) { return os::EqualsNoCase(network.security, NameOf(security)); };
  if (is(Security::kWep) || network.wep == 1) return Security::kWep;
  if (is(Security::kWpa) && network.adhoc != 1) return Security::kWpa;
  return is(Security::kNone) || network.wep == 0 ? Security::kNone : Security::kWep;
}

void CollectEap(const EapValues& eap, Auth auth, StaticGroup& network) {
  network.user = FitField(eap.user, kLongestFreeText);
  network.domain = FitField(eap.domain, kLongestFreeText);
  if (auth != Auth::kMd5) network.validate_server = eap.validate_server;
  if (auth == Auth::kTls) {
    network.certificate = FitField(eap.certificate, kLongestFreeText);
  } else {
    network.password = FitField(eap.password.text, kLongestFreeText);
  }
}

}  // namespace

NetworkForm NetworkForm::From(const StaticGroup& network) {
  using enum Auth;
  NetworkForm form{.ssid = os::FromMultibyte(network.ssid),
                   .adhoc = network.adhoc == 1,
                   .security = SecurityOf(network),
                   .key_index = kKeyIndexRange.Repair(network.key_index)};
  const Secret stored_key{os::FromMultibyte(network.key), true};

  if (form.security == Security::kWpa) {
    form.wpa_auth = AuthAmong({kPsk, kPeap, kTls}, network.auth);
    form.pre_shared_key = IsPreSharedKey(network.key) ? stored_key : Secret{.text = stored_key.text, .hidden = true};
  } else if (os::EqualsNoCase(network.security, NameOf(Security::kWep)) || network.wep == 1) {
    if (network.wep != 1 && !form.adhoc) form.wep_auth = AuthAmong({kOpen, kShared, kMd5, kPeap, kTls}, network.auth);
    if (IsWepKey(network.key)) {
      form.wep_key = stored_key;
      form.key_digits = network.key.size();
    }
  }

  if (form.UsesEap()) {
    form.eap() = {.user = os::FromMultibyte(network.user),
                  .password = {os::FromMultibyte(network.password), !network.password.empty()},
                  .certificate = os::FromMultibyte(network.certificate),
                  .domain = os::FromMultibyte(network.domain),
                  .validate_server = network.validate_server != 0};
  }
  return form;
}

Auth NetworkForm::auth() const {
  return security == Security::kWep ? wep_auth : security == Security::kWpa ? wpa_auth : Auth::kNone;
}

void NetworkForm::SetAdhoc(bool on) {
  adhoc = on;
  if (!adhoc) return;
  if (security == Security::kWpa) security = Security::kWep;
  wep_auth = Auth::kOpen;
}

void NetworkForm::ApplySwitches(const SetupFlags& flags) {
  if (!flags.adhoc_allowed) adhoc = false;
  if (!flags.all_auth_allowed) wep_auth = Auth::kOpen;
}

void NetworkForm::Collect(StaticGroup& network, SetupFlags& flags) {
  ApplySwitches(flags);
  network.ssid = FitField(ssid, kLongestSsid);
  network.adhoc = adhoc;
  network.security = NameOf(security);
  network.auth = NameOf(auth());
  if (auth() == Auth::kNone) network.wep = 0;
  if (auth() == Auth::kOpen) network.wep = 1;

  flags.wep_key_length_invalid = UsesWepKey() && key_digits != kShortWepKey && key_digits != kLongWepKey;
  flags.wep_key_too_short = UsesWepKey() && wep_key.text.size() != key_digits;
  flags.psk_too_short = auth() == Auth::kPsk && pre_shared_key.text.size() < kShortestPassPhrase;

  if (UsesWepKey()) {
    network.key_index = key_index;
    network.key = FitField(wep_key.text, kRawPreSharedKey);
  }
  if (auth() == Auth::kPsk) {
    // One that the user has not replaced goes back as it came.
    network.key = FitField(pre_shared_key.text, pre_shared_key.hidden ? kLongestKey : kRawPreSharedKey);
  }
  if (UsesEap()) CollectEap(eap(), auth(), network);
}

}  // namespace netcfg
