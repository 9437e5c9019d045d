// Receives frames, on a thread that each VSYNC wakes.
//
// A reception takes two VSYNCs to start: the DMA channel is started at the first and the capture interface at the
// second, so that no frame begins without a channel to take it. From then on each VSYNC finds a frame in memory, hands
// it to the client and starts the channel on the next buffer.
#pragma once

#include "camera/sensorio/capture_port.h"
#include "camera/sensorio/resume_flag.h"
#include "camera/sensorio/sensor.h"
#include "platform/kernel/thread.h"
#include "sensorio.h"

namespace camera {

// The VSYNC interrupt with its event, which must not move once it is bound.
struct VsyncLine {
  static std::unique_ptr<VsyncLine> Bind();

  os::Event event;
  std::optional<os::Interrupt> interrupt;
};

// Still types leave the sensor's shutter released, and share one buffer.
constexpr bool IsStillType(int32_t type) { return type == SENSORIO_STILL || type == SENSORIO_STILL_BURST; }

class Receiver {
 public:
  Receiver(const Hardware& hardware, CapturePort& port, Sensor& sensor, ResumeFlag& resume,
           std::unique_ptr<VsyncLine> vsync)
      : hardware_(hardware), port_(port), sensor_(sensor), resume_(resume), vsync_(std::move(vsync)) {}

  os::Status StartThread(int priority);
  void EndThread() { thread_ = {}; }

  // For the receptions that follow. False when the frames do not fit the picture memory.
  [[nodiscard]] bool Prepare(int32_t type, const FrameSize& size, PixelStream stream, int32_t count);
  // The sensor cannot enlarge, so at the highest zooms a preview's rows are stretched here.
  void SetPreviewZoom(const FrameSize& size, int32_t zoom);

  [[nodiscard]] bool Start(const os::Event& client, const FrameSize& size, int32_t type);
  [[nodiscard]] bool Stop(bool disable, bool may_wait);

  // Around a change of the sensor's geometry. Pause tells whether there is anything to continue.
  bool Pause();
  void Continue();

  // The power is gone: nothing that was under way will end by itself.
  void Abandon();

  void RequestResume();
  void ForgetResume();

  SensorImageInfo LastImage();

 private:
  enum class Phase : uint8_t { kStopped, kChannelStarted, kRunning };
  // A still exposure ends two VSYNCs after its last frame.
  enum class Ending : uint8_t { kNone, kTwoToGo, kOneToGo };
  enum class Next : uint8_t { kAnotherFrame, kNothing };

  void Run();
  void OnVsync();
  void ContinueEnding();
  bool AwaitEndOfChain();
  void OnFailedTransfer(const TransferStatus& status);
  void ContinueStarting();
  void StartNextFrame();

  Next Deliver();
  Next DeliverPreview();
  Next DeliverStill();
  Next DeliverDecodeFrame();
  Next DeliverSeriesFrame();
  Next DeliverBurstFrame();
  size_t StretchRows() const;
  void Publish(size_t offset);
  bool TakeOverrun(std::string_view during);

  void BeginEnding();
  void SetEnding(Ending ending);
  void Disable();
  void Acknowledge() const { vsync_->interrupt->Done(); }
  void AcknowledgeUnlessResumed();
  // Lets go of the lock meanwhile. False when the reception has ended or been replaced since.
  bool Rest(os::Duration span);
  size_t BufferOffset() const { return buffer_ * port_.frame_bytes(); }

  const Hardware& hardware_;
  CapturePort& port_;
  Sensor& sensor_;
  ResumeFlag& resume_;
  const std::unique_ptr<VsyncLine> vsync_;
  std::atomic<bool> idle_ = true;

  // The thread holds this while it handles a VSYNC, so a client that it signals finds all state in place.
  os::CriticalSection section_;
  os::Condition changed_{section_};
  const os::Event* client_ = nullptr;
  const FrameSize* size_ = &kFrameSizes[0];
  int32_t type_ = 0;
  uint32_t stretch_step_ = 0;  // in 1/1024; 0 for none
  int32_t frame_count_ = 1;

  bool enabled_ = false;
  uint32_t reception_ = 0;  // changes whenever one begins or ends
  Phase phase_ = Phase::kStopped;
  Ending ending_ = Ending::kNone;
  int32_t buffer_ = 0;
  int32_t frames_seen_ = 0;
  int32_t frames_left_ = 0;
  bool first_frame_due_ = false;
  size_t published_offset_ = 0;

  os::Thread thread_;
};

}  // namespace camera
