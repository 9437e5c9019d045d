#pragma once

#include "outside/rt_api/rt_api.h"

namespace bluetooth {

// A socket of the kit, for inquiries and name queries.
class KitSocket {
 public:
  KitSocket() : handle_(rx_socket(kFamily, kType)) {}
  KitSocket(const KitSocket&) = delete;
  KitSocket& operator=(const KitSocket&) = delete;
  ~KitSocket() {
    if (*this) rx_close(handle_);
  }

  explicit operator bool() const { return handle_ >= 0; }
  // The kit's code if it could not be opened.
  int32_t handle() const { return handle_; }

 private:
  static constexpr uint32_t kFamily = 1;
  static constexpr uint32_t kType = 1;

  const int32_t handle_;
};

}  // namespace bluetooth
