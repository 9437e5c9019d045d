// The device "camera": the sensor with its supply and its LED, and the processor's units that serve it.
#include <fmt/core.h>

#include <atomic>
#include <filesystem>

#include "outside/cameraport/camera_port.h"
#include "outside/processor/clocks.h"
#include "outside/processor/i2c.h"
#include "platform/base/text.h"
#include "platform/kernel/timer.h"
#include "sim/board/clock_manager.h"
#include "sim/board/pins.h"
#include "sim/camera/capture_interface.h"

namespace sim {
namespace {

namespace port = camera_port;

constexpr os::Duration kFramePeriod = os::Duration(1s) / 15;

// The scene among the surroundings: "files COUNT" for the copies in the model's folder, or "colour YYUUVV".
constexpr std::string_view kSceneKey = "scene";

// Checks the range before the cast, which would otherwise turn 256 into 0.
uint8_t ByteArgument(const board::Arguments& arguments, size_t index) {
  const int64_t number = arguments.Number(index);
  if (number < 0 || number > UINT8_MAX) throw board::Refusal{arguments.Text(index) + " is not from 0 to 255"};
  return static_cast<uint8_t>(number);
}

// The periodic timer vsync_ drives the frames, and it runs only while the sensor has power. Writes
// to the control registers decide on that power through UpdatePower. Each tick lets the capture
// interface move one frame through the DMA controller and then pulses the VSYNC pin, which raises
// an interrupt if one is armed. The fault verbs mostly set flags that the next tick reads.
class Camera : public board::Model {
 public:
  explicit Camera(std::string_view name) : Model(name) {
    AddVerb({"scene FILE...", "puts a PNG, JPEG or BMP picture before the lens; of several, each frame shows the next",
             std::bind_front(&Camera::ShowFiles, this), board::Needs::kAnyUnit});
    AddVerb({"colour Y U V", "puts one plain colour before the lens", std::bind_front(&Camera::ShowColour, this),
             board::Needs::kAnyUnit});
    AddVerb({"fault no-vsync|i2c-stall|overrun|dma-error on|off", "makes the hardware fail until further notice",
             std::bind_front(&Camera::SetFault, this)});
    AddVerb({"stall-after BYTES", "stalls the I2C bus after so many more bytes, as `fault i2c-stall on` does at once",
             [this](const board::Arguments& arguments) {
               i2c_.Stall(static_cast<uint32_t>(arguments.Number(0)));
               return "";
             }});
    AddVerb({"register NUMBER [VALUE]", "prints a register of the sensor, or sets it as a measurement would",
             std::bind_front(&Camera::AccessRegister, this)});
    AddVerb({"power", "prints on or off", [this](const auto&) { return sensor_.powered() ? "on" : "off"; }});
    AddVerb({"illumination", "prints the LED's duty in thousandths, or off",
             [this](const auto&) { return DescribeIllumination(); }});
    AddVerb({"frames", "prints how many frames have reached memory since the boot",
             [this](const auto&) { return std::to_string(frames_delivered_); }});
  }

  void Start() override {
    // The scene comes back before any register is claimed, so it is in place before the driver can
    // switch the sensor on.
    RecallScene();
    pins_ = *os::Region::Map(processor::gpio::kAddress, processor::gpio::kSize);
    dma_.Connect(port::kPictureMemoryAddress,
                 board::ClaimMemory({port::kPictureMemoryAddress}, port::kPictureMemorySize));
    i2c_.Attach(port::kSensorAddress, sensor_);
    // Power depends on both registers, and they may be written in either order, so each write
    // leads to the same check.
    control_.OnWrite(port::kCameraControl.offset, [this](uint32_t) { UpdatePower(); });
    control_.OnWrite(port::kCameraSupply.offset, [this](uint32_t) { UpdatePower(); });

    board::ClaimRegisters({port::kI2cUnitAddress}, processor::i2c::kUnitSize, i2c_);
    board::ClaimRegisters({processor::dma::kAddress}, processor::dma::kSize, dma_);
    board::ClaimRegisters({processor::capture::kAddress}, processor::capture::kSize, interface_);
    control_.Claim(port::kControlAddress, port::kControlSize);
    pwm_.Claim(port::kPwmAddress, port::kPwmSize);
    board::WatchInterruptDone(port::kVsyncInterrupt, [this] { ArmInterrupt(); });
  }

 private:
  // ---- The bus side ----

  void UpdatePower() {
    constexpr uint32_t kRunning = port::kCameraEnable | port::kCameraRelease;
    // Comparing with the present state and changing it must be one step, or two register writes at
    // once could both act on the same change.
    const os::Lock lock(power_section_);
    const bool powered = (control_.Get(port::kCameraSupply.offset) & port::kSupplyOn) &&
                         (control_.Get(port::kCameraControl.offset) & kRunning) == kRunning;
    // A write that leaves the power as it was, such as one to another bit, must neither add to the
    // history nor restart the frame timer.
    if (powered == sensor_.powered()) return;
    sensor_.SetPowered(powered);
    Record(powered ? "power on" : "power off");
    if (powered) {
      vsync_.StartPeriodic(kFramePeriod);
    } else {
      vsync_.Stop();
    }
  }

  // A frame moves in one piece, at the VSYNC that ends it.
  void OnVsync() {
    // Without power, or with the no-vsync fault, a tick yields neither a frame nor a pulse.
    if (no_vsync_ || !sensor_.powered()) return;
    sensor_.BeginFrame();
    // With the capture clock off only the transfer is skipped. The sensor still begins its frame
    // and the pin still pulses.
    if (ClockManager::Get().Enabled(processor::clocks::kCaptureClock)) {
      const auto transfer = interface_.Capture(sensor_, {.overrun = overrun_, .bus_error = dma_error_});
      // A complaint puts the lost frame in the history, and only a frame that was taken counts. A
      // transfer with neither leaves no trace.
      if (!transfer.complaint.empty()) {
        Record("frame lost: " + transfer.complaint);
      } else if (transfer.taken) {
        ++frames_delivered_;
      }
    }
    Pins::Get().Drive(port::kVsyncPin, true);
    // Driving the pin high and then low makes the falling edge. The exchange runs only if Drive
    // returns true for it, and it lets one edge through for each arming: further frames raise
    // nothing until ArmInterrupt runs again.
    if (Pins::Get().Drive(port::kVsyncPin, false) && armed_.exchange(false)) {
      board::RaiseInterruptEdge(port::kVsyncInterrupt);
    }
  }

  // What the kernel's handler does for an acknowledge. Edges that came before it are forgotten.
  void ArmInterrupt() {
    armed_ = true;
    // Turns on falling-edge detection for the pin, unless it is on already.
    if (!(pins_.Read(port::kVsyncPin.falling_edge()) & port::kVsyncPin.bit())) {
      pins_.Modify(port::kVsyncPin.falling_edge(), 0, port::kVsyncPin.bit());
    }
  }

  // ---- The test side ----

  std::string SceneFile(int64_t index) const { return fmt::format("{}/scene-{}", HostFolder(), index); }

  std::string ShowFiles(const board::Arguments& arguments) {
    std::vector<std::string> paths{arguments.HostPath(0)};
    while (paths.size() < arguments.size()) paths.push_back(arguments.HostPath(paths.size()));
    // Loaded before the kept copies are touched, so a picture that is refused here leaves the
    // former scene and its copies as they were.
    Scene scene = Scene::FromFiles(paths);
    for (size_t i = 0; i < paths.size(); ++i) {
      std::error_code error;
      // copy_file fails if its target exists, so an older copy goes first. An error from the
      // removal does not count, since copy_file sets `error` anew.
      std::filesystem::remove(SceneFile(i), error);
      std::filesystem::copy_file(paths[i], SceneFile(i), error);
      if (error) throw board::Refusal{fmt::format("cannot keep a copy of {}: {}", paths[i], error.message())};
    }
    // Written once all copies are in place. Two pictures give scene-0, scene-1 and "files 2", from
    // which RecallScene rebuilds the paths.
    Remember(kSceneKey, fmt::format("files {}", paths.size()));
    sensor_.Show(std::move(scene));
    return "";
  }

  std::string ShowColour(const board::Arguments& arguments) {
    // All three values are checked before anything is remembered or shown. 16 128 128 is kept as
    // "colour 108080".
    const uint8_t yuv[] = {ByteArgument(arguments, 0), ByteArgument(arguments, 1), ByteArgument(arguments, 2)};
    Remember(kSceneKey, "colour " + os::ToHex(yuv));
    sensor_.Show(Scene::Uniform(yuv[0], yuv[1], yuv[2]));
    return "";
  }

  // The handler covers the whole body, so a kept picture that can no longer be loaded costs the
  // scene and a line in the history, but does not stop Start.
  void RecallScene() try {
    const std::string stored = Recall(kSceneKey).value_or("");
    const auto words = os::Split(stored, ' ');
    // With nothing stored, the split cannot give two words, and the sensor keeps the scene it has.
    if (words.size() != 2) return;
    if (words[0] == "colour") {
      // Text that is not hexadecimal becomes an empty buffer, which the size check below turns
      // away.
      const auto yuv = os::FromHex(words[1]).value_or(os::Buffer{});
      if (yuv.size() == 3) sensor_.Show(Scene::Uniform(yuv[0], yuv[1], yuv[2]));
      return;
    }
    // Starts with one path, so even a count that cannot be parsed leads to scene-0. "files 3"
    // gives scene-0 to scene-2.
    std::vector<std::string> paths{SceneFile(0)};
    while (std::ssize(paths) < os::ParseNumber(words[1]).value_or(0)) paths.push_back(SceneFile(std::ssize(paths)));
    sensor_.Show(Scene::FromFiles(paths));
  } catch (const board::Refusal& refusal) {
    Record("scene lost: " + refusal.reason);
  }

  std::string SetFault(const board::Arguments& arguments) {
    // The order must match the words given to Choice below, whose result is an index into them.
    enum Fault { kNoVsync, kI2cStall, kOverrun, kDmaError };
    const size_t fault = arguments.Choice(0, {"no-vsync", "i2c-stall", "overrun", "dma-error"});
    const bool on = arguments.Switch(1);
    switch (fault) {
      case kNoVsync: no_vsync_ = on; break;
      // This one acts on the I2C unit at once, while the others are flags that wait for the next
      // frame.
      case kI2cStall: on ? i2c_.Stall() : i2c_.Release(); break;
      case kOverrun: overrun_ = on; break;
      case kDmaError: dma_error_ = on; break;
    }
    return "";
  }

  std::string AccessRegister(const board::Arguments& arguments) {
    const uint8_t number = ByteArgument(arguments, 0);
    if (arguments.size() == 1) return std::to_string(sensor_.Register(number));
    sensor_.SetRegister(number, ByteArgument(arguments, 1));
    return "";
  }

  std::string DescribeIllumination() const {
    // The LED counts as lit only if the pin is an output, is switched to the PWM function and has
    // its enable bit set. Otherwise the PWM registers say nothing about it.
    const bool driven = Pins::Get().IsOutput(port::kIlluminationPin) &&
                        Pins::Get().Function(port::kIlluminationPin) == port::kPwmFunction;
    if (!driven || !(control_.Get(port::kCameraControl.offset) & port::kIlluminationEnable)) return "off";
    // A period register of N stands for N + 1 steps: duty 250 with period 999 gives 250000 / 1000
    // = 250. The 64-bit arithmetic keeps the product from overflowing, and adding one avoids a
    // division by zero.
    return std::to_string(uint64_t{pwm_.Get(port::kPwmDuty.offset)} * 1000 /
                          (pwm_.Get(port::kPwmPeriod.offset) + 1ULL));
  }

  ImageSensor sensor_{[this](std::string_view line) { Record(line); }};
  I2cUnit i2c_{[] { return ClockManager::Get().Enabled(processor::clocks::kI2cClock); }};
  DmaController dma_;
  // Built from dma_, so it must stay declared after it.
  CaptureInterface interface_{dma_};
  RegisterBlock control_{"camera"};
  RegisterBlock pwm_{"pwm"};
  os::Region pins_;
  os::CriticalSection power_section_;

  // The frame timer's callback uses these while verbs and the interrupt's acknowledge change or
  // read them, hence the atomics.
  std::atomic<bool> armed_ = false;
  std::atomic<bool> no_vsync_ = false;
  std::atomic<bool> overrun_ = false;
  std::atomic<bool> dma_error_ = false;
  std::atomic<uint64_t> frames_delivered_ = 0;
  // Declared last and therefore destroyed first, while the members that its callback uses still
  // exist.
  os::Timer vsync_{[this] { OnVsync(); }};
};

const board::Registration<Camera> kCamera{"camera", "the camera, its LED and the scene before it"};

}  // namespace
}  // namespace sim
