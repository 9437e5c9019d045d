/*
 * Takes a simulated unit through suspends, changes of supply and timeouts, and checks what
 * programs and drivers notice. Each test prepares drivers, registry or supply, boots the unit, and
 * then acts from two sides: Sim gives verbs to the simulated device, while code passed to Run or
 * Start calls the power functions as a program would. All tests but the one for the supply boot
 * with the clock stopped, so that time passes as they advance it and limits can be checked to the
 * millisecond.
 */
#include "platform/power/power.h"

#include "platform/devices/device.h"
#include "platform/devices/tests/probe_unit.h"
#include "platform/kernel/thread.h"
#include "platform/power/power_device.h"

namespace probe {
namespace {

using os::DevicePowerState;
using os::Error;
using Notification = os::PowerNotification;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Pair;

constexpr auto kPowerKey = os::LocalMachine(u"System\\CurrentControlSet\\Control\\Power");
// Bit n stands for Dn, so 0x09 is D0 and D3, and 0x11 is D0 and D4. The second lacks D3, which
// makes a suspend fall back to D4.
constexpr uint32_t kD0AndD3 = 0x09;
constexpr uint32_t kD0AndD4 = 0x11;

os::MessageQueue Subscribe(uint32_t kinds) {
  auto queue = *os::MessageQueue::Create(u"", {16, 80});
  EXPECT_TRUE(os::RequestPowerNotifications(queue, kinds));
  return queue;
}

std::vector<std::pair<uint32_t, uint32_t>> Drain(const os::MessageQueue& queue) {
  std::vector<std::pair<uint32_t, uint32_t>> notifications;
  // A read with no waiting time fails on an empty queue, which ends the loop.
  while (const auto message = queue.Read(0ms)) {
    const auto notification = *os::RecordFrom<Notification>(*message);
    notifications.emplace_back(notification.kind, notification.state);
  }
  return notifications;
}

TEST(Power, SuspendTakesTheDriversDownAndReturnsAfterTheResume) {
  const Unit unit;
  ASSERT_TRUE(unit.AddDriver(1).WriteDword(kPowerStates, kD0AndD3));
  ASSERT_TRUE(unit.AddDriver(2).WriteDword(kPowerStates, kD0AndD4));
  unit.BootWithClockStopped();
  unit.Sim("power wake");  // is not kept for later

  unit.Run([&] {
    const auto all = Subscribe(Notification::kAll);
    const auto resumes = Subscribe(Notification::kResume);
    const auto resumed = *os::Event::Open(kResumedEvent);
    const auto suspend = [] { EXPECT_TRUE(os::Suspend()); };
    // Suspend blocks until the resume, so it needs threads of its own while this one gives the
    // wake. The second call joins the suspend of the first, which is why the history at the end
    // shows just one.
    const auto first = *os::Thread::Start("first", suspend);
    const auto second = *os::Thread::Start("second", suspend);
    unit.Advance(1s);
    EXPECT_EQ(unit.Sim("power state"), "suspended");
    // The driver loaded last goes first, and both devices change their power state before either
    // gets its PowerDown.
    EXPECT_THAT(unit.Notes(), EndsWith("init><TST2: D4><TST1: D3><TST2: down><TST1: down>"));
    EXPECT_TRUE(first.running() && second.running() && !resumed.Wait(0ms));

    unit.Sim("power wake");
    EXPECT_TRUE(first.Join() && second.Join() && resumed.Wait(0ms));
    // The exact reverse: PowerUp for both in load order, then the states, which return to D0
    // because no program had set another.
    EXPECT_THAT(unit.Notes(), EndsWith("down><TST1: up><TST2: up><TST1: D0><TST2: D0>"));
    EXPECT_THAT(Drain(all),
                ElementsAre(Pair(Notification::kTransition, Notification::kStateSuspend),
                            Pair(Notification::kResume, 0), Pair(Notification::kTransition, Notification::kStateOn)));
    // This queue asked for one kind only, so the two transitions never reach it.
    EXPECT_THAT(Drain(resumes), ElementsAre(Pair(Notification::kResume, 0)));
  });
  EXPECT_EQ(unit.Sim("power history"), "suspend\nresume");
}

// The caller only waits; the manager's own thread carries the suspend. Killing the caller while
// the system is down must therefore not keep it from coming up.
TEST(Power, ResumesAfterTheProgramThatSuspendedHasDied) {
  const Unit unit;
  unit.BootWithClockStopped();
  auto program = unit.Start([] { os::Suspend().Ignore(); });
  ASSERT_TRUE(unit.AdvanceUntil([&] { return unit.Sim("power state") == "suspended"; }));
  program.Kill();
  unit.Sim("power wake");
  EXPECT_TRUE(unit.AdvanceUntil([&] { return unit.Sim("power state") == "on"; }));
}

TEST(Power, ADeviceKeepsTheStateThatItWasSetToOverASuspend) {
  const Unit unit;
  // 0x1F has bits 0 to 4, so the device has every state and a suspend puts it in D3.
  ASSERT_TRUE(unit.AddDriver(1).WriteDword(kPowerStates, 0x1F));
  unit.AddDriver(2, {kSilent});
  unit.BootWithClockStopped();
  unit.Run([&] {
    EXPECT_EQ(os::GetDevicePower(u"TST1:"), DevicePowerState::kD0);
    // The name is in lower case on purpose: the state is remembered under the name in upper case,
    // where the resume must find it.
    EXPECT_TRUE(os::SetDevicePower(u"tst1:", DevicePowerState::kD2));
    // 5 is one past D4 and is refused before the device is opened.
    EXPECT_EQ(os::SetDevicePower(u"TST1:", DevicePowerState{5}).error(), Error::kInvalidParameter);
    // The device exists, but without power capabilities it counts as not found, just like TST9:
    // below.
    EXPECT_EQ(os::SetDevicePower(u"TST2:", DevicePowerState::kD4).error(), Error::kDeviceNotFound);
    EXPECT_EQ(os::GetDevicePower(u"TST9:").error(), Error::kDeviceNotFound);
    // A request too short to hold the state is a bad parameter, not a missing device.
    for (const size_t size : {0, 1, 3}) {
      const os::Buffer input(size, 0);
      EXPECT_EQ(os::ControlDevice(power::kPowerDevice, power::kSetDeviceState, input).error, Error::kInvalidParameter)
          << size;
    }
  });
  unit.Sim("power suspend");
  unit.Sim("power wake");
  ASSERT_TRUE(unit.AdvanceUntil([&] { return unit.Sim("power state") == "on"; }));
  // The first D2 comes from the program, D3 from the suspend and the last D2 from the resume,
  // which restores what was set and not D0.
  EXPECT_EQ(unit.Notes(), "<TST1: init><TST1: D2><TST1: D3><TST1: down><TST1: up><TST1: D2>");
  unit.Run([] { EXPECT_EQ(os::GetDevicePower(u"TST1:"), DevicePowerState::kD2); });
}

TEST(Power, ReportsTheSupplyAndItsChanges) {
  const Unit unit;
  // Given before the boot, so these are only remembered, and the manager has to start with them.
  unit.Sim("power mains off");
  unit.Sim("power battery 15");
  unit.Boot();
  unit.Run([&] {
    const auto status = [] {
      const os::PowerStatus read = *os::GetPowerStatus();
      return std::tuple<bool, int, int>(read.on_mains, read.battery_percent, read.battery_flag);
    };
    // 15 percent is within the low band, whose flag is 2.
    EXPECT_EQ(status(), std::tuple(false, 15, 2));

    const auto queue = Subscribe(Notification::kAll);
    // The second "mains on" changes nothing and must send nothing, so three verbs give two
    // notifications.
    for (const char* verb : {"power mains on", "power mains on", "power battery 100 critical"}) unit.Sim(verb);
    EXPECT_EQ(status(), std::tuple(true, 100, 4));
    EXPECT_THAT(Drain(queue),
                ElementsAre(Pair(Notification::kSupplyChanged, 0), Pair(Notification::kBatteryChanged, 0)));

    unit.Sim("power gauge off");
    EXPECT_EQ(os::GetPowerStatus().error(), Error::kReadFault);
  });
}

TEST(Power, AnActivityTimerRunsOutAndIsRestarted) {
  const Unit unit;
  ASSERT_TRUE(os::RegistryKey::Open(kPowerKey)->CreateSubkey(u"ActivityTimers\\Test")->WriteDword(u"Timeout", 30));
  unit.BootWithClockStopped();
  unit.Run([&] {
    const auto restart = *os::Event::Open(u"PowerManager/ActivityTimer/Test");
    const auto active = *os::Event::Open(u"PowerManager/Test_Active");
    const auto inactive = *os::Event::Open(u"PowerManager/Test_Inactive");
    // Also checks that exactly one of the two events is set, whichever it is. Both are manual, so
    // looking at them does not reset them.
    const auto active_after = [&](os::Duration span) {
      unit.Advance(span);
      const bool is_active = static_cast<bool>(active.Wait(0ms));
      EXPECT_NE(is_active, static_cast<bool>(inactive.Wait(0ms)));
      return is_active;
    };
    EXPECT_TRUE(active_after(0s));
    EXPECT_FALSE(active_after(30s));
    restart.Set();
    EXPECT_TRUE(active_after(20s));
    // Comes 20 s into the 30 s, and the full time has to start over: 29.999 s later the timer is
    // still active, and one more millisecond ends it. Had this restart been missed, it would have
    // run out after 10 s.
    restart.Set();
    EXPECT_TRUE(active_after(29'999ms));
    EXPECT_FALSE(active_after(1ms));
  });
}

TEST(Power, SwitchesOffAfterTheIdleTimeOfItsSupply) {
  const Unit unit;
  ASSERT_TRUE(os::WriteDword(kPowerKey, u"BattPowerOff", 60));
  unit.BootWithClockStopped();
  const auto state_after = [&](os::Duration span) {
    unit.Advance(span);
    return unit.Sim("power state");
  };
  // Only the time for the battery is set. On mains the time is 0, which is never, so 100 s change
  // nothing.
  EXPECT_EQ(state_after(100s), "on");
  unit.Sim("power mains off");
  // Removing the mains starts the 60 s afresh, so the 100 s before do not count.
  EXPECT_EQ(state_after(59s), "on");
  // One second before the end. The next 59.999 s stay on only if this call has restarted the time.
  unit.Run([] { os::ResetIdleTimer(); });
  EXPECT_EQ(state_after(59'999ms), "on");
  // The suspend may still be under way at this point, so the test asks only that the system is no
  // longer on.
  EXPECT_NE(state_after(1ms), "on");
}

}  // namespace
}  // namespace probe
