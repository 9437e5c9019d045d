// What the platform costs: a call to a device, a boot, moving the clock, and a unit that has nothing to do.
#include <limits>

#include "bench/round_trip.h"
#include "bench/unit_load.h"
#include "platform/devices/device.h"
#include "platform/devices/tests/probe_unit.h"
#include "platform/kernel/process.h"

namespace {

using bench::Bound;

TEST(Platform, OpenRequestClose) {
  const probe::Unit unit(probe::Unit::Drivers::kFactoryToo);
  unit.AddDriver(1, {probe::kSilent});
  unit.Boot();
  bench::Echo echo;
  unit.Run([&] {
    uint32_t word = 0;
    // The opened device is a temporary that ends with the statement, so its closing falls within
    // the measured call.
    bench::ReportAgainstRoundTrip("open, request and close as three calls", echo, [&] {
      ASSERT_TRUE(os::Device::Open(u"TST1:")->Control(probe::kInvert, os::BytesOf(word), os::MutableBytesOf(word)));
    });
    bench::ReportAgainstRoundTrip("open, request and close as ControlDevice", echo, [&] {
      ASSERT_TRUE(os::ControlDevice(u"TST1:", probe::kInvert, os::BytesOf(word), os::MutableBytesOf(word)));
    });
  });
}

TEST(Platform, BootAndAdvance) {
  double boot = std::numeric_limits<double>::infinity();
  double advance = boot;
  for (int round = 0; round < 3; ++round) {
    // A new unit for each round, so that every boot starts from the same state. That is why
    // `seconds` times a single round and the least is taken out here.
    const test::Unit unit;
    const auto seconds = [&](const std::vector<std::string>& words) {
      return bench::Seconds(1, [&] { ASSERT_EQ(test::Handheld(unit, words).status, 0); });
    };
    // The boot must come first: the advance is measured on the unit that it has just started.
    boot = std::min(boot, seconds({"boot", "--headless"}));
    advance = std::min(advance, seconds({"advance", "60000"}));
  }
  bench::Report("boot --headless", boot, "s", Bound::kAtMost, 1);
  bench::Report("advance 60000 on an idle unit", advance, "s", Bound::kAtMost, 1);
}

TEST(Platform, Idle) {
  const test::Unit unit;
  unit.Boot();
  unit.Run([&] {
    // Settled first, so that work left over from the boot does not count as idle load.
    unit.Settle();
    // Over 5 s the target of 2% allows all the processes together 0.1 s of processor time: 100 *
    // 0.1 / 5 = 2.
    bench::Report("an idle unit", bench::PercentOfACore(5s), "% of a core", Bound::kAtMost, 2);

    const std::vector<uint32_t> processes = bench::UnitProcesses();
    bench::Report(fmt::format("summed PSS of an idle unit's {} processes", processes.size()),
                  bench::SummedMemoryKib(processes) / 1024, "MiB", Bound::kAtMost, 100);
  });
}

}  // namespace
