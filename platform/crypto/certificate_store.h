// The user's certificates, kept in the registry. Link `crypto_provider`.
#pragma once

#include <string>
#include <vector>

#include "platform/crypto/sha1.h"
#include "platform/registry/registry.h"

namespace os {

// The store never looks into the encoded form: the names are those that the certificate was added with.
struct Certificate {
  std::u16string subject;
  std::u16string issuer;
  Buffer encoded;

  // kInvalidData: the store has lost the encoded form.
  Result<Sha1Digest> Hash() const;
};

inline constexpr std::u16string_view kPersonalStore = u"MY";

class CertificateStore {
 public:
  // A system store of the current user, which is created empty if it is missing.
  static Result<CertificateStore> Open(std::u16string_view name);

  // Oldest first.
  std::vector<Certificate> List() const;
  // The first whose subject contains the text, in any letter case. kNotFound: there is none.
  Result<Certificate> FindBySubject(std::u16string_view text) const;
  // Replaces one with the same hash.
  Status Add(const Certificate& certificate) const;

 private:
  explicit CertificateStore(RegistryKey key) : key_(key) {}

  RegistryKey key_;
};

}  // namespace os
