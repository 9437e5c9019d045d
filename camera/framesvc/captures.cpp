/*
 * Takes stills, decoding images, series and bursts by much the same path: quiet the preview, set
 * the sensor's mode, start reception, wait for an event, then copy or convert the frames out of
 * the receive buffers. Arrival is signalled through frame_received, except in a series, whose
 * frames pass through the preview thread so that they are drawn as well. Captures to files start
 * the preview again at the end, captures to memory and bursts switch the camera off, and a
 * decoding capture leaves it in the decoding state. Nothing here powers the sensor before a
 * capture, so it has to be on already.
 */
#include "camera/framesvc/captures.h"

#include "camera/common/pixels.h"
#include "camera/eventlog/event_log.h"
#include "camera/framesvc/frame.h"
#include "directdsv.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace camera {
namespace {

constexpr uint32_t kShutterMessage = 0x960;

constexpr auto kMutexTimeout = 1000ms;
constexpr auto kStillTimeout = 1000ms;
constexpr auto kDecodeTimeout = 600ms;
constexpr auto kStillBurstTimeout = 2400ms;
constexpr auto kVideoBurstTimeout = 1000ms;
constexpr auto kFullRateTimeout = 2000ms;
constexpr auto kThirdRateTimeout = 6000ms;

constexpr int32_t kDecodeBuffers = 2;
constexpr int32_t kAlarmFrequency = 4000;
constexpr int32_t kAlarmLength = 1200000;

// Holds a mutex of another driver's if it can be had. A capture is worth trying without it.
class MutexHold {
 public:
  MutexHold(const os::Mutex& mutex, std::string_view name) : mutex_(mutex), held_(mutex.Take(kMutexTimeout)) {
    if (!held_) DriverLine("{} Mutex NG", name);
  }
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;
  ~MutexHold() {
    // A mutex that was not obtained in time must not be released, since it may belong to another
    // driver at that moment.
    if (held_) mutex_.Release().Ignore();
  }

 private:
  const os::Mutex& mutex_;
  const bool held_;
};

// Keeps the touch panel and the other users of DMA quiet while frames come in.
class QuietBus {
 public:
  // The mutex is taken before the panel goes off. On the way out the destructor's body runs before
  // the member is destroyed, so the panel is on again before the mutex is released.
  explicit QuietBus(const os::Mutex& dma_mutex) : dma_(dma_mutex, "Battery") { DSVTouchPanelOff(); }
  ~QuietBus() { DSVTouchPanelOn(); }

 private:
  MutexHold dma_;
};

// Gives false whatever the event, so that a caller can log and fail in one expression.
bool Logged(LogEvent failure) {
  CamEventLog(failure);
  return false;
}

// The index-th frame of `memory`.
void Store(os::MutableBytes memory, int32_t index, int32_t format, os::Bytes frame) {
  // The size of one frame after conversion, which is also the distance between frames in the
  // memory. If a raw pixel takes 2 bytes and a converted one 3, a raw frame of 1000 bytes fills
  // 1500, and frame 2 starts at byte 3000.
  const size_t frame_bytes = frame.size() / kRawPixelBytes * PixelBytes(format);
  const os::MutableBytes target = memory.subspan(index * frame_bytes, frame_bytes);
  if (format == CAM_PIXELS_BGR24) {
    YuvToColour(target, frame);
  } else {
    os::CopyBytes(target, frame);
  }
}

os::Bytes RawFrame(int32_t buffer, const FrameSize& size) {
  return FrameInBuffer(buffer, size.pixels() * kRawPixelBytes);
}

// Puts the number in front of the extension with at least two digits: 3 becomes 03, 12 stays 12
// and 100 takes three digits.
std::u16string NumberedPath(os::Path path, int32_t number) {
  const os::Path extension = os::ExtensionOf(path);
  path.remove_suffix(extension.size());
  return std::u16string(path).append(os::ToWide(fmt::format("{:02}", number))).append(extension);
}

// The width is that of the output, but row_bytes comes from the capture width, so a reader has to
// step from row to row by row_bytes and not by width times pixel size.
CamCaptureInfo DescribeBurst(const FrameSize& size, int32_t format, int32_t count) {
  const auto pixel_bytes = static_cast<uint32_t>(PixelBytes(format));
  CamCaptureInfo info{.width = static_cast<uint32_t>(size.output_width),
                      .height = static_cast<uint32_t>(size.height),
                      .row_bytes = size.capture_width * pixel_bytes,
                      .rows = static_cast<uint32_t>(size.height),
                      .bits_per_pixel = 8 * pixel_bytes,
                      .frame_count = static_cast<uint32_t>(count)};
  sensorio_GetAEStatus(&info.exposure_time, &info.sensor_gain[0], &info.sensor_gain[1], &info.colour_gain[0],
                       &info.colour_gain[1]);
  return info;
}

}  // namespace

// ---- Steps that the engines share ----

bool Captures::SetMode(int32_t type, const FrameSize& size, int32_t count) {
  const CamSettings& settings = camera_.settings();
  return sensorio_SetCaptureMode(type, size.code, settings.zoom, count, settings.image_process_mode);
}

bool Captures::StartReceiving(int32_t type, const FrameSize& size) {
  // A frame that came in after an earlier wait had timed out leaves the event set. Without the
  // reset the next wait would return at once, before a new frame is there.
  resources_.frame_received.Reset();
  return sensorio_StartReceiveImages(&resources_.frame_received, size.code, type);
}

bool Captures::AwaitFrame(os::Duration timeout) const {
  return resources_.frame_received.Wait(timeout) || Logged(LogEvent::kCaptureFailed);
}

// Two frames may pass for one signal when this thread is late, so the frames are counted by their offset.
bool Captures::AwaitBuffers(const os::Event& progress, const FrameSize& size, int32_t count,
                            os::Duration timeout) const {
  // With a count of 3 the loop ends when the last frame lies in buffer 2, whether that took three
  // signals or fewer. The timeout runs anew for each wait and does not limit the whole series.
  do {
    if (!progress.Wait(timeout)) {
      os::DebugWrite("Excep@[FSV] ContinuousCapture Receive Image Data Timeout\n");
      return false;
    }
  } while (LastFrame(size).data() != RawFrame(count - 1, size).data());
  return true;
}

void Captures::SoundShutter() const {
  ui::Broadcast({kShutterMessage});
  HwBridge_PlayAudioForceSpeaker(resources_.shutter_sound.get(), resources_.shutter_volume, 0);
}

// ---- One still ----

Captures::Still Captures::TakeStill(const FrameSize& size) {
  // Covers set-up and waiting, and ends on return, so the touch panel is back before the caller
  // converts or writes the picture.
  const QuietBus quiet(resources_.dma_mutex);
  const bool mode_set = SetMode(SENSORIO_STILL, size, 1);
  if (!mode_set) DriverLine("InitSingleCaptureMode sensorio_SetCaptureMode call NG");
  if (!mode_set || !StartReceiving(SENSORIO_STILL, size)) {
    CamEventLog(LogEvent::kDeviceInitFailed);
    return Still::kSetUpFailed;
  }
  return AwaitFrame(kStillTimeout) ? Still::kTaken : Still::kTimedOut;
}

int32_t Captures::ToFile(os::Path path, int32_t format, const FrameSize& size) {
  camera_.PausePreview();
  camera_.window().Blacken();

  const Still still = TakeStill(size);
  // Only a frame that never came sounds the alarm. A failed set-up is logged in TakeStill and
  // reported through the result.
  if (still == Still::kTimedOut) DSVPlayBuzzer(DSV_SOUND_USER, kAlarmFrequency, kAlarmLength);
  const int32_t result = still == Still::kTaken ? WriteStill(path, format, size) : CAM_ERR_DEVICE;

  StopReceiving();
  // A preview that does not come back outweighs the capture's own result, so CAM_ERR_DEVICE can be
  // returned although the file was written.
  return camera_.RestartPreview() ? result : CAM_ERR_DEVICE;
}

int32_t Captures::WriteStill(os::Path path, int32_t format, const FrameSize& size) {
  SoundShutter();
  const os::Bytes frame = LastFrame(size);
  const os::Bytes colour = resources_.files.ColourFromYuv(frame);
  camera_.window().ShowStill(colour, size);

  // The JPEG is encoded straight from the YUV frame, while the BMP uses the colours already
  // converted for showing the still.
  const bool written = format == CAM_FILE_JPEG
                           ? ImageFiles::WriteJpegFile(path, frame, JpegInput::kYuv422, size, camera_.settings().jpeg)
                           : resources_.files.WriteBmpFile(path, colour, size);
  if (!written) CamEventLog(LogEvent::kFileWriteFailed);
  return written ? CAM_OK : CAM_ERR_FILE;
}

int32_t Captures::ToMemory(os::MutableBytes memory, int32_t format, const FrameSize& size) {
  camera_.PausePreview();
  const bool taken = TakeStill(size) == Still::kTaken;
  if (taken) {
    SoundShutter();
    Store(memory, 0, format, LastFrame(size));
  }
  StopReceiving();
  // Leaves the state idle, so the client has to start the preview or decoding anew.
  camera_.SwitchOff();
  return taken ? CAM_OK : CAM_ERR_DEVICE;
}

int32_t Captures::ForDecoding(os::MutableBytes memory, bool next) {
  camera_.EndPreviewForDecoding();
  const QuietBus quiet(resources_.dma_mutex);
  // Declared after quiet and therefore run before it ends: reception stops first, then the panel
  // and the DMA mutex are given back, on the error returns too.
  const os::ScopeExit stop(StopReceiving);

  // A next capture relies on the mode set by an earlier call, so the first of a run has to pass
  // false.
  const bool mode_set = next || SetMode(SENSORIO_DECODE, kDecodeSize, kDecodeBuffers);
  if (!mode_set) DriverLine("InitSingleCaptureModeForDecode sensorio_SetCaptureMode call NG");
  if (!mode_set || !StartReceiving(next ? SENSORIO_NEXT_DECODE : SENSORIO_DECODE, kDecodeSize)) {
    CamEventLog(LogEvent::kDeviceInitFailed);
    return CAM_ERR_DEVICE;
  }
  if (!AwaitFrame(kDecodeTimeout)) return CAM_ERR_DEVICE;
  // Decoding takes one byte for each pixel, so the memory needs no more than the pixel count of
  // kDecodeSize.
  os::CopyBytes(memory, LastFrame(kDecodeSize, /*pixel_bytes=*/1));
  return CAM_OK;
}

// ---- A series of preview frames ----

int32_t Captures::ToFiles(os::Path path, int32_t format, int32_t count, int32_t rate) {
  const FrameSize& size = *camera_.window().size();
  camera_.PausePreview();
  const bool taken = TakeSeries(size, count, rate);
  // TakeSeries has made the window live and left reception running. The state is still
  // kPreviewing, so the same call ends both before the buffers are read.
  camera_.PausePreview();

  const int32_t result = taken ? WriteSeries(path, format, size, count) : CAM_ERR_DEVICE;
  return camera_.RestartPreview() ? result : CAM_ERR_DEVICE;
}

bool Captures::TakeSeries(const FrameSize& size, int32_t count, int32_t rate) {
  const bool full_rate = rate == kFullFrameRate;
  resources_.series_frame_drawn.Reset();
  // Set before reception starts, so that the first frame drawn is already signalled. The scope
  // exit clears it on each way out, and ordinary preview frames then signal nothing.
  taking_series_ = true;
  const os::ScopeExit end([&] { taking_series_ = false; });

  if (!SetMode(SENSORIO_SERIES, size, count) ||
      !sensorio_StartReceiveImages(&camera_.preview_frame(), size.code,
                                   full_rate ? SENSORIO_SERIES_ALL : SENSORIO_SERIES_THIRDS)) {
    return Logged(LogEvent::kDeviceInitFailed);
  }
  camera_.window().SetLive(true);
  return AwaitBuffers(resources_.series_frame_drawn, size, count, full_rate ? kFullRateTimeout : kThirdRateTimeout);
}

void Captures::NoteFrameDrawn() const {
  if (taking_series_) resources_.series_frame_drawn.Set();
}

int32_t Captures::WriteSeries(os::Path path, int32_t format, const FrameSize& size, int32_t count) {
  SoundShutter();
  for (int32_t i = 0; i < count; ++i) {
    // Series frames are RGB565 and not YUV like the stills, so both file formats start from the
    // converted colours. Buffer 0 goes to the file numbered 01. The first failure ends the loop
    // and leaves the files already written in place.
    const os::Bytes colour = resources_.files.ColourFromRgb565(RawFrame(i, size));
    const std::u16string name = NumberedPath(path, i + 1);
    const bool written = format == CAM_FILE_JPEG
                             ? ImageFiles::WriteJpegFile(name, colour, JpegInput::kBgr24, size, camera_.settings().jpeg)
                             : resources_.files.WriteBmpFile(name, colour, size);
    if (!written) {
      os::DebugWrite("Excep@[FSV]ContinuousCapture MakeFile failed\r\n");
      return CAM_ERR_FILE;
    }
  }
  return CAM_OK;
}

// ---- Bursts ----

int32_t Captures::Burst(os::MutableBytes memory, CamBurstRequest& request) {
  const FrameSize& size = *FindFrameSize(request.size);
  camera_.PausePreview();
  const bool taken =
      request.still ? TakeStillBurst(memory, request.format, size, request.count) : TakeVideoBurst(size, request.count);
  if (taken) SoundShutter();
  StopReceiving();
  // A still burst has filled the memory as it went. A video burst has a buffer for each frame, so
  // its copying can wait until reception has stopped.
  if (taken && !request.still) {
    for (int32_t i = 0; i < request.count; ++i) Store(memory, i, request.format, RawFrame(i, size));
  }
  // Has to come before SwitchOff, because the exposure and gains are asked of the sensor.
  if (taken) request.info = DescribeBurst(size, request.format, request.count);
  camera_.SwitchOff();
  return taken ? CAM_OK : CAM_ERR_DEVICE;
}

// The frames share one buffer, so each is stored while the next is being exposed.
bool Captures::TakeStillBurst(os::MutableBytes memory, int32_t format, const FrameSize& size, int32_t count) {
  const QuietBus quiet(resources_.dma_mutex);
  const MutexHold audio(resources_.audio_mutex, "AC97Open");
  if (!SetMode(SENSORIO_STILL_BURST, size, count) || !StartReceiving(SENSORIO_STILL_BURST, size)) {
    return Logged(LogEvent::kDeviceInitFailed);
  }
  for (int32_t i = 0; i < count; ++i) {
    if (!AwaitFrame(kStillBurstTimeout)) return false;
    // Has to be done before the next frame overwrites the buffer. The memory is filled in order,
    // so a timeout at frame 2 leaves frames 0 and 1 stored although the burst fails.
    Store(memory, i, format, LastFrame(size));
  }
  return true;
}

bool Captures::TakeVideoBurst(const FrameSize& size, int32_t count) {
  const QuietBus quiet(resources_.dma_mutex);
  if (!SetMode(SENSORIO_VIDEO_BURST, size, count) || !StartReceiving(SENSORIO_VIDEO_BURST, size)) {
    return Logged(LogEvent::kDeviceInitFailed);
  }
  return AwaitBuffers(resources_.frame_received, size, count, kVideoBurstTimeout);
}

}  // namespace camera
