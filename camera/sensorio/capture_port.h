// The way of a frame into memory: the capture interface, its DMA channel and the picture memory.
#pragma once

#include "camera/common/frame_size.h"
#include "camera/sensorio/hardware.h"

namespace camera {

enum class PixelStream : uint8_t { kYuv422, kLuminance, kRgb565 };

struct TransferStatus {
  uint32_t capture;
  uint32_t dma;

  bool ended() const;
  bool overrun() const;
  bool sound() const;
};

class CapturePort {
 public:
  static constexpr int32_t kMostBuffers = 20;

  static os::Result<os::Region> MapPictureMemory();

  CapturePort(const Hardware& hardware, os::Region picture_memory)
      : hardware_(hardware), picture_memory_(std::move(picture_memory)) {}

  // The picture memory, less the room for the descriptors.
  os::MutableBytes frames() const;
  size_t frame_bytes() const { return frame_bytes_; }
  int32_t buffers() const { return buffers_; }

  void Initialise() const;
  void SetStream(PixelStream stream) const;
  void SetSize(const FrameSize& size) const;
  // Builds a descriptor chain for each buffer. False when the buffers or their chains do not fit.
  [[nodiscard]] bool LayOutBuffers(const FrameSize& size, PixelStream stream, int32_t count);

  // The next frame goes into that buffer, if the interface runs.
  [[nodiscard]] bool StartTransfer(int32_t buffer) const;
  void StopTransfer() const;

  void StartInterface() const;
  void StopInterface() const;

  TransferStatus status() const;
  void ClearOverrun() const;

 private:
  const Hardware& hardware_;
  const os::Region picture_memory_;
  size_t frame_bytes_ = 0;
  size_t chain_bytes_ = 0;
  int32_t buffers_ = 0;
};

}  // namespace camera
