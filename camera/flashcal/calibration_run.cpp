/*
 * Takes two dark frames of each calibrated size, reduces them to a black file and a line file, and
 * at the end writes the black offsets of the sizes into one more file. Calibrate goes through the
 * sizes with one Run, which gathers the offset lines. RunControl is shared with the window's
 * thread, which can pause or cancel the run. The first capture takes the sensor as it stands, so
 * PrepareSensor must have been called before.
 */
#include "camera/flashcal/calibration_run.h"

#include <fmt/core.h>

#include "camera.h"
#include "camera/common/allocation.h"
#include "camera/flashcal/dark_frames.h"
#include "platform/files/file_system.h"

namespace flashcal {
namespace {

using camera::CalibratedSize;

// A size takes one progress step per capture and one for its files; with two sizes that makes the
// 6 of kProgressSteps.
constexpr int kCapturesPerSize = 2;
constexpr int32_t kPreviewX = 12;
constexpr int32_t kPreviewY = 44;
constexpr auto kSensorSettleTime = 300ms;

constexpr RunOutcome kCancelled{};
constexpr RunOutcome kNoMemory{.message = u"Not enough memory"};
constexpr RunOutcome kFileFailed{.message = u"Failed to make calib file."};
constexpr RunOutcome kCaptureFailed{.message = u"Failed to Capture."};
constexpr RunOutcome kBlackFailed{.message = u"Failed to Calibrate."};
constexpr RunOutcome kLineFailed{.message = u"Failed to Calibrate(Line)."};

struct RegisterChange {
  uint8_t number;
  uint8_t keep;  // the bits that are read and written back
  uint8_t set;
};

constexpr RegisterChange kFixedExposure[] = {
    {150, 0xFE, 0},                 // no automatic white balance
    {174, 0, 128},  {175, 0, 128},  // red and blue at unity
    {131, 0, 151},  {132, 0, 21},   // the exposure, low byte first
    {120, 0xF8, 0},                 // no automatic exposure
    {133, 0, 88},   {134, 0, 64},  {141, 0, 64},
};

std::u16string PathOf(os::Path name) { return os::JoinPath(camera::kCalibrationFolder, name); }

class Run {
 public:
  Run(uint32_t preview_window, RunControl& control, const std::function<void()>& step_done)
      : preview_window_(preview_window), control_(control), step_done_(step_done) {}

  RunOutcome CalibrateSize(const CalibratedSize& size) {
    // The frame and the sums are claimed before the captures, so a lack of memory for them shows
    // before the sensor is used.
    auto frame = camera::TryAllocate(size.frame_bytes());
    if (!frame) return kNoMemory;
    if (!os::CreateFolders(camera::kCalibrationFolder)) return kFileFailed;
    auto black = BlackAccumulator::Create(size.frame_bytes());
    if (!black) return kBlackFailed;
    auto line = LineAccumulator::Create(size.row_bytes());
    if (!line) return kLineFailed;

    for (int capture = 0; capture < kCapturesPerSize; ++capture) {
      if (!control_.MayGoOn()) return kCancelled;
      if (!Capture(size, *frame)) return kCaptureFailed;
      black->Add(*frame);
      line->Add(*frame);
      step_done_();
      // The next capture, also the next size's, thus starts from the same registers as the first.
      PrepareSensor(preview_window_);
    }

    const BlackFrame black_frame = black->Finish();
    if (!os::ReplaceFile(PathOf(size.black_file), black_frame.deviations) ||
        !os::ReplaceFile(PathOf(size.line_file), line->Finish())) {
      return kFileFailed;
    }
    black_offsets_ += fmt::format("{}={}\r\n", size.black_offset_key, black_frame.black_offset);
    step_done_();
    return {.succeeded = true};
  }

  bool WriteBlackOffsets() const {
    return os::ReplaceFile(PathOf(camera::kBlackOffsetFile), os::TextBytes(black_offsets_)).ok();
  }

 private:
  static bool Capture(const CalibratedSize& size, os::Buffer& frame) {
    const bool still = size.size.code == CAM_SIZE_640X480;
    CamCaptureInfo info{};
    return CAMContinuousCaptureEx(frame.data(), size.size.code, CAM_PIXELS_YUV422, 1, still, &info) == CAM_OK;
  }

  const uint32_t preview_window_;
  RunControl& control_;
  const std::function<void()>& step_done_;
  std::string black_offsets_;
};

}  // namespace

void RunControl::Set(Word word) {
  const os::Lock lock(section_);
  word_ = word;
  answered_.NotifyAll();
}

bool RunControl::MayGoOn() {
  const os::Lock lock(section_);
  // There is no time limit: the run stands here until Set brings the user's answer.
  answered_.Wait([&] { return word_ != Word::kAsking; });
  return word_ == Word::kRunning;
}

// The offsets are written last, after the files of both sizes, so a first run that was cancelled
// or failed does not count as a calibration.
bool IsCalibrated() { return os::FileExists(PathOf(camera::kBlackOffsetFile)); }

void PrepareSensor(uint32_t preview_window) {
  CAMStartPreview(preview_window, kPreviewX, kPreviewY, CAM_SIZE_213X160);
  for (const auto [number, keep, set] : kFixedExposure) {
    uint8_t value = 0;
    // With nothing to keep, the register is not read. Register 120 keeps 0xF8: a value of 0x17
    // goes back as 0x10.
    if (keep != 0) CAMReadCameraRegister(CAM_SENSOR_DEVICE, number, &value);
    CAMWriteCameraRegister(CAM_SENSOR_DEVICE, number, (value & keep) | set);
  }
  os::Sleep(kSensorSettleTime);
}

RunOutcome Calibrate(uint32_t preview_window, RunControl& control, const std::function<void()>& step_done) try {
  Run run(preview_window, control, step_done);
  for (const CalibratedSize& size : camera::kCalibratedSizes) {
    const RunOutcome outcome = run.CalibrateSize(size);
    if (!outcome.succeeded) return outcome;
  }
  // A failure to write the offsets carries no message.
  return {.succeeded = run.WriteBlackOffsets()};
} catch (const std::bad_alloc&) {
  // The results of Finish are allocated without a check, so a lack of memory there comes as an
  // exception.
  return kNoMemory;
}

}  // namespace flashcal
