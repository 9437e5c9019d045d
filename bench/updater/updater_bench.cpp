// A large module over loopback HTTP: fetched, checked twice and placed, against the host's tools doing the same.
#include <fstream>

#include "bench/figure.h"
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "updater/tests/site.h"

namespace {

constexpr size_t kMebibyte = 1024 * 1024;
constexpr size_t kLarge = 64 * kMebibyte;
constexpr int kRounds = 3;

// The peak resident memory, which the kernel gives in KiB after "VmHWM:". Without that word, as
// when the process has gone, the result is 0.
double PeakMebibytes(uint32_t process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  std::string word;
  while (status >> word && word != "VmHWM:") {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes / 1024;
}

class UpdaterSpeed : public testing::Test, protected test::Site {
 protected:
  struct Cost {
    double seconds = std::numeric_limits<double>::infinity();
    double mebibytes = 0;
  };

  // From the moment when the wireless check before the module is passed to the closing message. The clock stands still
  // meanwhile, so no fixed wait is counted.
  Cost Install(size_t size) {
    Cost least;
    for (int round = 0; round < kRounds; ++round) {
      // The version rises with every round and is not reset between sizes, so each offer is newer
      // than the module that the round before installed.
      Offer({{"large.bin", std::string(size, 'x'), fmt::format("<version>{}.0.0</version>", ++version_)}});
      StartUpdater();
      Await([&] { return Status() == "更新対象取得中..."; });
      // Nine seconds pass untimed, and the tenth falls within the measurement, so that the
      // download it sets off is timed from its start.
      unit.Advance(9s);
      const double seconds = bench::Seconds(1, [&] {
        unit.Advance(1s);
        screen.WaitForWindow("Field Package Manager");
      });
      EXPECT_EQ(os::GetFileInfo(u"\\FlashDisk\\App\\large.bin")->size, size);
      // The time is the least so far, the memory that of the latest round. It must be read before
      // AwaitExit, while the updater still has its entry in /proc.
      least = {std::min(least.seconds, seconds), PeakMebibytes(updater())};
      EXPECT_EQ(AwaitExit(), 0U);
    }
    return least;
  }

 private:
  std::string Status() const { return screen.Find(1000).value_or(screen::Element()).text; }

  int version_ = 0;
};

TEST_F(UpdaterSpeed, LargeModuleOverHttp) {
  const std::string server = ServeHttp();
  Configure({.download = test::kHttpRoute});
  unit.BootWithClockStopped();
  // The small module is the baseline: subtracting its peak leaves what grows with the size. The
  // large one is 63 MiB bigger and may add 4 MiB, so the updater cannot hold a whole module in
  // memory.
  const Cost small = Install(kMebibyte);
  const Cost large = Install(kLarge);

  const std::string copy = unit.ScratchFolder() + "/large.bin";
  const double tools = bench::Seconds(kRounds, [&] {
    EXPECT_EQ(test::RunCommand({"curl", "-sf", "--noproxy", "*", "-o", copy, server + "/base/files/large.bin"}).status,
              0);
    // Two passes, to match the updater's two checks.
    for (int pass = 0; pass < 2; ++pass) EXPECT_EQ(test::RunCommand({"md5sum", copy}).status, 0);
  });
  bench::ReportRatio("a 64 MiB module over HTTP", large.seconds, "curl and two md5sum passes", tools, 2);
  bench::Report("the updater's memory for 64 MiB beyond that for 1 MiB", large.mebibytes - small.mebibytes, "MiB",
                bench::Bound::kAtMost, 4);
}

}  // namespace
