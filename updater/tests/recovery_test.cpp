// A two-module update, the second module after a reset, is spoilt at each of its changes to a file or the registry.
#include <fmt/core.h>

#include "platform/files/faults.h"
#include "platform/files/file_system.h"
#include "platform/registry/registry.h"
#include "updater/common/config.h"
#include "updater/tests/site.h"

namespace updater {
namespace {

using namespace test;
using posix::Fault;
using testing::AllOf;
using testing::AnyOf;
using testing::HasSubstr;

// So that the rounds run side by side.
constexpr uint32_t kShards = 6;
constexpr int kMostFurtherRuns = 3;

// A route without the waits for a wireless signal, which would take most of each round.
constexpr std::string_view kUsbRoute =
    "<type>HostXfer</type><hostxfer><NXType>USB</NXType><NXRoot>C:\\base</NXRoot></hostxfer>";

constexpr auto kSetupUtility = os::LocalMachine(u"Drivers\\VANTO\\UTIL\\NXSETUP");
const std::u16string kShortcut = kStartUp + u"\\customer.txt";
const std::u16string kParkedShortcut = kManagement + u"\\Startup\\customer.txt";

class SpoiltUpdate : private Site {
 public:
  SpoiltUpdate() {
    Configure({.download = kUsbRoute});
    Offer({{"a", "new a"}, {"b", "new b", "<copytowork>yes</copytowork>"}});
    PutText(u"\\FlashDisk\\App\\a", "old a");
    PutText(u"\\FlashDisk\\App\\b", "old b");
    PutText(kShortcut, "shortcut");
    EXPECT_TRUE(os::WriteString(kSetupUtility, u"1", u"Setup.exe"));
    unit.BootWithClockStopped();
    ServeUsb();
  }

  // False when the update has fewer changes.
  bool Run(Fault fault, uint32_t nth) {
    posix::PlanFault(fault, nth);
    RunUpdater();
    const bool struck = posix::FaultStruck();
    posix::PlanFault(Fault::kNone, 0);
    ExpectNothingLost();
    if (!unit.IsRunning()) {
      unit.BootWithClockStopped();
      AttendUpdater();
    }
    for (int run = 0; run < kMostFurtherRuns && !Finished(); ++run) RunUpdater();
    EXPECT_TRUE(Finished());
    EXPECT_EQ(TextOf(u"\\FlashDisk\\App\\a") + TextOf(u"\\FlashDisk\\App\\b"), "new anew b");
    return struck;
  }

 private:
  void RunUpdater() {
    try {
      StartUpdater();
      AttendUpdater();
    } catch (const posix::ControlError&) {
      if (!posix::FaultStruck()) throw;
      ASSERT_TRUE(Eventually([&] { return !unit.IsRunning(); }));
    }
  }

  // The user resumes an unfinished run, gives up one that has failed, and closes an updater that stands idle.
  void AttendUpdater() const {
    ASSERT_TRUE(Eventually([&] {
      unit.Advance(2s);
      unit.AwaitBoot(1);
      unit.Settle();
      const screen::Element window = screen.Foreground();
      const std::string message = screen.MessageText();
      if (window.program != "SwuUpdate.exe") return Idle();
      if (message.empty() && screen.Get("閉じる").enabled) screen.Click("閉じる");
      if (!message.empty())
        screen.Click(message.starts_with("未完了") ? "はい" : screen.Find("いいえ") ? "いいえ" : "OK");
      return false;
    }));
  }

  bool Idle() const {
    unit.Advance(1s);
    return std::ranges::count(screen.Describe().windows, "SwuUpdate.exe", &screen::Element::program) == 0;
  }

  static void ExpectNothingLost() {
    EXPECT_THAT(TextOf(u"\\FlashDisk\\App\\a"), AnyOf("old a", "new a"));
    EXPECT_THAT(TextOf(u"\\FlashDisk\\App\\b"), AnyOf("old b", "new b"));
    EXPECT_EQ(TextOf(kShortcut) + TextOf(kParkedShortcut), "shortcut");
    EXPECT_EQ(LoadConfig(kLocalConfig).record.value_or(CSwuConfig()).ht_no, u"002");
  }

  static bool Finished() {
    const std::string log = TextOf(kManagement + u"\\SwuConfig.log");
    return testing::Value(log, AllOf(HasSubstr("<module>b<"), Not(HasSubstr("error version")))) &&
           os::FileExists(kShortcut) && !os::FileExists(kStartUp + u"\\SwuUpdate.lnk") &&
           os::ReadString(kSetupUtility, u"1") == u"Setup.exe";
  }
};

void SpoilEachChange(Fault fault, uint32_t first) {
  for (uint32_t nth = first; !testing::Test::HasFailure(); nth += kShards) {
    SCOPED_TRACE(fmt::format("with the fault at change {}", nth));
    if (SpoiltUpdate().Run(fault, nth)) continue;
    EXPECT_GT(nth, first);
    return;
  }
}

using UpdaterRecovery = testing::TestWithParam<uint32_t>;

TEST_P(UpdaterRecovery, LosesNothingInAPowerCut) { SpoilEachChange(Fault::kPowerCut, GetParam()); }
TEST_P(UpdaterRecovery, LosesNothingWhenAChangeFails) { SpoilEachChange(Fault::kFail, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Shard, UpdaterRecovery, testing::Range(1U, kShards + 1));

}  // namespace
}  // namespace updater
