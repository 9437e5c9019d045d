/*
 * Wraps nettle's MD5 context, which Of takes through one Add and one Finish.
 */
#include "platform/crypto/md5.h"

#include <nettle/md5.h>

namespace os {

struct Md5::State : md5_ctx {};

Md5::Digest Md5::Of(Bytes bytes) {
  Md5 md5;
  md5.Add(bytes);
  return md5.Finish();
}

Md5::Md5() : state_(std::make_unique<State>()) { md5_init(state_.get()); }

// Defined here because unique_ptr needs the complete State to delete it.
Md5::~Md5() = default;

void Md5::Add(Bytes bytes) {
  if (!bytes.empty()) md5_update(state_.get(), bytes.size(), bytes.data());
}

Md5::Digest Md5::Finish() {
  Digest digest;
  md5_digest(state_.get(), digest.size(), digest.data());
  return digest;
}

}  // namespace os
