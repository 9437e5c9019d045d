#include "camera/sensorio/hardware.h"

#include "outside/cameraport/camera_port.h"
#include "outside/physmap/physmap.h"
#include "outside/processor/capture.h"
#include "outside/processor/clocks.h"
#include "outside/processor/dma.h"
#include "outside/processor/i2c.h"
#include "sharedregions.h"

namespace camera {
namespace {

using processor::gpio::Pin;

constexpr uint32_t kPinRegistersSize = 296;

// In the order of the members.
constexpr VMemBlock kWindows[] = {
    {camera_port::kI2cUnitAddress, processor::i2c::kUnitSize},
    {processor::dma::kAddress, processor::dma::kSize},
    {processor::gpio::kAddress, kPinRegistersSize},
    {processor::capture::kAddress, processor::capture::kSize},
    {camera_port::kControlAddress, camera_port::kControlSize},
    {camera_port::kPwmAddress, camera_port::kPwmSize},
    {processor::clocks::kAddress + processor::clocks::kEnables.offset, sizeof(uint32_t)},
    {SHARED_DRIVER_PAGE_UNCACHED, SHARED_DRIVER_PAGE_SIZE},
};

constexpr os::Register32 kClockEnables{0};
constexpr uint32_t kCameraClocks = processor::clocks::kCaptureClock | processor::clocks::kI2cClock;
constexpr os::Register32 kBusBusyWord{BusBusyWord};

constexpr auto kSupplySettleTime = 8ms;
constexpr auto kSensorStartTime = 61ms;

// Pins of one bank and direction, which are set up together.
struct PinGroup {
  struct Member {
    Pin pin;
    uint32_t function;
  };

  bool output;
  std::span<const Member> members;
};

constexpr Pin kI2cClockPin{117};
constexpr Pin kI2cDataPin{118};
constexpr Pin kMasterClockPin{53};

// The rest carry the pixel clock, the line and frame signals and the data lines.
constexpr PinGroup::Member kI2cPins[] = {{kI2cClockPin, 1}, {kI2cDataPin, 1}};
constexpr PinGroup::Member kBank0Inputs[] = {{{17}, 2}};
constexpr PinGroup::Member kBank1Inputs[] = {{{52}, 1}, {{54}, 3}};
constexpr PinGroup::Member kMasterClock[] = {{kMasterClockPin, 2}};
constexpr PinGroup::Member kBank2Inputs[] = {{{81}, 2}, {{82}, 3}, {{84}, 3}, {{85}, 3}};
constexpr PinGroup::Member kBank3Inputs[] = {{{108}, 1}, {{114}, 1}, {{115}, 2}, {{116}, 1}};

constexpr PinGroup kPinGroups[] = {
    {true, kI2cPins},     {false, kBank0Inputs}, {false, kBank1Inputs},
    {true, kMasterClock}, {false, kBank2Inputs}, {false, kBank3Inputs},
};

void ConnectPins(const os::Region& pins, const PinGroup& group) {
  const Pin bank = group.members.front().pin;
  uint32_t bits = 0;
  for (const auto& member : group.members) bits |= member.pin.bit();

  pins.Modify(bank.direction(), bits, group.output ? bits : 0);
  for (const auto& [pin, function] : group.members) pins.Modify(pin.function(), 0, pin.function_bits(function));
  if (group.output) pins.Modify(bank.clear(), bits, 0);
}

void ParkPins(const os::Region& pins) {
  const uint32_t i2c_bits = kI2cClockPin.bit() | kI2cDataPin.bit();
  pins.Modify(kI2cClockPin.function(), kI2cClockPin.function_bits() | kI2cDataPin.function_bits(), 0);
  pins.Modify(kI2cClockPin.direction(), i2c_bits, 0);
  pins.Modify(kI2cClockPin.clear(), i2c_bits, 0);

  // The clock is held low, or it would feed the sensor through its input.
  pins.Modify(kMasterClockPin.function(), kMasterClockPin.function_bits(), 0);
  pins.Modify(kMasterClockPin.direction(), 0, kMasterClockPin.bit());
  pins.Modify(kMasterClockPin.clear(), 0, kMasterClockPin.bit());
}

}  // namespace

std::optional<Hardware> Hardware::Map() {
  os::Region at[std::size(kWindows)];
  if (GetVMem(kWindows, at, std::size(kWindows)) != 0) return std::nullopt;
  return Hardware{at[0], at[1], at[2], at[3], at[4], at[5], at[6], at[7]};
}

void Hardware::Connect() const {
  using camera_port::kVsyncPin;
  clock_enables.Modify(kClockEnables, 0, kCameraClocks);
  for (const PinGroup& group : kPinGroups) ConnectPins(pins, group);
  IgnoreVsync();
  pins.Modify(kVsyncPin.direction(), kVsyncPin.bit(), 0);
  pins.Modify(kVsyncPin.function(), kVsyncPin.function_bits(), 0);
}

void Hardware::PowerOn() const {
  control.Modify(camera_port::kCameraSupply, 0, camera_port::kSupplyOn);
  control.Modify(camera_port::kCameraControl, 0, camera_port::kCameraEnable);
  os::Sleep(kSupplySettleTime);
  control.Modify(camera_port::kCameraControl, 0, camera_port::kCameraRelease);
  os::Sleep(kSensorStartTime);
}

void Hardware::PowerOff() const {
  control.Modify(camera_port::kCameraControl, camera_port::kCameraEnable | camera_port::kCameraRelease, 0);
  control.Modify(camera_port::kCameraSupply, camera_port::kSupplyOn, 0);
  clock_enables.Modify(kClockEnables, kCameraClocks, 0);
  ParkPins(pins);
}

void Hardware::IgnoreVsync() const {
  pins.Modify(camera_port::kVsyncPin.falling_edge(), camera_port::kVsyncPin.bit(), 0);
}

void Hardware::SetBusBusy(bool busy) const { shared_page.Write(kBusBusyWord, busy ? 1 : 0); }

}  // namespace camera
