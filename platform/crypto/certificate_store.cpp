/*
 * Keeps certificates in the registry, each under the hexadecimal SHA-1 of its encoded form, so
 * that adding the same encoded bytes again lands on the same key. Open creates or opens the
 * store's key, through which the other methods work. FindBySubject searches what List has read
 * back, so both see the same certificates in the same order.
 */
#include "platform/crypto/certificate_store.h"

#include "platform/base/text.h"

namespace os {
namespace {

// Below it a key for each store, and below that one for each certificate, named by its hash.
constexpr std::u16string_view kStoresKey = u"Comm\\Security\\Certificates\\";
constexpr std::u16string_view kSubject = u"Subject";
constexpr std::u16string_view kIssuer = u"Issuer";
constexpr std::u16string_view kEncoded = u"Encoded";

}  // namespace

Result<Sha1Digest> Certificate::Hash() const {
  if (encoded.empty()) return Error::kInvalidData;
  return Sha1(encoded);
}

Result<CertificateStore> CertificateStore::Open(std::u16string_view name) {
  const Result<RegistryKey> key = RegistryKey::Create(CurrentUser(std::u16string(kStoresKey).append(name)));
  if (!key) return key.error();
  return CertificateStore(*key);
}

std::vector<Certificate> CertificateStore::List() const {
  std::vector<Certificate> certificates;
  for (const std::u16string& name : key_.SubkeyNames().value_or({})) {
    const Result<RegistryKey> key = key_.OpenSubkey(name);
    // A subkey that cannot be opened is left out, and the rest are still listed.
    if (!key) continue;
    // A value that cannot be read becomes empty, so the certificate is listed all the same;
    // without its encoded form, Hash refuses it.
    certificates.push_back({key->ReadString(kSubject).value_or({}), key->ReadString(kIssuer).value_or({}),
                            key->Read(kEncoded).value_or({}).data});
  }
  return certificates;
}

Result<Certificate> CertificateStore::FindBySubject(std::u16string_view text) const {
  const std::u16string wanted = ToUpper(text);
  for (Certificate& certificate : List()) {
    // The list is a temporary of this loop, so its element can be moved out.
    if (ToUpper(certificate.subject).find(wanted) != std::u16string::npos) return std::move(certificate);
  }
  return Error::kNotFound;
}

Status CertificateStore::Add(const Certificate& certificate) const {
  const Result<Sha1Digest> hash = certificate.Hash();
  if (!hash) return hash.status();
  const Result<RegistryKey> key = key_.CreateSubkey(ToWide(ToHex(*hash)));
  if (!key) return key.status();

  Status status = key->Write(kEncoded, RegistryValue::Binary(certificate.encoded));
  if (status) status = key->WriteString(kIssuer, certificate.issuer);
  if (status) status = key->WriteString(kSubject, certificate.subject);
  return status;
}

}  // namespace os
