// The MD5 message digest (RFC 1321). Link `crypto_provider`.
#pragma once

#include <array>
#include <memory>

#include "platform/base/bytes.h"

namespace os {

class Md5 {
 public:
  using Digest = std::array<uint8_t, 16>;

  static Digest Of(Bytes bytes);

  Md5();
  ~Md5();

  void Add(Bytes bytes);
  // The digest of all that was added. The next Add begins a new message.
  Digest Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace os
