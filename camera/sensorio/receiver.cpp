#include "camera/sensorio/receiver.h"

#include "outside/cameraport/camera_port.h"

namespace camera {
namespace {

constexpr auto kFirstFrameTimeout = 1000ms;
constexpr auto kEndingTimeout = 2000ms;
constexpr auto kTransferTimeout = 400ms;
constexpr auto kPollInterval = 1ms;
constexpr auto kStillExposureTime = 200ms;

constexpr int32_t kAlternatingBuffers = 2;
constexpr int32_t kFramesPerKeptFrame = 3;

constexpr uint32_t kUnitStep = 1024;

struct Stretch {
  int32_t size;
  int32_t zoom;
  uint32_t step;
};

constexpr Stretch kStretches[] = {
    {CAM_SIZE_426X320, 3, 1129},
    {CAM_SIZE_426X320, 4, 1694},
    {CAM_SIZE_320X240, 4, 1271},
};

}  // namespace

std::unique_ptr<VsyncLine> VsyncLine::Bind() {
  auto event = os::Event::Create(u"VsyncIntEvent", os::ResetMode::kAutomatic);
  if (!event) return nullptr;
  auto line = std::make_unique<VsyncLine>(VsyncLine{*std::move(event)});
  auto interrupt = os::Interrupt::Bind(camera_port::kVsyncInterrupt, line->event);
  if (!interrupt) return nullptr;
  line->interrupt = *std::move(interrupt);
  return line;
}

// ---- The client's side ----

os::Status Receiver::StartThread(int priority) {
  auto thread = os::Thread::Start("ReceiveImage", [this, priority] {
    os::SetThreadPriority(priority);
    Run();
  });
  if (!thread) return thread.status();
  thread_ = *std::move(thread);
  return os::kOk;
}

bool Receiver::Prepare(int32_t type, const FrameSize& size, PixelStream stream, int32_t count) {
  const os::Lock lock(section_);
  frame_count_ = count >= 1 && count <= CapturePort::kMostBuffers ? count : 1;
  return port_.LayOutBuffers(size, stream, IsStillType(type) ? 1 : frame_count_);
}

void Receiver::SetPreviewZoom(const FrameSize& size, int32_t zoom) {
  const os::Lock lock(section_);
  stretch_step_ = 0;
  for (const Stretch& stretch : kStretches) {
    if (stretch.size == size.code && stretch.zoom == zoom) stretch_step_ = stretch.step;
  }
}

bool Receiver::Start(const os::Event& client, const FrameSize& size, int32_t type) {
  const os::Lock lock(section_);
  changed_.Wait([&] { return ending_ == Ending::kNone || resume_.is_set(); }, kEndingTimeout);
  if (ending_ != Ending::kNone) {
    resume_.Clear();
    SensorLine("sensorio_StartReceiveImages Resume 0");
    return false;
  }

  client_ = &client;
  size_ = &size;
  type_ = type;
  frames_seen_ = 0;
  frames_left_ = frame_count_;
  first_frame_due_ = true;
  published_offset_ = 0;
  if (type == SENSORIO_NEXT_DECODE && !port_.StartTransfer(0)) {
    SensorLine("sensorio_StartReceiveImages StartDMAC error");
    return false;
  }
  Continue();
  if (type == SENSORIO_NEXT_DECODE) phase_ = Phase::kChannelStarted;
  if (type != SENSORIO_PREVIEW) return true;

  changed_.Wait([&] { return !first_frame_due_ || !enabled_ || resume_.is_set(); }, kFirstFrameTimeout);
  if (!first_frame_due_ || !enabled_) return true;
  resume_.Clear();
  SensorLine("sensorio_StartReceiveImages Resume 2");
  return false;
}

bool Receiver::Stop(bool disable, bool may_wait) {
  const os::Lock lock(section_);
  // The end of an exposure needs every VSYNC: one that is dropped here is never acknowledged.
  if (ending_ == Ending::kNone) vsync_->event.Reset();
  if (client_) client_->Reset();
  if (disable) Disable();
  port_.StopInterface();
  hardware_.SetBusBusy(false);
  if (!may_wait) return true;

  // A sensor that has fallen silent must not hold the driver for ever.
  if (!changed_.Wait([&] { return ending_ == Ending::kNone || resume_.is_set(); }, kEndingTimeout)) {
    SetEnding(Ending::kNone);
    return false;
  }
  return !resume_.Take("sensorio_StopReceiveImages Resume 0");
}

bool Receiver::Pause() {
  const os::Lock lock(section_);
  if (!enabled_) return false;
  Disable();
  hardware_.IgnoreVsync();
  port_.StopInterface();
  vsync_->event.Reset();
  return true;
}

void Receiver::Continue() {
  const os::Lock lock(section_);
  phase_ = Phase::kStopped;
  buffer_ = 0;
  enabled_ = true;
  ++reception_;
  changed_.NotifyAll();
  Acknowledge();
}

void Receiver::Abandon() {
  const os::Lock lock(section_);
  Disable();
  SetEnding(Ending::kNone);
}

void Receiver::RequestResume() {
  if (idle_) return;
  resume_.Set();
  const os::Lock lock(section_);
  changed_.NotifyAll();
}

void Receiver::ForgetResume() {
  const os::Lock lock(section_);
  resume_.Clear();
  SetEnding(Ending::kNone);
}

SensorImageInfo Receiver::LastImage() {
  const os::Lock lock(section_);
  const auto height = static_cast<uint32_t>(size_->height);
  return {static_cast<uint32_t>(size_->capture_width), height, static_cast<uint32_t>(size_->output_width), height,
          static_cast<uint32_t>(published_offset_)};
}

void Receiver::Disable() {
  enabled_ = false;
  ++reception_;
  hardware_.SetBusBusy(false);
  changed_.NotifyAll();
}

void Receiver::SetEnding(Ending ending) {
  ending_ = ending;
  changed_.NotifyAll();
}

// ---- The thread ----

void Receiver::Run() {
  while (vsync_->event.Wait()) {
    const os::Lock lock(section_);
    idle_ = false;
    OnVsync();
    idle_ = true;
    resume_.Clear();
  }
}

void Receiver::OnVsync() {
  if (ending_ != Ending::kNone) return ContinueEnding();
  if (!enabled_) {
    vsync_->event.Reset();
    return hardware_.IgnoreVsync();
  }
  if (phase_ == Phase::kRunning && !AwaitEndOfChain()) return;
  if (phase_ != Phase::kRunning) {
    hardware_.SetBusBusy(false);
    return ContinueStarting();
  }

  const TransferStatus status = port_.status();
  // A video burst keeps the bus from its first frame to its last.
  if (type_ != SENSORIO_VIDEO_BURST || !status.sound()) hardware_.SetBusBusy(false);
  if (!status.sound()) return OnFailedTransfer(status);
  if (resume_.Take("ReceiveImageThread Resume 2")) return hardware_.SetBusBusy(false);
  if (Deliver() == Next::kAnotherFrame) StartNextFrame();
}

void Receiver::ContinueEnding() {
  if (ending_ == Ending::kTwoToGo) {
    if (resume_.Take("ReceiveImageThread Resume 2")) return SetEnding(Ending::kNone);
    SetEnding(Ending::kOneToGo);
    return Acknowledge();
  }

  hardware_.IgnoreVsync();
  const Sensor::Outcome outcome = sensor_.CloseShutter();
  if (outcome == Sensor::Outcome::kReadFailed) {
    SensorLine("ReceiveImageThread ReadRegister error 1");
    resume_.Take("ReceiveImageThread Resume 1");
  } else if (outcome == Sensor::Outcome::kWriteFailed) {
    SensorLine("ReceiveImageThread WriteRegister error 2");
    resume_.Take("ReceiveImageThread Resume 2");
  }
  SetEnding(Ending::kNone);
}

// False when this VSYNC is to be dropped. A transfer that never ends leaves the reception stopped, to start again.
bool Receiver::AwaitEndOfChain() {
  if (std::exchange(first_frame_due_, false)) changed_.NotifyAll();
  for (const os::Deadline limit = kTransferTimeout; !port_.status().ended();) {
    if (limit.passed()) {
      SensorLine("ReceiveImageThread DMAC transfer failed");
      phase_ = Phase::kStopped;
      break;
    }
    if (!Rest(kPollInterval)) return false;
    if (resume_.Take("ReceiveImageThread Resume 1")) {
      hardware_.SetBusBusy(false);
      return false;
    }
  }
  return true;
}

void Receiver::OnFailedTransfer(const TransferStatus& status) {
  if (resume_.Take("ReceiveImageThread Resume 5")) return;
  port_.StopInterface();
  if (status.overrun()) port_.ClearOverrun();

  if (IsStillType(type_)) {
    BeginEnding();
    return SensorLine("ReceiveImageThread SingleCapture error stop!!");
  }
  if (status.overrun() && type_ != SENSORIO_PREVIEW) {
    SensorLine("FIFO overrun (CISR={:08X}, DCSR={:08X})", status.capture, status.dma);
  }
  phase_ = Phase::kStopped;
  ContinueStarting();
}

void Receiver::ContinueStarting() {
  if (phase_ == Phase::kStopped) {
    if (!port_.StartTransfer(buffer_)) return SensorLine("ReceiveImageThread StartDMAC error");
    phase_ = Phase::kChannelStarted;
    return AcknowledgeUnlessResumed();
  }

  if (IsStillType(type_) && !(sensor_.ReleaseShutter(frames_left_) && Rest(kStillExposureTime))) return;
  if (type_ != SENSORIO_PREVIEW) hardware_.SetBusBusy(true);
  // The wireless driver may be in the middle of an access.
  if (type_ == SENSORIO_VIDEO_BURST && !Rest(kPollInterval)) return;
  port_.StartInterface();
  phase_ = Phase::kRunning;
  AcknowledgeUnlessResumed();
}

void Receiver::StartNextFrame() {
  if (IsStillType(type_) && !Rest(kStillExposureTime)) return;
  if (type_ != SENSORIO_PREVIEW) hardware_.SetBusBusy(true);
  if (!port_.StartTransfer(buffer_)) return hardware_.SetBusBusy(false);
  AcknowledgeUnlessResumed();
}

void Receiver::BeginEnding() {
  hardware_.SetBusBusy(false);
  SetEnding(Ending::kTwoToGo);
  vsync_->event.Reset();
  Acknowledge();
}

void Receiver::AcknowledgeUnlessResumed() {
  if (resume_.Take("ReceiveImageThread Resume 6")) return hardware_.SetBusBusy(false);
  Acknowledge();
}

bool Receiver::Rest(os::Duration span) {
  const uint32_t reception = reception_;
  return !changed_.Wait([&] { return reception_ != reception; }, span) && !os::ThreadCancelled();
}

// ---- A frame is in ----

Receiver::Next Receiver::Deliver() {
  switch (type_) {
    case SENSORIO_PREVIEW: return DeliverPreview();
    case SENSORIO_STILL:
    case SENSORIO_STILL_BURST: return DeliverStill();
    case SENSORIO_DECODE:
    case SENSORIO_NEXT_DECODE: return DeliverDecodeFrame();
    case SENSORIO_VIDEO_BURST: return DeliverBurstFrame();
    default: return DeliverSeriesFrame();
  }
}

Receiver::Next Receiver::DeliverPreview() {
  const size_t offset = stretch_step_ != 0 ? StretchRows() : BufferOffset();
  if (resume_.Take("ReceiveImageThread Resume 4")) return Next::kNothing;
  Publish(offset);
  buffer_ = (buffer_ + 1) % port_.buffers() % kAlternatingBuffers;
  if (!TakeOverrun("PREVIEW")) return Next::kAnotherFrame;
  Acknowledge();
  return Next::kNothing;
}

Receiver::Next Receiver::DeliverStill() {
  const bool last = --frames_left_ <= 0;
  if (last) BeginEnding();
  if (!TakeOverrun("Still")) {
    sensor_.MeasureExposure();
    Publish(BufferOffset());
  }
  return last ? Next::kNothing : Next::kAnotherFrame;
}

Receiver::Next Receiver::DeliverDecodeFrame() {
  hardware_.IgnoreVsync();
  if (!TakeOverrun("Decode")) Publish(BufferOffset());
  return Next::kNothing;
}

Receiver::Next Receiver::DeliverSeriesFrame() {
  const bool kept = type_ == SENSORIO_SERIES_ALL || frames_seen_++ % kFramesPerKeptFrame == 0;
  if (!kept) return Next::kAnotherFrame;
  Publish(BufferOffset());
  if (++buffer_ < port_.buffers()) return Next::kAnotherFrame;
  hardware_.IgnoreVsync();
  return Next::kNothing;
}

Receiver::Next Receiver::DeliverBurstFrame() {
  const size_t offset = BufferOffset();
  const bool last = ++buffer_ >= port_.buffers();
  sensor_.MeasureExposure();
  if (last) BeginEnding();
  Publish(offset);
  return last ? Next::kNothing : Next::kAnotherFrame;
}

// The middle rows fill a buffer of their own, behind the two that the channel writes.
size_t Receiver::StretchRows() const {
  const size_t rows = size_->height;
  const size_t row_bytes = port_.frame_bytes() / rows;
  const size_t first_row = (stretch_step_ - kUnitStep) * rows / stretch_step_ / 2;
  const size_t target_offset = BufferOffset() + kAlternatingBuffers * port_.frame_bytes();

  const os::Bytes source = port_.frames().subspan(BufferOffset());
  const os::MutableBytes target = port_.frames().subspan(target_offset);
  for (size_t row = 0; row < rows; ++row) {
    const size_t source_row = first_row + row * kUnitStep / stretch_step_;
    os::CopyBytes(target.subspan(row * row_bytes), source.subspan(source_row * row_bytes, row_bytes));
  }
  return target_offset;
}

void Receiver::Publish(size_t offset) {
  published_offset_ = offset;
  client_->Set();
}

bool Receiver::TakeOverrun(std::string_view during) {
  if (!port_.status().overrun()) return false;
  port_.ClearOverrun();
  SensorLine("ReceiveImageThread FIFO overrun in {}", during);
  return true;
}

}  // namespace camera
