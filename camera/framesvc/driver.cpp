/*
 * Loads the driver, serves one client at a time and runs the preview thread. Client calls enter
 * gate_ before they touch the camera, and so does the work after a resume. The power handlers stay
 * outside it: PowerDown cuts the power directly, while PowerUp only notes what is pending and
 * wakes the preview thread, which does the rest. That thread waits for a frame, a resume or the
 * end, and has to be gone before the camera and its buffers are.
 */
#include "camera/framesvc/driver.h"

#include "camera/eventlog/event_log.h"
#include "camera/framesvc/configuration.h"
#include "camera/framesvc/requests.h"
#include "outside/eeprom/reader.h"
#include "platform/base/scope_exit.h"
#include "platform/power/power.h"
#include "sensorio.h"

namespace camera {
namespace {

constexpr uint8_t kCameraFitted = 0x10;
constexpr auto kThreadEndTimeout = 2000ms;

bool CameraIsFitted() {
  uint8_t fittings[2] = {};
  if (!eeprom::LoadAndRead(eeprom::kFittings, fittings)) {
    CamEventLog(LogEvent::kInitFailed);
    return false;
  }
  // Only this bit of the first byte counts: 0x30 has it, 0x20 does not.
  const bool fitted = fittings[0] & kCameraFitted;
  if (!fitted) CamEventLog(LogEvent::kNotCameraModel);
  return fitted;
}

os::Result<os::Event> NamedEvent(std::u16string_view name) {
  return os::Event::Create(name, os::ResetMode::kAutomatic);
}

std::optional<Driver::Events> CreateEvents() {
  auto frame = NamedEvent(u"ReceivePreviewImage");
  auto exit = NamedEvent(u"ExitPreviewThread");
  auto resumed = NamedEvent(u"PowerUpPreview");
  if (!frame || !exit || !resumed) return std::nullopt;
  return Driver::Events{*std::move(frame), *std::move(exit), *std::move(resumed)};
}

std::optional<CaptureResources> CreateResources(const Configuration& configuration) {
  auto files = ImageFiles::Create();
  CaptureResources::Sound sound(HwBridge_RegisterAudioForceSpeaker(configuration.shutter_sound.c_str()),
                                HwBridge_UnregisterAudioForceSpeaker);
  auto received = NamedEvent(u"ReceivedImageForSingleCapture");
  auto drawn = NamedEvent(u"ReceivedImageForBackup");
  auto dma_mutex = os::Mutex::Create(u"CameraDMAMutex");
  auto audio_mutex = os::Mutex::Create(u"Ac97ControlOpenMutex");
  // Checked together at the end. Whatever was created is freed by its owner on return, and the
  // sound's deleter is not run for a null pointer.
  if (!files || !sound || !received || !drawn || !dma_mutex || !audio_mutex) return std::nullopt;
  return CaptureResources{*std::move(files), std::move(sound),      configuration.shutter_volume, *std::move(received),
                          *std::move(drawn), *std::move(dma_mutex), *std::move(audio_mutex)};
}

}  // namespace

std::unique_ptr<Driver> Driver::Load() {
  if (!CameraIsFitted() || !sensorio_InitDll()) return nullptr;
  os::ScopeExit release_hardware(sensorio_DeInitDll);

  const auto configuration = Configuration::Load();
  if (!configuration) {
    CamEventLog(LogEvent::kRegistryFailed);
    return nullptr;
  }
  auto events = CreateEvents();
  auto resources = CreateResources(*configuration);
  if (events && resources) {
    auto driver = std::make_unique<Driver>(*std::move(events), *std::move(resources), configuration->marker_colour);
    // From here the Driver's destructor shuts the sensor library down, also when the thread fails
    // to start and the driver is dropped just below. Left armed, the guard would do it a second
    // time.
    release_hardware.Dismiss();
    if (driver->StartPreviewThread()) return driver;
  }
  CamEventLog(LogEvent::kInitFailed);
  return nullptr;
}

// camera_ keeps a reference to events_.frame, and captures_ one to camera_, so the members have to
// be built in this order and a Driver must stay where it was made.
Driver::Driver(Events events, CaptureResources resources, uint16_t marker_colour)
    : events_(std::move(events)), camera_(events_.frame, marker_colour), captures_(camera_, std::move(resources)) {}

Driver::~Driver() {
  // The thread goes first, since it reads the picture memory.
  EndPreviewThread();
  if (camera_.on()) camera_.Stop();
  if (!sensorio_DeInitDll()) DriverLine("DeinitDll 5");
}

bool Driver::Open() {
  // The exchange tests and sets in one step, so of two clients opening at once just one gets in.
  if (open_.exchange(true)) return false;
  gate_.Enter();
  camera_.ResetSettings();
  gate_.Leave();
  return true;
}

void Driver::Close() {
  gate_.Enter();
  // The next client may come from here on, and waits at the gate.
  open_ = false;
  // Goes through SwitchIllumination so that lit_ is cleared too. Otherwise a later Resume would
  // light it again with no client there.
  camera_.SwitchIllumination(false);
  if (camera_.on()) camera_.Stop();
  gate_.Leave();
}

bool Driver::Control(const os::ControlRequest& request) {
  // This answer stands when the gate does not let the request in.
  std::optional<Reply> reply = Reply{CAM_ERR_DEVICE, false};
  if (gate_.EnterForRequest()) {
    reply = HandleRequest(request, camera_, captures_);
    gate_.Leave();
  }
  // An empty reply counts as success, and no answer is written here.
  if (!reply) return true;
  request.Answer(reply->out);
  return reply->succeeded;
}

void Driver::PowerDown() {
  CamEventLog(LogEvent::kSuspend);
  camera_.PowerDown();
}

void Driver::PowerUp() {
  CamEventLog(LogEvent::kResume);
  // Pending is set before the event, because the thread's Resume returns at once when it finds
  // nothing pending. The event is set even if the camera was idle, and that check makes the
  // wake-up harmless.
  if (camera_.PowerUp()) gate_.SetResumePending(true);
  os::SetEventAfterResume(events_.resumed);
}

bool Driver::StartPreviewThread() {
  auto thread = os::Thread::Start("Preview", [this] { RunPreviewThread(); });
  if (!thread) {
    DriverLine("CreateThread PreviewThread failed");
    return false;
  }
  preview_thread_ = *std::move(thread);
  return true;
}

void Driver::EndPreviewThread() {
  // Waits a limited time, so a thread that does not end is logged and cannot hold up unloading for
  // ever.
  events_.exit.Set();
  if (!preview_thread_.Join(kThreadEndTimeout)) {
    DriverLine("DeInitThreadsAndEvents ExitCode!=0");
    DriverLine("DeinitDll 7");
  }
  preview_thread_ = {};
}

void Driver::RunPreviewThread() {
  // Numbers the events in the order of the list given to WaitAny, so the two have to change
  // together.
  enum { kExit, kResumed, kFrame };
  for (;;) {
    const os::WaitResult woken = os::WaitAny({events_.exit, events_.resumed, events_.frame});
    if (woken.Is(kFrame)) {
      camera_.window().DrawLiveFrame();
      captures_.NoteFrameDrawn();
    } else if (woken.Is(kResumed)) {
      Resume();
    } else {
      // Reached for the exit event and for any other outcome of the wait, so a failed wait ends
      // the thread instead of spinning.
      return;
    }
  }
}

void Driver::Resume() {
  if (!gate_.resume_pending()) return;
  gate_.Enter();
  camera_.Resume();
  // Cleared only after the camera is back and before the gate is left, so whoever enters next
  // finds both settled.
  gate_.SetResumePending(false);
  gate_.Leave();
}

}  // namespace camera
