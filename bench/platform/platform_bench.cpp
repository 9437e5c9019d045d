// What the platform costs: a call to a device, a boot, moving the clock, and a unit that has nothing to do.
#include <ctime>
#include <fstream>
#include <limits>

#include "bench/round_trip.h"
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
    const test::Unit unit;
    const auto seconds = [&](const std::vector<std::string>& words) {
      return bench::Seconds(1, [&] { ASSERT_EQ(test::Handheld(unit, words).status, 0); });
    };
    boot = std::min(boot, seconds({"boot", "--headless"}));
    advance = std::min(advance, seconds({"advance", "60000"}));
  }
  bench::Report("boot --headless", boot, "s", Bound::kAtMost, 1);
  bench::Report("advance 60000 on an idle unit", advance, "s", Bound::kAtMost, 1);
}

// The number after the word `label` in a file of /proc/<process>.
double ProcessField(uint32_t process, std::string_view file, std::string_view label) {
  std::ifstream fields(fmt::format("/proc/{}/{}", process, file));
  double value = 0;
  for (std::string word; fields >> word;) {
    if (word == label && fields >> value) break;
  }
  return value;
}

double CpuSeconds(uint32_t process) {
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(static_cast<pid_t>(process), &clock) == 0) clock_gettime(clock, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

TEST(Platform, Idle) {
  const test::Unit unit;
  unit.Boot();
  unit.Run([&] {
    constexpr auto kWatched = 5s;
    std::vector<uint32_t> processes{posix::Channel::Connect(unit.folder(), "kernel")->PeerProcessId()};
    for (const os::ProcessEntry& entry : os::ListProcesses()) {
      if (entry.id != os::CurrentProcessId() && entry.id != processes.front()) processes.push_back(entry.id);
    }
    const auto sum = [&](auto measure) {
      double total = 0;
      for (const uint32_t process : processes) total += measure(process);
      return total;
    };

    unit.Settle();
    const double before = sum(CpuSeconds);
    os::Sleep(kWatched);
    bench::Report("an idle unit", 100 * (sum(CpuSeconds) - before) / kWatched.count(), "% of a core", Bound::kAtMost,
                  2);
    fmt::print("figure: summed PSS of an idle unit's {} processes: {:.1f} MiB\n", processes.size(),
               sum([](uint32_t process) { return ProcessField(process, "smaps_rollup", "Pss:"); }) / 1024);
    std::fflush(stdout);
  });
}

}  // namespace
