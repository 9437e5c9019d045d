/*
 * Answers for the processor's clock registers and works out the core's clock from them. A write to
 * the configuration register is only kept; the kernel control's request puts it into effect
 * through Change. The status register and CoreKilohertz go by what is in effect.
 */
#include "sim/board/clock_manager.h"

#include <fmt/core.h>

#include "outside/processor/clocks.h"
#include "sim/board/board.h"

namespace sim {
namespace {

using namespace processor::clocks;

constexpr uint32_t kReferenceKilohertz = 13000;
// Gives 13000 * 16 = 208000 kHz in run mode, and 208000 * 5 / 2 = 520000 kHz in turbo mode.
constexpr uint32_t kBootConfiguration = 16 | 5 << kTurboMultiplierShift;
constexpr uint32_t kShownInStatus = kRunMultiplier | kTurboMultiplier | kPeripheralPllOff | kCorePllOff;

const board::Registration<ClockManager> kRegistration{"clocks", "the processor's clock manager"};

}  // namespace

ClockManager::ClockManager(std::string_view name) : Model(name) {
  AddVerb({"core", "prints the core's clock",
           [this](const board::Arguments&) { return fmt::format("{} MHz", CoreKilohertz() / 1000); }});
}

void ClockManager::Start() {
  in_effect_ = kBootConfiguration;
  registers_.Set(kConfiguration.offset, kBootConfiguration);
  registers_.OnRead(kStatus.offset, [this] { return in_effect_ & kShownInStatus; });
  registers_.Claim(kAddress, kSize);

  board::ClaimKernelControl(kControlChangeClock, [this](os::Bytes input, os::MutableBytes) -> os::Result<size_t> {
    const std::optional<uint32_t> request = os::RecordFrom<uint32_t>(input);
    if (!request) return os::Error::kInvalidParameter;
    Change(*request);
    return 0;
  });
}

bool ClockManager::Enabled(uint32_t clock) const { return registers_.Get(kEnables.offset) & clock; }

uint32_t ClockManager::CoreKilohertz() const {
  // One read of the atomic, so that both multipliers come from the same configuration even if
  // Change runs meanwhile.
  const uint32_t configuration = in_effect_;
  if (configuration & kCorePllOff) return kReferenceKilohertz;
  const uint32_t run = kReferenceKilohertz * (configuration & kRunMultiplier);
  // The turbo multiplier counts halves. Dividing last keeps an odd one exact: 5 stands for 2.5.
  return turbo_ ? run * ((configuration & kTurboMultiplier) >> kTurboMultiplierShift) / 2 : run;
}

void ClockManager::Change(uint32_t request) {
  Board::Get().Trace(fmt::format("clock call 0x{:X}", request));
  if (request & kChangeFrequency) in_effect_ = registers_.Get(kConfiguration.offset);
  // Every request decides this anew: one without the turbo bit ends turbo mode.
  turbo_ = request & kTurbo;
}

}  // namespace sim
