// SHA-1, and keys that are derived with it. Link `crypto_provider`.
#pragma once

#include <array>

#include "platform/base/bytes.h"

namespace os {

using Sha1Digest = std::array<uint8_t, 20>;

Sha1Digest Sha1(Bytes bytes);

// Fills `key` by PBKDF2 with HMAC-SHA-1 (RFC 2898).
void DeriveKey(Bytes pass_phrase, Bytes salt, uint32_t rounds, MutableBytes key);

}  // namespace os
