// The RC4 stream cipher. Link `crypto_provider`.
#pragma once

#include "platform/base/bytes.h"
#include "platform/crypto/md5.h"

namespace os {

class Rc4Key {
 public:
  // The provider's default: the first 40 bits of the digest, salted with zeros to 128.
  static Rc4Key DeriveFrom(const Md5::Digest& digest);

  // Enciphers or deciphers one whole message.
  Buffer Apply(Bytes message) const;

 private:
  std::array<uint8_t, 16> bytes_{};
};

}  // namespace os
