#include "netcfg/settingsfile/protected_value.h"

#include "platform/base/text.h"
#include "platform/crypto/rc4.h"
#include "platform/registry/registry.h"

namespace netcfg {
namespace {

constexpr os::KeyPath kPassPhraseKey = os::LocalMachine(u"SOFTWARE\\VANTO\\WifiSettings");

constexpr std::string_view kProtectedKeys[] = {"KEYDATA",     "WEP_OPEN_KEY", "WEP_SHARED_KEY", "WEP_MD5_KEY",
                                               "WPA_PSK_KEY", "WEP_MD5_PASS", "WEP_PEAP_PASS",  "WPA_PEAP_PASS"};

// Where the name of a protected key ends in the text, if one is there.
std::optional<size_t> EndOfProtectedKey(std::string_view text) {
  const std::string upper = os::ToUpper(text);
  for (const std::string_view key : kProtectedKeys) {
    if (const size_t start = upper.find(key); start != upper.npos) return start + key.size();
  }
  return std::nullopt;
}

}  // namespace

std::optional<os::Buffer> IniCipher(os::Bytes input) {
  if (input.empty()) return os::Buffer();
  const os::Result<std::u16string> phrase = os::ReadString(kPassPhraseKey, u"SettingsPassPhrase");
  if (!phrase) return std::nullopt;
  return os::Rc4Key::DeriveFrom(os::Md5::Of(os::TextBytes(os::ToMultibyte(*phrase)))).Apply(input);
}

std::optional<std::string> ProtectValue(std::string_view secret) {
  const std::optional<os::Buffer> enciphered = IniCipher(os::TextBytes(secret));
  if (!enciphered) return std::nullopt;
  return os::ToHex(*enciphered);
}

std::optional<std::string> OpenValue(std::string_view value) {
  const std::optional<os::Buffer> enciphered = os::FromHex(value);
  const std::optional<os::Buffer> secret = enciphered ? IniCipher(*enciphered) : std::nullopt;
  if (!secret) return std::nullopt;
  return std::string(os::FieldText(os::AsText(*secret)));
}

std::string_view LoggableValue(std::string_view key, std::string_view value) {
  return EndOfProtectedKey(key) ? "******" : value;
}

std::string_view LoggableLine(std::string_view line) {
  return line.substr(0, EndOfProtectedKey(line).value_or(line.size()));
}

}  // namespace netcfg
