/*
 * Checks a unit's clock when it is stopped and advanced by hand, when it skips over waits and when
 * it flows by itself, and then the calendar time kept beside its ticks. Each test boots a unit of
 * its own and runs its body there. Threads are declared after the events they use, because a
 * Thread's destructor cancels the thread and waits for its end.
 */
#include <sys/socket.h>

#include <atomic>

#include "platform/kernel/thread.h"
#include "platform/kernel/timer.h"
#include "platform/testing/unit.h"

namespace {

using testing::ElementsAre;

TEST(Clock, AdvanceEndsEveryWaitAtItsOwnTickAndInOrder) {
  test::Unit unit;
  unit.BootWithClockStopped();
  unit.Run([&] {
    const uint32_t start = os::TickCount();
    os::CriticalSection section;
    std::vector<uint32_t> ticks;
    const auto note = [&] {
      const os::Lock lock(section);
      ticks.push_back(os::TickCount() - start);
    };
    const auto never = os::Event::Create(u"never", os::ResetMode::kManual);
    const auto waiter = os::Thread::Start("waiter", [&] {
      if (never->Wait(60s).timed_out()) note();
    });
    os::Timer periodic(note), moved(note), stopped(note);
    periodic.StartPeriodic(25s);
    moved.Start(10s);
    // Replaces the start before it, so nothing is noted at 10'000, only at 30'000.
    moved.Start(30s);
    stopped.Start(1s);
    EXPECT_TRUE(stopped.Stop());

    // Stops one millisecond short of the waiter's 60 s. The periodic timer has expired at 25 s and
    // 50 s by then, and its next turn, at 75 s, lies beyond the test.
    unit.Advance(59'999ms);
    EXPECT_THAT(ticks, ElementsAre(25'000, 30'000, 50'000));
    unit.Advance(1ms);
    EXPECT_THAT(ticks, ElementsAre(25'000, 30'000, 50'000, 60'000));
  });
}

TEST(Clock, NeverJumpsAheadOfAWakeUpThatIsUnderWay) {
  test::Unit unit;
  unit.BootWithClockStopped();
  unit.RunSkippingWaits([] {
    std::array<int, 2> ends{};
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends.data()), 0);
    const posix::Channel near{posix::Descriptor(ends[0])}, far{posix::Descriptor(ends[1])};
    const auto named = os::Event::Create(u"named", os::ResetMode::kAutomatic);
    const os::Event local;
    const auto relay = os::Thread::Start("relay", [&] {
      while (far.Receive()) named->Set();
    });
    const auto starter = os::Thread::Start("starter", [&] {
      while (named->Wait()) os::Thread::Start("setter", [&] { local.Set(); })->Join();
    });

    const os::Instant start = os::Now();
    for (int round = 0; round < 1000; ++round) {
      // The message passes through relay, starter and a new setter thread before `local` is set.
      // If the clock skipped ahead while one of them was still on its way, the 1 ms wait below
      // would time out.
      ASSERT_TRUE(near.Send({os::TextBytes("x")}));
      ASSERT_TRUE(local.Wait(1ms));
    }
    EXPECT_EQ(os::Now(), start);
  });
}

TEST(Clock, FlowsByItselfAndABusyThreadHoldsItToRealTime) {
  test::Unit unit;
  unit.Boot();
  unit.Run([&] {
    EXPECT_TRUE(os::Sleep(5ms));
    const os::Instant start = os::Now();
    os::Instant work_ended;
    const auto worker = os::Thread::Start("worker", [&] {
      // usleep goes straight to the host and not through the platform's waits, so to the clock
      // this thread is busy.
      usleep(50'000);
      work_ended = os::Now();
    });
    const auto sleeper = os::Thread::Start("sleeper", [&] { os::Sleep(start + 10min + 100ms); });
    unit.Advance(10min);
    EXPECT_LT(work_ended - start, 5min);
    EXPECT_GE(os::Now() - start, 10min);
    // The sleep began before the jump, and must not now last its first length.
    EXPECT_TRUE(sleeper->Join(1min));
  });
}

TEST(WallClock, IsSetApartFromTheTicksAndOutlivesAPowerCut) {
  test::Unit unit;
  unit.BootWithClockStopped();
  unit.Run([&] {
    const uint32_t ticks = os::TickCount();
    EXPECT_EQ(os::SetLocalTime({.year = 2007, .month = 2, .day = 29}).error(), os::Error::kInvalidParameter);
    ASSERT_TRUE(os::SetLocalTime({.year = 2008, .month = 2, .day = 28, .hour = 23, .minute = 59, .second = 59}));
    EXPECT_EQ(os::TickCount(), ticks);
    // Local time is nine hours ahead here: 23 - 9 = 14.
    EXPECT_EQ(os::ToCalendar(os::SystemTime()).hour, 14);
    // 23:59:59 plus 1.25 s crosses midnight into the leap day, Friday (5) 29 February, at
    // 0:00:00.250.
    unit.Advance(1250ms);
    EXPECT_EQ(os::LocalTime(), (os::CalendarTime{2008, 2, 5, 29, 0, 0, 0, 250}));
  });
  unit.Cut();
  unit.Boot();
  unit.Run([] { EXPECT_EQ(os::LocalTime().year, 2008); });
}

}  // namespace
