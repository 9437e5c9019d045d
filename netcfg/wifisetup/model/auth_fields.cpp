#include "netcfg/wifisetup/model/settings_file.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

using enum AuthField;

constexpr std::string_view kFieldNames[] = {"KEYINDEX",    "KEY",    "USER",          "PASS",
                                            "CERTIFICATE", "DOMAIN", "VALIDATESERVER"};

constexpr AuthField kWepKeyFields[] = {kKeyIndex, kKey};
constexpr AuthField kMd5Fields[] = {kKeyIndex, kKey, kUser, kPassword, kDomain};
constexpr AuthField kPeapFields[] = {kUser, kPassword, kDomain, kValidateServer};
constexpr AuthField kTlsFields[] = {kUser, kCertificate, kDomain, kValidateServer};
constexpr AuthField kPskFields[] = {kKey};

struct AuthRow {
  std::string_view security;
  std::string_view auth;
  std::span<const AuthField> fields;
};

constexpr AuthRow kAuthentications[] = {
    {"WEP", "OPEN", kWepKeyFields}, {"WEP", "SHARED", kWepKeyFields}, {"WEP", "MD5", kMd5Fields},
    {"WEP", "PEAP", kPeapFields},   {"WEP", "TLS", kTlsFields},       {"WPA", "PSK", kPskFields},
    {"WPA", "PEAP", kPeapFields},   {"WPA", "TLS", kTlsFields},
};

}  // namespace

std::span<const AuthField> FieldsOf(const StaticGroup& network) {
  for (const auto& [security, auth, fields] : kAuthentications) {
    if (os::EqualsNoCase(network.security, security) && os::EqualsNoCase(network.auth, auth)) return fields;
  }
  return {};
}

std::string KeyOf(const StaticGroup& network, AuthField field) {
  return os::ToUpper(fmt::format("{}_{}_{}", network.security, network.auth, kFieldNames[static_cast<size_t>(field)]));
}

}  // namespace netcfg
