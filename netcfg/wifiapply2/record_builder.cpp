#include "netcfg/wifiapply2/record_builder.h"

#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/settingsfile/values.h"
#include "platform/base/text.h"
#include "platform/crypto/certificate_store.h"

namespace netcfg {
namespace {

using os::ndis::AuthenticationMode;
using os::ndis::EncryptionStatus;
using os::ndis::InfrastructureMode;
using os::wzc::EapType;

constexpr size_t kLogRoom = 511;
constexpr size_t kLongestDomain = 15;
constexpr int32_t kKeyCount = 4;

// In the flags of both methods' connection data.
constexpr uint32_t kSkipServerValidation = 1 << 1;

struct PeapConnectionData {
  uint32_t version = 1;
  uint32_t size = sizeof(PeapConnectionData);
  uint32_t inner_method_count = 1;
  uint32_t tunnel_version = 1;
  uint32_t tunnel_size = 44;
  uint32_t flags = 12;
  uint32_t unused[8] = {};
  uint32_t inner_version = 1;
  uint32_t inner_size = 16;
  uint32_t inner_eap_type = 26;
  uint32_t inner_data = 0;
};
static_assert(sizeof(PeapConnectionData) == 72);

struct TlsConnectionData {
  uint32_t version = 1;
  uint32_t size = sizeof(TlsConnectionData);
  uint32_t flags = 0;
  uint32_t hash_size = sizeof(os::Sha1Digest);
  os::Sha1Digest certificate_hash = {};
  uint32_t hash_count = 1;
  uint32_t end = 0;
};
static_assert(sizeof(TlsConnectionData) == 44);

// Each step returns false after it has noted the fault.
class RecordBuilder {
 public:
  explicit RecordBuilder(const IniReader& ini) : ini_(ini) {}

  BuiltRecord Build() && {
    if (!TakeSsid() || !TakeSecurity()) return {std::nullopt, std::move(lines_)};
    return {std::move(config_), std::move(lines_)};
  }

 private:
  bool TakeSsid();
  bool TakeSecurity();

  // One for each way to authenticate.
  bool WithoutSecurity();
  bool Open() { return WithWepKey(AuthenticationMode::kOpen, "WEP_OPEN"); }
  bool Shared() { return WithWepKey(AuthenticationMode::kShared, "WEP_SHARED"); }
  bool Md5();
  bool Peap();
  bool Tls();
  bool PreSharedKey();

  bool WithWepKey(AuthenticationMode mode, std::string_view prefix);
  void TakeAdhoc();
  bool TakeKeyIndex(const std::string& key, int32_t first);
  bool TakeWepKey(const std::string& key, std::string_view prefix);
  bool TakeNumberedWepKey(std::string_view prefix);
  bool SetRawKey(std::string_view digits);
  void EnableEapol(EapType type);
  std::string BeginTunnelledMethod(EapType type, std::string_view method);
  bool TakeValidation(const std::string& key, std::string_view value, uint32_t& flags);
  bool TakeCertificateHash(std::string_view subject, os::Sha1Digest& hash);
  bool TakeCredentials(const std::string& prefix, bool with_password);

  std::optional<std::string_view> Value(std::string_view key) const { return ini_.IniGetValue(kStaticSection, key); }
  std::optional<std::string_view> ExpectedValue(std::string_view key) {
    const auto value = Value(key);
    if (!value) Note("{} not found", key);
    return value;
  }

  template <typename... Args>
  void Note(fmt::format_string<Args...> format, Args&&... args) {
    const size_t room = std::min(WlanLog::kLongestLine, kLogRoom - lines_.size());
    lines_ += FitLine(fmt::format(format, std::forward<Args>(args)...), room);
  }
  template <typename... Args>
  bool Fail(fmt::format_string<Args...> format, Args&&... args) {
    Note(format, std::forward<Args>(args)...);
    return false;
  }

  const IniReader& ini_;
  WfaPreparedConfig config_;
  os::wzc::Network& record_ = config_.network.record;
  std::string lines_;
};

bool RecordBuilder::TakeSsid() {
  const auto ssid = Value("SSID");
  if (!ssid) return Fail("SSID not found");
  if (ssid->empty() || ssid->size() > kLongestSsid) return Fail("SSID length error");
  Note("SSID={}", *ssid);
  record_.ssid = os::ndis::Ssid::From(*ssid);
  return true;
}

bool RecordBuilder::TakeSecurity() {
  record_.mode = InfrastructureMode::kInfrastructure;
  const auto security = Value("SECURITY");
  if (!security) return WithoutSecurity();
  if (security != "NONE" && security != "WEP" && security != "WPA") return Fail("SECURITY error [{}]", *security);
  Note("SECURITY={}", *security);
  if (security == "NONE") return WithoutSecurity();
  record_.privacy = security == "WPA" ? EncryptionStatus::kTkipEnabled : EncryptionStatus::kWepEnabled;

  // Every handler works under either security.
  static constexpr std::pair<std::string_view, bool (RecordBuilder::*)()> kHandlers[] = {
      {"OPEN", &RecordBuilder::Open}, {"SHARED", &RecordBuilder::Shared}, {"MD5", &RecordBuilder::Md5},
      {"PEAP", &RecordBuilder::Peap}, {"TLS", &RecordBuilder::Tls},       {"PSK", &RecordBuilder::PreSharedKey},
  };
  const auto authentication = Value("AUTH");
  if (!authentication) return Fail("AUTH not found");
  for (const auto& [name, handler] : kHandlers) {
    if (authentication != name) continue;
    Note("AUTH={}", name);
    return (this->*handler)();
  }
  return Fail("AUTH error [{}]", *authentication);
}

// The keys of the files that were written before SECURITY existed.
bool RecordBuilder::WithoutSecurity() {
  TakeAdhoc();
  record_.privacy = EncryptionStatus::kDisabled;
  const auto wep = Value("WEP");
  if (!wep) return true;
  if (wep != "0" && wep != "1") return Fail("WEP error [{}]", *wep);
  Note("WEP={}", *wep);
  return wep == "0" || (TakeKeyIndex("KEYINDEX", 0) && TakeWepKey("KEYDATA", ""));
}

bool RecordBuilder::Md5() {
  EnableEapol(EapType::kMd5);
  return TakeNumberedWepKey("WEP_MD5") && TakeCredentials("WEP_MD5", /*with_password=*/true);
}

bool RecordBuilder::Peap() {
  const std::string prefix = BeginTunnelledMethod(EapType::kPeap, "PEAP");
  os::Buffer& connection_data = config_.network.connection_data;
  connection_data.resize(sizeof(PeapConnectionData));

  const std::string validation_key = prefix + "_VALIDATESERVER";
  if (const auto validation = ExpectedValue(validation_key)) {
    PeapConnectionData data;
    if (!TakeValidation(validation_key, *validation, data.flags)) return false;
    os::CopyBytes(connection_data, os::BytesOf(data));
  }
  return TakeCredentials(prefix, /*with_password=*/true);
}

bool RecordBuilder::Tls() {
  const std::string prefix = BeginTunnelledMethod(EapType::kTls, "TLS");
  TlsConnectionData data;

  const std::string validation_key = prefix + "_VALIDATESERVER";
  const auto validation = ExpectedValue(validation_key);
  if (!validation || !TakeValidation(validation_key, *validation, data.flags)) return false;

  const std::string certificate_key = prefix + "_CERTIFICATE";
  const auto subject = ExpectedValue(certificate_key);
  if (!subject) return false;
  Note("{}={}", certificate_key, *subject);
  if (!TakeCertificateHash(*subject, data.certificate_hash)) return false;

  config_.network.connection_data = os::ByteWriter().Write(data).Take();
  return TakeCredentials(prefix, /*with_password=*/false);
}

bool RecordBuilder::PreSharedKey() {
  const auto value = Value("WPA_PSK_KEY");
  if (!value) return Fail("WPA_PSK_KEY not found");
  const std::string key = OpenValue(*value).value_or("");
  if (key.size() >= kShortestPassPhrase && key.size() < kRawPreSharedKey) {
    os::wzc::Password2Key(record_, key);
  } else if (key.size() != kRawPreSharedKey || !SetRawKey(key)) {
    return Fail("KEYDATA length error");
  }
  Note("KEYDATA length = {}", key.size());

  record_.key_material = os::wzc::EncodeKeyMaterial(record_.key_material);
  record_.flags |= os::wzc::kKeyPresent | os::wzc::kKeyHexadecimal | os::wzc::kEapolOn;
  record_.authentication = AuthenticationMode::kWpaPsk;
  record_.privacy = EncryptionStatus::kTkipEnabled;
  record_.multicast_cipher = EncryptionStatus::kTkipEnabled;
  EnableEapol(EapType::kTls);
  return true;
}

bool RecordBuilder::WithWepKey(AuthenticationMode mode, std::string_view prefix) {
  record_.authentication = mode;
  TakeAdhoc();
  return TakeNumberedWepKey(prefix);
}

void RecordBuilder::TakeAdhoc() {
  const std::string_view adhoc = Value("ADHOC").value_or("0");
  Note("ADHOC={}", adhoc);
  if (adhoc == "1") record_.mode = InfrastructureMode::kAdHoc;
}

bool RecordBuilder::TakeKeyIndex(const std::string& key, int32_t first) {
  const auto value = ExpectedValue(key);
  if (!value) return false;
  const int32_t index = LeadingNumber(*value);
  if (index < first || index >= first + kKeyCount) return Fail("{} out of range", key);
  Note("{}={}", key, index);
  record_.key_index = static_cast<uint32_t>(index - first);
  return true;
}

bool RecordBuilder::TakeWepKey(const std::string& key, std::string_view prefix) {
  const auto value = ExpectedValue(key);
  if (!value) return false;
  const std::string digits = OpenValue(*value).value_or("");
  const bool whole = digits.size() * 2 == value->size();
  if (!whole || (digits.size() != kShortWepKey && digits.size() != kLongWepKey) || !SetRawKey(digits)) {
    return Fail("{}KEYDATA length error", prefix);
  }
  Note("{}KEYDATA={}", prefix, digits.size() == kLongWepKey ? "104bit" : "40bit");

  record_.key_material = os::wzc::EncodeKeyMaterial(record_.key_material);
  record_.flags |= os::wzc::kKeyPresent;
  record_.privacy = EncryptionStatus::kWepEnabled;
  return true;
}

bool RecordBuilder::TakeNumberedWepKey(std::string_view prefix) {
  return TakeKeyIndex(fmt::format("{}_KEYINDEX", prefix), 1) && TakeWepKey(fmt::format("{}_KEY", prefix), prefix);
}

bool RecordBuilder::SetRawKey(std::string_view digits) {
  const std::optional<os::Buffer> key = os::FromHex(digits);
  if (key) record_.key_length = static_cast<uint32_t>(os::CopyBytes(record_.key_material, *key));
  return key.has_value();
}

void RecordBuilder::EnableEapol(EapType type) {
  record_.eapol = {.enabled = 1, .flags = os::wzc::kEapEnabled, .type = type};
}

// Returns what the method's keys start with.
std::string RecordBuilder::BeginTunnelledMethod(EapType type, std::string_view method) {
  const bool wpa = record_.privacy == EncryptionStatus::kTkipEnabled;
  record_.authentication = wpa ? AuthenticationMode::kWpa : AuthenticationMode::kOpen;
  EnableEapol(type);
  return fmt::format("{}_{}", wpa ? "WPA" : "WEP", method);
}

bool RecordBuilder::TakeValidation(const std::string& key, std::string_view value, uint32_t& flags) {
  if (value != "0" && value != "1") return Fail("{} error [{}]", key, value);
  Note("{}={}", key, value);
  if (value == "0") flags |= kSkipServerValidation;
  return true;
}

bool RecordBuilder::TakeCertificateHash(std::string_view subject, os::Sha1Digest& hash) {
  const auto store = os::CertificateStore::Open(os::kPersonalStore);
  if (!store) return Fail("CertOpenStore fail[{:x}]", os::Number(store.error()));
  const auto certificate = store->FindBySubject(os::FromMultibyte(subject));
  if (!certificate) return Fail("CertFindCertificateInStore fail[{:x}]", os::Number(certificate.error()));
  const auto found = certificate->Hash();
  if (!found) return Fail("CertGetCertificateContextProperty:{:08x}", os::Number(found.error()));
  hash = *found;
  return true;
}

bool RecordBuilder::TakeCredentials(const std::string& prefix, bool with_password) {
  const auto take = [&](const std::string& key) {
    const auto value = Value(key);
    if (value) Note("{}={}", key, LoggableValue(key, *value));
    return os::FromMultibyte(value.value_or(""));
  };

  WfaCredentials& credentials = config_.credentials;
  credentials.domain = take(prefix + "_DOMAIN");
  if (credentials.domain.size() > kLongestDomain) return Fail("{}_DOMAIN length error", prefix);
  credentials.user = take(prefix + "_USER");
  if (with_password) credentials.pass = take(prefix + "_PASS");
  return true;
}

}  // namespace

BuiltRecord BuildRecord(const IniReader& ini) { return RecordBuilder(ini).Build(); }

}  // namespace netcfg
