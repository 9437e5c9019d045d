// A unit that is reset and starts programs for a long while holds no more processes, memory or descriptors than at
// first.
#include <filesystem>
#include <fstream>

#include "bench/unit_load.h"
#include "platform/screen/driver.h"
#include "platform/testing/unit.h"

namespace {

namespace fs = std::filesystem;

// What the unit's processes hold between them: the kernel, the device manager, the screen, the shell and whatever else
// runs. Memory is their summed PSS, and the part of it that is their own: the rest is the share of mapped files, which
// shrinks and swells with whoever else on the host maps the same libraries.
struct Footprint {
  size_t processes = 0;
  double pss_kib = 0;
  double own_kib = 0;
  double kernel_own_kib = 0;
  size_t descriptors = 0;
};

std::ostream& operator<<(std::ostream& out, const Footprint& footprint) {
  return out << fmt::format(
             "{} processes, {:.1f} MiB of PSS of which {:.1f} MiB their own ({:.0f} KiB the kernel's), "
             "{} descriptors",
             footprint.processes, footprint.pss_kib / 1024, footprint.own_kib / 1024, footprint.kernel_own_kib,
             footprint.descriptors);
}

// Measured from inside the unit, by a process that leaves itself out, once a minute has passed; the figures come back
// through a host file.
Footprint Measure(const test::Unit& unit) {
  const std::string file = unit.ScratchFolder() + "/footprint";
  unit.Run([&] {
    unit.Advance(60s);
    const std::vector<uint32_t> processes = bench::UnitProcesses();
    size_t descriptors = 0;
    for (const uint32_t process : processes) {
      const fs::directory_iterator open(fmt::format("/proc/{}/fd", process));
      descriptors += static_cast<size_t>(std::distance(open, fs::directory_iterator()));
    }
    const auto own_kib = [](const std::vector<uint32_t>& some) {
      return bench::SummedMemoryKib(some, "Pss_Anon:") + bench::SummedMemoryKib(some, "Pss_Shmem:");
    };
    std::ofstream(file) << processes.size() << ' ' << bench::SummedMemoryKib(processes) << ' ' << own_kib(processes)
                        << ' ' << own_kib({processes.front()}) << ' ' << descriptors;
  });
  Footprint footprint;
  std::ifstream(file) >> footprint.processes >> footprint.pss_kib >> footprint.own_kib >> footprint.kernel_own_kib >>
      footprint.descriptors;
  return footprint;
}

// The sanitizers' allocators hold on to what is freed, and their shadow grows with every address touched.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryTells = false;
#else
constexpr bool kMemoryTells = true;
#endif

constexpr char kAlbumTitle[] = "ｽﾅｯﾌﾟｱﾙﾊﾞﾑ";

// The programs started in turn: one that only loads, one that calls the network driver, and one with a window and four
// libraries of its own, which the user closes.
void StartAndEnd(const test::Unit& unit, const screen::Driver& screen, int turn) {
  switch (turn % 3) {
    case 0: ASSERT_EQ(unit.Run(u"NoOpTool.exe", u""), 0u); break;
    case 1: ASSERT_EQ(unit.Run(u"rebind.exe", u""), 0u); break;
    default:
      const uint32_t album = unit.Start(u"SnapAlbum.exe", u"");
      screen.WaitForWindow(kAlbumTitle);
      screen.Click("×");
      ASSERT_EQ(unit.ExitCode(album, true), 0u);
  }
}

TEST(Soak, ResetsAndProgramStartsLeaveNothingBehind) {
  constexpr int kResets = 200;
  constexpr int kStarts = 1000;
  // Fewer descriptors than one more connection to the device manager holds at both ends, and a kilobyte of memory per
  // program start.
  constexpr size_t kSpareDescriptors = 4;
  constexpr double kSpareKib = 1024;
  // The kernel outlives the resets and has one thread, so what it holds varies little; it keeps the latest 256 programs
  // started from outside, which the first rounds do not fill.
  constexpr double kSpareKernelKib = 128;

  const test::Unit unit;
  const screen::Driver screen(unit);
  const auto start_and_end = [&](int count) {
    for (int turn = 0; turn < count; ++turn) ASSERT_NO_FATAL_FAILURE(StartAndEnd(unit, screen, turn));
  };
  unit.BootWithClockStopped();
  // What is made once and then kept: the screen's fonts and the peak of its heap, the album's settings. The screen's
  // connection to the device manager, which the album's first start makes after every boot, comes back with the round
  // that follows the resets.
  ASSERT_NO_FATAL_FAILURE(start_and_end(60));
  const Footprint before = Measure(unit);

  ASSERT_NO_FATAL_FAILURE(start_and_end(kStarts));
  const Footprint after_starts = Measure(unit);

  for (int reset = 0; reset < kResets; ++reset) unit.Reset();
  ASSERT_NO_FATAL_FAILURE(start_and_end(3));
  const Footprint after_resets = Measure(unit);

  std::cout << "at first: " << before << "\nafter " << kStarts << " program starts: " << after_starts << "\nafter "
            << kResets << " resets: " << after_resets << '\n';
  for (const Footprint& after : {after_starts, after_resets}) {
    EXPECT_EQ(after.processes, before.processes);
    if (kMemoryTells) {
      EXPECT_LE(after.own_kib, before.own_kib + kSpareKib);
      EXPECT_LE(after.kernel_own_kib, before.kernel_own_kib + kSpareKernelKib);
    }
    EXPECT_LE(after.descriptors, before.descriptors + kSpareDescriptors);
  }
}

}  // namespace
