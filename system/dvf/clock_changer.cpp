#include "system/dvf/clock_changer.h"

#include "outside/processor/clocks.h"
#include "outside/processor/display.h"
#include "outside/processor/system_units.h"
#include "system/dvf/display_divisor.h"

namespace dvf {
namespace {

namespace clocks = processor::clocks;
namespace display = processor::display;
namespace port = processor::debug_port;

constexpr uint32_t kKeptConfiguration = 0xCC000000;
constexpr uint32_t kFastMultiplier = 16;
constexpr uint32_t kSlowMultiplier = 8;
constexpr uint64_t kUsualFrameSize = 39000;

// For the same speed on the line, from the peripheral clock and from the 13 MHz reference.
constexpr uint32_t kPortDivisor = 8;
constexpr uint32_t kPortDivisorWithoutPll = 7;

uint64_t FrameSize(const Hardware& hardware) {
  const uint64_t product = uint64_t{hardware.Get(LcdClockFactorWords)} *
                           hardware.page.Read(os::Register32{LcdClockFactorWords + sizeof(uint32_t)});
  return product != 0 ? product : kUsualFrameSize;
}

}  // namespace

void ClockChanger::Apply(const OperatingPoint& point, bool between_frames) {
  const bool step_down = (hardware_.clocks.Read(clocks::kStatus) & clocks::kRunMultiplier) == kFastMultiplier &&
                         point.run_multiplier == kSlowMultiplier;
  const uint32_t configuration = Configure(point);
  const bool pll_off = configuration & clocks::kPeripheralPllOff;
  if (pll_off != peripheral_pll_was_off_) DrainDebugPort();

  Publish(point, configuration, step_down);
  if (!between_frames || !frames_.AwaitFrameEnd()) ChangeNow(step_down);

  if (std::exchange(peripheral_pll_was_off_, pll_off) != pll_off) {
    SetDebugPortDivisor(pll_off ? kPortDivisorWithoutPll : kPortDivisor);
  }
}

uint32_t ClockChanger::Configure(const OperatingPoint& point) const {
  const uint32_t configuration = (hardware_.clocks.Read(clocks::kConfiguration) & kKeptConfiguration) |
                                 point.turbo_multiplier << clocks::kTurboMultiplierShift | point.run_multiplier |
                                 (point.alternate_memory_clock ? clocks::kAlternateMemoryClock : 0);
  hardware_.clocks.Write(clocks::kConfiguration, configuration);
  return configuration;
}

void ClockChanger::Publish(const OperatingPoint& point, uint32_t configuration, bool step_down) const {
  const DisplayDivisor divisor = DivisorFor(DisplayClock(configuration), FrameSize(hardware_));
  hardware_.Set(StepDownWord, step_down);
  hardware_.Set(ClockConfigWord, clocks::kChangeFrequency | (point.turbo ? clocks::kTurbo : 0) |
                                     (point.fast_bus ? clocks::kFastBus : 0));
  hardware_.Set(LcdDivisorWord,
                (hardware_.display.Read(display::kDivisor) & ~display::kPixelClockDivisor) | divisor.value);
  hardware_.Set(LcdDivisor2Word, (hardware_.display.Read(display::kDivisor2) & ~display::kDivisorSelect) |
                                     (divisor.select ? display::kDivisorSelect : 0));
}

// In this order the display is never clocked too fast.
void ClockChanger::ChangeNow(bool step_down) const {
  const auto write_divisors = [this] {
    hardware_.display.Write(display::kDivisor, hardware_.Get(LcdDivisorWord));
    hardware_.display.Write(display::kDivisor2, hardware_.Get(LcdDivisor2Word));
  };
  if (!step_down) write_divisors();
  os::KernelControl(clocks::kControlChangeClock, os::BytesOf(hardware_.Get(ClockConfigWord))).Ignore();
  if (step_down) write_divisors();
}

void ClockChanger::DrainDebugPort() const {
  while (!(hardware_.debug_port.Read(port::kLineStatus) & port::kTransmitterEmpty)) {
  }
}

void ClockChanger::SetDebugPortDivisor(uint32_t divisor) const {
  const uint32_t line_control = hardware_.debug_port.Read(port::kLineControl);
  hardware_.debug_port.Write(port::kLineControl, line_control | port::kDivisorAccess);
  hardware_.debug_port.Write(port::kDivisorLow, divisor);
  hardware_.debug_port.Write(port::kDivisorHigh, 0);
  hardware_.debug_port.Write(port::kLineControl, line_control);
}

}  // namespace dvf
