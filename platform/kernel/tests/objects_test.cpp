/*
 * Checks the kernel's events, mutexes, mappings and message queues from inside a running unit, and
 * at the end the critical section and its condition without one. Bodies given to Start or Run act
 * as programs of the unit, and threads within them compete for the objects. Settle stands between
 * steps where the other side must have reached its wait before the test goes on.
 */
#include <atomic>

#include "platform/kernel/event.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/message_queue.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/thread.h"
#include "platform/testing/unit.h"

namespace {

using os::Error;
using os::ResetMode;
using Outcome = os::WaitResult::Outcome;

class Objects : public testing::Test {
 protected:
  Objects() { unit_.BootWithClockStopped(); }

  test::Unit unit_;
};

// The owner takes the mutex, fills the mapping, sets the event and sleeps. The heir opens the same
// three by name and blocks in its first Take until the owner is killed.
TEST_F(Objects, AKilledProgramsMutexIsAbandonedAndWhatItSharedStays) {
  test::Process owner = unit_.Start([] {
    const auto mutex = os::Mutex::Create(u"guard", true);
    const auto mapping = os::Mapping::Create(u"page", 100);
    const auto event = os::Event::Create(u"filled", ResetMode::kManual);
    // Byte 99 is the last of the 100, so finding 42 there later shows that the mapping is shared
    // to its end.
    mapping->bytes()[99] = 42;
    event->SetData(7);
    event->Set();
    os::Sleep(os::kForever);
  });
  unit_.Settle();
  test::Process heir = unit_.Start([] {
    const auto event = os::Event::Open(u"filled");
    const auto mapping = os::Mapping::Create(u"page", 5000);
    const auto mutex = os::Mutex::Create(u"guard", true);
    EXPECT_TRUE(event->Wait(0ms));
    EXPECT_EQ(event->Data(), 7u);
    EXPECT_TRUE(mutex->already_existed() && mapping->already_existed());
    // Asking for ownership in Create has no effect on a mutex that already exists, so the heir
    // does not own it yet.
    EXPECT_EQ(mutex->Release().error(), Error::kNotOwner);

    EXPECT_EQ(mutex->Take().outcome, Outcome::kAbandoned);
    // The heir owns the mutex by now, so this second Take succeeds at once, and the abandonment is
    // told only once.
    EXPECT_EQ(mutex->Take().outcome, Outcome::kSignalled);
    ASSERT_EQ(mapping->bytes().size(), 100u);
    EXPECT_EQ(mapping->bytes()[99], 42);
  });
  unit_.Settle();
  owner.Kill();
  heir.Join();

  // Both programs have ended, and the names must have gone with them.
  unit_.Settle();
  unit_.Run([] {
    EXPECT_EQ(os::Event::Open(u"filled").error(), Error::kFileNotFound);
    EXPECT_EQ(os::Mapping::Open(u"page").error(), Error::kFileNotFound);
  });
}

TEST_F(Objects, NamedAndUnnamedEventsReleaseTheSameWaiters) {
  struct Case {
    ResetMode mode;
    void (os::Event::*signal)() const;
    int released;
    bool stays_set;
  };
  unit_.Run([&] {
    for (const bool named : {false, true}) {
      // Three threads wait each time. An automatic event lets one through and is reset by that, so
      // even Set leaves nothing for the later Wait(0ms). A manual event lets all three through,
      // and stays set after Set but not after Pulse.
      for (const Case& c : {Case{ResetMode::kAutomatic, &os::Event::Set, 1, false},
                            Case{ResetMode::kAutomatic, &os::Event::Pulse, 1, false},
                            Case{ResetMode::kManual, &os::Event::Set, 3, true},
                            Case{ResetMode::kManual, &os::Event::Pulse, 3, false}}) {
        const os::Event event = named ? *os::Event::Create(u"event", c.mode) : os::Event(c.mode);
        std::atomic<int> released = 0;
        std::array<os::Thread, 3> waiters;
        for (auto& waiter : waiters) waiter = *os::Thread::Start("waiter", [&] { released += event.Wait().Is(0); });
        unit_.Settle();
        (event.*c.signal)();
        unit_.Settle();
        EXPECT_EQ(released, c.released) << named;
        EXPECT_EQ(event.Wait(0ms).Is(0), c.stays_set) << named;
      }
    }
  });
}

TEST_F(Objects, AWaitTakesOnlyTheFirstOfWhatIsSignalled) {
  unit_.Run([] {
    const os::Event first(ResetMode::kAutomatic, true);
    const auto second = os::Event::Create(u"second", ResetMode::kAutomatic, true);
    const os::Event third(ResetMode::kAutomatic, true);
    const auto fourth = os::Event::Create(u"fourth", ResetMode::kAutomatic, true);
    // All four are signalled at the start, so the rounds must give 0, 1, 2 and 3. A wait that used
    // up more than the event it reports would make a later round skip an index.
    for (size_t expected = 0; expected < 4; ++expected) {
      EXPECT_TRUE(os::WaitAny({first, *second, third, *fourth}).Is(expected));
    }
    EXPECT_TRUE(os::WaitAny({first, *second, third, *fourth}, 0ms).timed_out());
  });
}

TEST_F(Objects, NoSignalIsLostWhenTwoKindsRace) {
  unit_.Run([] {
    constexpr int kRounds = 500;
    const os::Event local;
    const auto named = os::Event::Create(u"named", ResetMode::kAutomatic);
    const os::Event both_taken;
    const auto setter = os::Thread::Start("setter", [&] {
      do {
        named->Set();
        local.Set();
      } while (both_taken.Wait());
    });
    for (int round = 0; round < kRounds; ++round) {
      // The two waits must take one event each, in either order: 0 + 1 or 1 + 0. Taking the same
      // one twice would give 0 or 2, and a lost signal would leave the second wait hanging.
      ASSERT_EQ(os::WaitAny({local, *named}).index + os::WaitAny({local, *named}).index, 1u);
      both_taken.Set();
    }
  });
}

TEST_F(Objects, AQueueKeepsOrderAndLimitsAndTellsWhenItsReaderHasGone) {
  unit_.RunSkippingWaits([] {
    // Room for two messages of three bytes: "long" has four and is refused for its size, "bcd"
    // just fits, and "e" finds the queue full. The optional lets the test close the reader before
    // the last write.
    std::optional reader = *os::MessageQueue::Create(u"", {.messages = 2, .message_size = 3});
    const auto writer = os::MessageQueue::FromToken(reader->token());
    EXPECT_EQ(writer->Write(os::TextBytes("long")).error(), Error::kInsufficientBuffer);
    EXPECT_TRUE(writer->Write(os::TextBytes("a")));
    EXPECT_TRUE(writer->Write(os::TextBytes("bcd")));
    EXPECT_EQ(writer->Write(os::TextBytes("e")).error(), Error::kBusy);
    EXPECT_EQ(os::AsText(*reader->Read()), "a");
    EXPECT_EQ(os::AsText(*reader->Read()), "bcd");
    EXPECT_EQ(reader->Read(1h).error(), Error::kTimeout);
    reader.reset();
    EXPECT_EQ(writer->Write(os::TextBytes("f")).error(), Error::kBrokenPipe);
  });
}

TEST_F(Objects, ACancelledThreadLeavesEveryWaitAndAbandonsItsMutex) {
  unit_.Run([&] {
    const auto mutex = os::Mutex::Create(u"held");
    const auto never = os::Event::Create(u"never", ResetMode::kManual);
    const auto thread = os::Thread::Start("blocked", [&] {
      EXPECT_TRUE(mutex->Take());
      EXPECT_EQ(never->Wait().outcome, Outcome::kCancelled);
      // Cancelling lasts beyond the wait that it broke off: this later sleep must fail too, or
      // Join would not return.
      EXPECT_FALSE(os::Sleep(1h));
    });
    unit_.Settle();
    EXPECT_FALSE(thread->Join(0ms));
    thread->Cancel();
    EXPECT_TRUE(thread->Join());
    EXPECT_EQ(mutex->Take().outcome, Outcome::kAbandoned);
  });
}

TEST(CriticalSection, KeepsThreadsApartAndConditionsLoseNoNotice) {
  constexpr int kThreads = 4;
  constexpr int kTurns = 500;
  os::CriticalSection section;
  os::Condition turn_passed(section);
  int turn = 0;
  std::array<os::Thread, kThreads> threads;
  for (int player = 0; player < kThreads; ++player) {
    threads[player] = *os::Thread::Start("player", [&, player] {
      for (int i = 0; i < kTurns; ++i) {
        const os::Lock outer(section);
        // The section is taken twice, so Wait has to give up both levels; if it kept one, no other
        // player could get in to pass the turn.
        const os::Lock inner(section);
        ASSERT_TRUE(turn_passed.Wait([&] { return turn % kThreads == player; }));
        ++turn;
        // Just one player can use the new turn. Waking a single thread could pick a wrong one,
        // which would sleep again and leave the right one unaware.
        turn_passed.NotifyAll();
      }
    });
  }
  for (const os::Thread& thread : threads) thread.Join();
  EXPECT_EQ(turn, kThreads * kTurns);
}

}  // namespace
