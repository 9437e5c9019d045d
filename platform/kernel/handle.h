#pragma once

#include <cstdint>
#include <utility>

#include "platform/kernel/wait.h"

namespace os {

// Owns one reference to an object in the kernel. Its number is unique in the unit.
class Handle {
 public:
  Handle() = default;
  explicit Handle(uint32_t number) : number_(number) {}
  Handle(Handle&& other) noexcept : number_(std::exchange(other.number_, 0)) {}
  Handle& operator=(Handle other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Handle();

  uint32_t number() const { return number_; }
  Waitable waitable() const { return {Waitable::Kind::kKernelObject, number_}; }

 private:
  uint32_t number_ = 0;
};

}  // namespace os
