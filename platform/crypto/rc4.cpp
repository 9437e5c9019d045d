/*
 * Makes a 16-byte key from a digest and runs nettle's RC4 with it.
 */
#include "platform/crypto/rc4.h"

#include <nettle/arcfour.h>

namespace os {

Rc4Key Rc4Key::DeriveFrom(const Md5::Digest& digest) {
  constexpr size_t kSecretBytes = 5;
  Rc4Key key;
  CopyBytes(key.bytes_, Bytes(digest).first(kSecretBytes));
  return key;
}

Buffer Rc4Key::Apply(Bytes message) const {
  // Each call starts the key stream afresh, so applying the key twice restores the message.
  arcfour_ctx stream;
  arcfour_set_key(&stream, bytes_.size(), bytes_.data());
  Buffer result(message.size());
  arcfour_crypt(&stream, message.size(), result.data(), message.data());
  return result;
}

}  // namespace os
