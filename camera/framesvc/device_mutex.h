#pragma once

#include <optional>

#include "platform/kernel/clock.h"
#include "platform/kernel/mapping.h"

namespace camera {

// The camera's bit of DeviceMutexWord, which keeps it from running at the same time as certain other devices.
class DeviceMutex {
 public:
  DeviceMutex();
  DeviceMutex(const DeviceMutex&) = delete;
  DeviceMutex& operator=(const DeviceMutex&) = delete;
  ~DeviceMutex() { Release(); }

  // False when another device keeps its bit for all that time, the camera's is set already, or the word could not be
  // mapped. Always true when the registry has switched the word off.
  [[nodiscard]] bool Acquire(os::Milliseconds timeout);
  void Release();

 private:
  bool enabled_;
  std::optional<os::Mapping> mapping_;
};

}  // namespace camera
