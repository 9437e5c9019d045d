/*
 * Claims the camera's bit in a word of named shared memory. Acquire waits while other devices hold
 * theirs, but gives up at once if the camera's own bit is set.
 */
#include "camera/framesvc/device_mutex.h"

#include <atomic>

#include "platform/registry/registry.h"

namespace camera {
namespace {

constexpr auto kKey = os::LocalMachine(u"Drivers\\VANTO\\DeviceMutex");
constexpr uint32_t kOtherDevices = 0x07;
constexpr uint32_t kCameraBit = 0x10;
constexpr auto kRetryInterval = 100ms;

std::atomic_ref<uint32_t> DeviceMutexWord(const os::Mapping& mapping) {
  return std::atomic_ref(*reinterpret_cast<uint32_t*>(mapping.bytes().data()));
}

}  // namespace

DeviceMutex::DeviceMutex() : enabled_(os::ReadDword(kKey, u"DeviceMutexEnable").value_or(1) != 0) {
  if (!enabled_) return;
  auto mapping = os::Mapping::Create(u"Device_Mutex_Name", sizeof(uint32_t));
  if (mapping && mapping->bytes().size() >= sizeof(uint32_t)) mapping_ = *std::move(mapping);
}

bool DeviceMutex::Acquire(os::Milliseconds timeout) {
  if (!enabled_) return true;
  if (!mapping_) return false;

  const auto word = DeviceMutexWord(*mapping_);
  for (const os::Deadline deadline = timeout;;) {
    uint32_t seen = word.load();
    // A word of 0x02 means waiting, 0x10 fails, and 0 becomes 0x10.
    if (seen & kOtherDevices) {
      if (deadline.passed() || !os::Sleep(kRetryInterval)) return false;
    } else if (seen & kCameraBit) {
      return false;
    } else if (word.compare_exchange_strong(seen, seen | kCameraBit)) {
      return true;
    }
  }
}

void DeviceMutex::Release() {
  if (mapping_) DeviceMutexWord(*mapping_).fetch_and(~kCameraBit);
}

}  // namespace camera
