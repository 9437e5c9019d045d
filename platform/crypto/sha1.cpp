/*
 * Computes SHA-1 digests and PBKDF2 keys with nettle, keeping no state between calls.
 */
#include "platform/crypto/sha1.h"

#include <nettle/pbkdf2.h>
#include <nettle/sha1.h>

namespace os {

Sha1Digest Sha1(Bytes bytes) {
  sha1_ctx state;
  sha1_init(&state);
  if (!bytes.empty()) sha1_update(&state, bytes.size(), bytes.data());
  Sha1Digest digest;
  sha1_digest(&state, digest.size(), digest.data());
  return digest;
}

void DeriveKey(Bytes pass_phrase, Bytes salt, uint32_t rounds, MutableBytes key) {
  // The size of the key decides how many bytes are derived; a longer one costs more rounds.
  pbkdf2_hmac_sha1(pass_phrase.size(), pass_phrase.data(), rounds, salt.size(), salt.data(), key.size(), key.data());
}

}  // namespace os
