// The OS timer, and the processor's work as the kernel and the performance monitor measure it.
#include <algorithm>
#include <atomic>

#include "outside/processor/clocks.h"
#include "outside/processor/system_units.h"
#include "platform/kernel/timer.h"
#include "sharedregions.h"
#include "sim/board/board.h"
#include "sim/board/clock_manager.h"

namespace sim {
namespace {

namespace monitor = processor::performance_monitor;
namespace timer = processor::timer;

constexpr uint32_t kSampleInterrupt = 38;
constexpr os::Duration kSamplePeriod = 100ms;

// Reading the timer takes the processor some time, so a busy wait ends even while the unit's clock stands still.
constexpr uint32_t kCountsPerRead = 32;

// What the system's own housekeeping takes.
constexpr uint32_t kIdleLoad = 5;

// Nothing is really executed here: the load and the event rates are settings, and the registers'
// values are worked out from the time passed whenever a driver reads them. The sampler ends a
// sample every 100 ms while the unit is awake.
class Processor final : public board::Model {
 public:
  explicit Processor(std::string_view name) : Model(name) {
    AddVerb({"load PERCENT [INSTRUCTIONS MISSES]", "sets the load, and the events per sample and kHz of the core clock",
             [this](const board::Arguments& arguments) {
               const int64_t load = arguments.Number(0);
               // Checked before anything is stored, so a refused load leaves the rates alone too.
               // EndSample relies on the upper limit: 100 - load_ is unsigned and would wrap.
               if (load < 0 || load > 100) throw board::Refusal{"a load is 0 to 100 percent"};
               if (arguments.size() > 1) {
                 miss_rate_ = static_cast<uint32_t>(arguments.Number(2));
                 instruction_rate_ = static_cast<uint32_t>(arguments.Number(1));
               }
               load_ = static_cast<uint32_t>(load);
               return "";
             }});
  }

  void Start() override {
    started_ = os::Now();
    // The increment is atomic, so reads on several threads each add their own counts.
    timer_.OnRead(timer::kCount.offset, [this] { return Count(++reads_); });
    timer_.Claim(timer::kAddress, timer::kSize);

    monitor_.OnWrite(monitor::kControl.offset, [this](uint32_t value) {
      if (value & monitor::kResetEventCounters) counting_since_ = os::Now();
    });
    monitor_.OnRead(monitor::kCounter0.offset, [this] { return Counter(0); });
    monitor_.OnRead(monitor::kCounter1.offset, [this] { return Counter(1); });
    monitor_.Claim(monitor::kAddress, monitor::kSize);
  }

  // EndSample needs the shared region and a driver to take the interrupt, so sampling does not
  // begin in Start.
  void DriversLoaded() override { sampler_.StartPeriodic(kSamplePeriod); }
  void Suspended() override { sampler_.Stop(); }
  void Resuming() override { sampler_.StartPeriodic(kSamplePeriod); }

 private:
  // The time is scaled in 64 bits and cut to 32 at the end, so the count wraps as a 32-bit
  // register does. Ten reads put it 320 counts ahead of the time.
  uint32_t Count(uint32_t reads) const {
    const int64_t counts = (os::Now() - started_).count() * timer::kCountsPerMillisecond / 1000;
    return static_cast<uint32_t>(counts) + reads * kCountsPerRead;
  }

  uint32_t Counter(uint32_t index) const {
    if (!(monitor_.Get(monitor::kControl.offset) & monitor::kEnable)) return 0;
    // Each counter has eight bits of the register: counter 1 takes bits 8 to 15. An event other
    // than the two below counts nothing.
    const uint32_t event = (monitor_.Get(monitor::kEventSelect.offset) >> index * 8) & UINT8_MAX;
    uint32_t rate = 0;
    if (event == monitor::kInstructionExecuted) rate = instruction_rate_;
    if (event == monitor::kDataCacheMiss) rate = miss_rate_;
    const int64_t per_sample = int64_t{rate} * ClockManager::Get().CoreKilohertz();
    // With 50 instructions and a core at 208000 kHz, a sample of 100 ms holds 10400000 events, so
    // 50 ms after the reset the counter shows 5200000. The clock at the time of reading is applied
    // to the whole span.
    return static_cast<uint32_t>(per_sample * (os::Now() - counting_since_.load()) / kSamplePeriod);
  }

  // The idle time lies in the middle of its percent, so that the time it takes to answer the interrupt does not count.
  void EndSample() const {
    const os::Region& shared = Board::Get().dvf_region();
    // Passes reads_ without raising it, so that measuring does not move the timer on. Both counts
    // have 32 bits, so their difference holds even if the timer has wrapped in between.
    const uint64_t elapsed = Count(reads_) - shared.Read(os::Register32{SampleStartWord});
    // A load of 5 gives 95 * 10 + 5 = 955: of 325000 counts, 310375 are idle.
    const uint64_t idle_permille = (100 - load_) * 10 + 5;
    shared.Write(os::Register32{IdleTicksWord}, static_cast<uint32_t>(elapsed * idle_permille / 1000));
    // Comes after the write, so that the idle time is in place when the interrupt is handled.
    board::RaiseInterruptEdge(kSampleInterrupt);
  }

  RegisterBlock timer_{"timer"};
  RegisterBlock monitor_{"monitor"};
  os::Instant started_;
  std::atomic<os::Instant> counting_since_;
  std::atomic<uint32_t> reads_ = 0;
  std::atomic<uint32_t> load_ = kIdleLoad;
  std::atomic<uint32_t> instruction_rate_ = 50;
  std::atomic<uint32_t> miss_rate_ = 1;
  // Declared last and so destroyed first, while the members that its callback uses still exist.
  os::Timer sampler_{[this] { EndSample(); }};
};

const board::Registration<Processor> kRegistration{"processor", "the processor's load and timer"};

}  // namespace
}  // namespace sim
