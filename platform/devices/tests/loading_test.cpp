/*
 * Registers probes with altered registry values, boots, and tells from the notes, the log and
 * "Drivers\Active" which of them ran, in what order, and how the others were dropped.
 */
#include "platform/devices/device.h"
#include "platform/devices/tests/probe_unit.h"

namespace probe {
namespace {

using testing::HasSubstr;
using testing::Not;

// The names of the probes that "Drivers\Active" lists.
std::string ActiveProbes() {
  const auto active = *os::RegistryKey::Open(os::LocalMachine(u"Drivers\\Active"));
  std::string names;
  for (const std::u16string& number : *active.SubkeyNames()) {
    const auto name = active.OpenSubkey(number)->ReadString(u"Name").value_or(u"");
    if (name.starts_with(u"TST")) names += os::ToUtf8(name);
  }
  return names;
}

TEST(DriverLoading, GoesByOrderAndPassesOverThoseThatCannotRun) {
  const Unit unit;
  // The orders are 3, 4, 5, 6, 7 and 9, and P1, left without one, comes last. P4 declines in Init.
  // P7 gets the name TST6: that P6 already holds, so it is initialized and at once deinitialized.
  ASSERT_TRUE(unit.AddDriver(1).DeleteValue(u"Order"));
  ASSERT_TRUE(unit.AddDriver(2).WriteDword(u"Order", 9));
  ASSERT_TRUE(unit.AddDriver(3).WriteString(u"Dll", u"Absent.dll"));
  unit.AddDriver(4, {kDeclines});
  ASSERT_TRUE(unit.AddDriver(5).DeleteValue(u"Prefix"));
  unit.AddDriver(6);
  ASSERT_TRUE(unit.AddDriver(7).WriteDword(u"Index", 6));
  unit.Boot();

  EXPECT_EQ(unit.Notes(), "<TST4: init><nameless init><TST6: init><TST6: init><TST6: deinit><TST2: init><TST1: init>");
  EXPECT_THAT(unit.Log(), HasSubstr("Absent.dll of Drivers\\BuiltIn\\P3 cannot be loaded"));
  EXPECT_EQ(ActiveProbes(), "TST6:TST2:TST1:");
  unit.Run([] {
    EXPECT_EQ(os::Device::Open(u"TST4:").error(), os::Error::kDeviceNotFound);
    EXPECT_TRUE(os::Device::Open(u"TST6:"));
  });

  ASSERT_TRUE(os::DeleteKey(os::LocalMachine(u"Drivers\\BuiltIn\\P2")));
  unit.Reset();
  EXPECT_EQ(ActiveProbes(), "TST6:TST1:");
}

TEST(DriverLoading, LetsADriverChangeTheListOrReset) {
  const Unit unit;
  ASSERT_TRUE(unit.AddDriver(1).WriteString(kRenames, u"Drivers\\BuiltIn\\P2"));
  unit.AddDriver(2);
  unit.AddDriver(3);
  unit.Boot();
  // P2 is gone when its turn comes, and the key that replaces it was added too late to be tried in
  // this boot.
  EXPECT_EQ(unit.Notes(), "<TST1: init><TST3: init>");
  EXPECT_THAT(unit.Log(), Not(HasSubstr("Renamed.dll")));

  unit.Off();
  // Init removes this value before it resets, so the second start goes through: hence two inits of
  // TST1. By now the renamed key is there from the start and fails to load.
  unit.AddDriver(1, {kResetsOnce});
  unit.Boot();
  EXPECT_THAT(unit.Notes(), testing::EndsWith("<TST1: init><TST1: init><TST3: init>"));
  EXPECT_THAT(unit.Log(), HasSubstr("Renamed.dll"));
  EXPECT_EQ(ActiveProbes(), "TST1:TST3:");
}

}  // namespace
}  // namespace probe
