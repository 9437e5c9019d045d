// VsyncHook.dll: changes the clock in the gap between two display frames, as the shared region describes it.
#include "outside/processor/clocks.h"
#include "outside/processor/display.h"
#include "platform/devices/chained_handler.h"
#include "sharedregions.h"

extern "C" {
// The definitions below get their C linkage from these declarations, and only while their
// signatures match.
os::ChainedHandler::Handler ISRHandler;
os::ChainedHandler::IOControl IOControl;
}

namespace {

namespace display = processor::display;

os::Region change;
os::Region display_registers;
uint32_t system_interrupt = 0;

void WriteDivisors() {
  display_registers.Write(display::kDivisor, change.Read(os::Register32{LcdDivisorWord}));
  display_registers.Write(display::kDivisor2, change.Read(os::Register32{LcdDivisor2Word}));
}

}  // namespace

int32_t IOControl(const uint8_t* input, uint32_t size) {
  const auto setup = os::RecordFrom<display::FrameHookSetup>({input, size});
  change = os::Region::Map(DVF_SHARED_REGION_UNCACHED, DVF_SHARED_REGION_SIZE).value_or({});
  display_registers = os::Region::Map(display::kAddress, display::kSize).value_or({});
  // The interrupt handler works through both regions, so the setup fails with 0 unless both are
  // mapped.
  if (!setup || !change.mapped() || !display_registers.mapped()) return 0;
  system_interrupt = setup->system_interrupt;
  return 1;
}

uint32_t ISRHandler() {
  const bool step_down = change.Read(os::Register32{StepDownWord}) != 0;
  const uint32_t request = change.Read(os::Register32{ClockConfigWord});
  // Going up, the new divisors are written before the clock changes; going down, after it. Either
  // way the fast clock never runs with the divisors meant for the slow one.
  if (!step_down) WriteDivisors();
  // The result is ignored, so the divisors of a step down are written even if the kernel refuses.
  os::KernelControl(processor::clocks::kControlChangeClock, os::BytesOf(request)).Ignore();
  if (step_down) WriteDivisors();
  return system_interrupt;
}
