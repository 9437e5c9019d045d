#include "system/dvf/hardware.h"

#include <array>

#include "outside/physmap/physmap.h"
#include "outside/processor/clocks.h"
#include "outside/processor/display.h"
#include "outside/processor/gpio.h"
#include "outside/processor/system_units.h"
#include "platform/devices/hardware.h"

namespace dvf {
namespace {

constexpr uint32_t kCountsPerMicrosecond = 3;

void Spin(const Hardware& hardware, uint32_t counts) {
  const uint32_t start = hardware.TimerCount();
  while (hardware.TimerCount() - start < counts) {
  }
}

}  // namespace

std::optional<Hardware> Hardware::Map() {
  constexpr std::array kBlocks{
      VMemBlock{DVF_SHARED_REGION_UNCACHED, DVF_SHARED_REGION_SIZE},
      VMemBlock{SHARED_DRIVER_PAGE_UNCACHED, SHARED_DRIVER_PAGE_SIZE},
      VMemBlock{processor::timer::kAddress, processor::timer::kSize},
      VMemBlock{processor::clocks::kAddress, processor::clocks::kSize},
      VMemBlock{processor::display::kAddress, processor::display::kSize},
      VMemBlock{processor::gpio::kAddress, processor::gpio::kSize},
      VMemBlock{processor::power_manager::kAddress, processor::power_manager::kSize},
      VMemBlock{processor::memory::kAddress, processor::memory::kSize},
  };
  std::array<os::Region, kBlocks.size()> regions;
  const os::Region port = os::Region::Map(processor::debug_port::kAddress, processor::debug_port::kSize).value_or({});
  if (!port.mapped() || GetVMem(kBlocks.data(), regions.data(), kBlocks.size()) != 0) return std::nullopt;
  return std::apply([&](const auto&... block) { return Hardware{block..., port}; }, regions);
}

uint32_t Hardware::TimerCount() const { return timer.Read(processor::timer::kCount); }
void Hardware::SpinMicroseconds(uint32_t count) const { Spin(*this, count * kCountsPerMicrosecond); }
void Hardware::SpinMilliseconds(uint32_t count) const { Spin(*this, count * processor::timer::kCountsPerMillisecond); }

}  // namespace dvf
