// The camera's lines on the kernel debug output. SensorIo, FrameSvc and Camera each compile this.
#pragma once

#include <string_view>

#include "platform/kernel/debug.h"

namespace camera {

// In the order of CamEventMessageTable.
enum class LogEvent : uint8_t {
  kOpen,
  kClose,
  kStartPreview,
  kStopPreview,
  kIllumination,
  kDigitalFlashMode,
  kSuspend,
  kResume,
  kNotCameraModel,
  kInitFailed,
  kRegistryFailed,
  kDeviceInitFailed,
  kFileWriteFailed,
  kCaptureFailed,
  kOutOfMemory,
  kInternalError,
};

// A numbered line; the detail follows the event's text directly.
void CamEventLog(LogEvent event, std::string_view detail = {});

// A short line, under the tag of the hardware layer or of the layers above it.
template <typename... Args>
void SensorLine(fmt::format_string<Args...> format, Args&&... args) {
  os::DebugPrint("Excep@[SNX] {}\r\n", fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void DriverLine(fmt::format_string<Args...> format, Args&&... args) {
  os::DebugPrint("Excep@[FSV] {}\r\n", fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace camera
