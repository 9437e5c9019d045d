// The capture engines. Their arguments have been checked; each gives CAM_OK or a CAM_ERR_ code.
#pragma once

#include <memory>

#include "camera/framesvc/camera_state.h"
#include "camera/framesvc/image_files.h"
#include "hwbridge.h"
#include "platform/kernel/mutex.h"

namespace camera {

inline constexpr int32_t kFullFrameRate = 15;
inline constexpr int32_t kThirdFrameRate = 5;

// What the engines need for as long as the driver is loaded.
struct CaptureResources {
  using Sound = std::unique_ptr<ForceSpeakerSound, decltype(&HwBridge_UnregisterAudioForceSpeaker)>;

  ImageFiles files;
  Sound shutter_sound;
  uint32_t shutter_volume;
  os::Event frame_received;
  os::Event series_frame_drawn;
  // Both are shared with other drivers, whose transfers would starve the camera's.
  os::Mutex dma_mutex;
  os::Mutex audio_mutex;
};

class Captures {
 public:
  Captures(CameraState& camera, CaptureResources resources) : camera_(camera), resources_(std::move(resources)) {}

  // The preview goes on after these.
  int32_t ToFile(os::Path path, int32_t format, const FrameSize& size);
  int32_t ToFiles(os::Path path, int32_t format, int32_t count, int32_t rate);

  // The camera is off after these. `memory` has room for the frames.
  int32_t ToMemory(os::MutableBytes memory, int32_t format, const FrameSize& size);
  int32_t Burst(os::MutableBytes memory, CamBurstRequest& request);

  int32_t ForDecoding(os::MutableBytes memory, bool next);

  // From the preview thread.
  void NoteFrameDrawn() const;

 private:
  bool SetMode(int32_t type, const FrameSize& size, int32_t count);
  bool StartReceiving(int32_t type, const FrameSize& size);
  bool AwaitFrame(os::Duration timeout) const;
  bool AwaitBuffers(const os::Event& progress, const FrameSize& size, int32_t count, os::Duration timeout) const;
  void SoundShutter() const;

  enum class Still : uint8_t { kTaken, kSetUpFailed, kTimedOut };
  Still TakeStill(const FrameSize& size);
  int32_t WriteStill(os::Path path, int32_t format, const FrameSize& size);
  bool TakeSeries(const FrameSize& size, int32_t count, int32_t rate);
  int32_t WriteSeries(os::Path path, int32_t format, const FrameSize& size, int32_t count);
  bool TakeStillBurst(os::MutableBytes memory, int32_t format, const FrameSize& size, int32_t count);
  bool TakeVideoBurst(const FrameSize& size, int32_t count);

  CameraState& camera_;
  CaptureResources resources_;
  std::atomic<bool> taking_series_ = false;
};

}  // namespace camera
