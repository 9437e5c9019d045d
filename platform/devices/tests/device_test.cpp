/*
 * Sends requests from programs inside a unit to the probe driver and compares what comes back,
 * then disturbs the path: holders die, threads are cancelled, handles close under a blocked
 * request, messages are malformed and the driver crashes. The probe's notes give the timing. Tests
 * wait for "blocks" before they interfere, so that the request is known to be in the driver, and
 * read the order of returns and closes from the last notes.
 */
#include "platform/devices/device.h"

#include <sys/mman.h>
#include <unistd.h>

#include "platform/devices/protocol.h"
#include "platform/devices/tests/probe_unit.h"
#include "platform/kernel/process.h"
#include "platform/kernel/thread.h"

namespace probe {
namespace {

using os::Error;
using testing::EndsWith;
using testing::HasSubstr;

constexpr std::u16string_view kDevice = u"TST1:";
// With this flag the driver is entered through its unprefixed exports, among which there is no
// PreClose.
constexpr uint32_t kBareEntryNames = 8;

// The bytes repeat every 251, not at a power of two, so data shifted by a block shows: with seed
// 1, byte 256 is 6 while byte 0 is 1.
os::Buffer Pattern(size_t size, uint8_t seed, bool inverted = false) {
  os::Buffer bytes(size);
  uint8_t* data = bytes.data();
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i % 251 + seed) ^ (inverted ? 0xFF : 0));
  return bytes;
}

TEST(Device, CarriesBuffersOfEverySizeInAndBack) {
  const Unit unit;
  unit.AddDriver(1);
  unit.AddDriver(2);
  unit.Boot();
  unit.Run([] {
    const auto device = *os::Device::Open(u"tst1:");
    EXPECT_EQ(device.Control(kNothing).value, 1 + 2 + 4);

    // Around the limit of a message, and back to small after the largest.
    for (const size_t size : {size_t{1}, size_t{16'384}, size_t{16'385}, os::kLargestRequestBuffer, size_t{70'001}}) {
      SCOPED_TRACE(size);
      os::Buffer input = Pattern(size, 1);
      os::Buffer output = Pattern(size, 2);
      // Control brings back the output alone, so the driver's change to the input is lost;
      // Exchange brings back both. The output is filled beforehand because its old bytes travel to
      // the driver too.
      ASSERT_TRUE(device.Control(kInvert, input, output));
      EXPECT_TRUE(input == Pattern(size, 1) && output == Pattern(size, 2, true));
      ASSERT_TRUE(device.Exchange(kInvert, input, output));
      EXPECT_TRUE(input == Pattern(size, 1, true) && output == Pattern(size, 2));
      // The probe passes this on to TST2: with ControlDevice, which returns the output alone, so
      // the input stays as the Exchange before left it.
      ASSERT_TRUE(device.Exchange(kForward, input, output));
      EXPECT_TRUE(input == Pattern(size, 1, true) && output == Pattern(size, 2, true)) << "from driver to driver";
    }
    EXPECT_EQ(device.Control(kInvert, os::Buffer(os::kLargestRequestBuffer + 1)).error, Error::kInvalidParameter);

    os::Buffer read(8);
    EXPECT_EQ(device.Write(os::TextBytes("abc")), 3u);
    EXPECT_EQ(device.Read(read), 3u);
    EXPECT_EQ(os::AsText(read).substr(0, 3), "abc");
    EXPECT_EQ(device.Read(read).error(), Error::kEndOfFile);
  });
}

TEST(Device, LendsBuffersForOneRequestAndNoMoreOfThem) {
  const Unit unit;
  unit.AddDriver(1);
  unit.Boot();
  unit.Run([] {
    for (const uint32_t size : {5u, 7'400'000u}) {
      os::Buffer first = Pattern(3, 1);
      os::Buffer second = Pattern(size, 2);
      os::Loans loans;
      loans.Lend(first);
      const uint32_t token = loans.Lend(second);
      const auto invert = [](Loan loan, const os::Loans& lent) {
        return os::ControlDevice(kDevice, kInvertLoan, os::BytesOf(loan), {}, lent).error;
      };
      EXPECT_EQ(invert({token, size}, loans), Error::kNone);
      EXPECT_TRUE(first == Pattern(3, 1) && second == Pattern(size, 2, true));

      // One byte too many, a token that was not lent, and zero, which stands for neither buffer.
      for (const Loan beyond : {Loan{token, size + 1}, Loan{token + 1, 0}, Loan{0, 0}}) {
        EXPECT_EQ(invert(beyond, loans), Error::kInvalidParameter);
      }
      // The same token without its loans means nothing: it holds for the request that lends the
      // buffer.
      EXPECT_EQ(invert({token, 0}, {}), Error::kInvalidParameter);
    }
  });
}

TEST(Device, PassesOnTheDriversAnswerAndRefusals) {
  const Unit unit;
  unit.AddDriver(1, {kExclusive});
  unit.Boot();
  EXPECT_EQ(os::Device::Open(kDevice).error(), Error::kNotReady) << "from outside the unit";
  unit.Run([] {
    for (const os::ControlResult told : {os::ControlResult{-7, 99, Error{0xE0001234}}, os::ControlResult{}}) {
      const auto result = os::ControlDevice(kDevice, kAnswerAsTold, os::BytesOf(told));
      EXPECT_EQ(std::tie(result.value, result.returned, result.error), std::tie(told.value, told.returned, told.error));
      EXPECT_EQ(os::LastError(), told.error);
    }
    EXPECT_EQ(os::ControlDevice(u"TST9:", kNothing).error, Error::kDeviceNotFound);
    EXPECT_EQ(os::Device::Open(u"").error(), Error::kDeviceNotFound);

    auto device = *os::Device::Open(kDevice);
    EXPECT_EQ(os::Device::Open(kDevice).error(), Error::kSharingViolation);
    EXPECT_TRUE(device.Close());
    EXPECT_EQ(device.Control(kNothing).error, Error::kInvalidHandle);
    // Succeeds although TST_Close takes 20 ms to free an exclusive device.
    EXPECT_TRUE(os::Device::Open(kDevice));
  });
}

TEST(Device, AnswersOneProgramWhileAnothersRequestIsBlocked) {
  const Unit unit;
  unit.AddDriver(1);
  unit.Boot();
  auto blocked = unit.Start([] { EXPECT_TRUE(os::ControlDevice(kDevice, kBlock)); });
  // Without this wait the release could arrive first, and the test would not show two requests in
  // the driver at once.
  ASSERT_TRUE(unit.AwaitNote("blocks"));
  unit.Run([] { EXPECT_TRUE(os::ControlDevice(kDevice, kRelease)); });
  blocked.Join();
}

TEST(Device, IsFreeForWhoeverHasSeenItsHolderDie) {
  for (const uint32_t flags : {0u, kBareEntryNames}) {
    SCOPED_TRACE(flags == 0 ? "with PreClose" : "without PreClose");
    const Unit unit;
    ASSERT_TRUE(unit.AddDriver(1, {kExclusive}).WriteDword(u"Flags", flags));
    unit.Boot();
    auto holder = unit.Start([] { os::Device::Open(kDevice)->Control(kBlock).Ignore(); });
    ASSERT_TRUE(unit.AwaitNote("blocks"));
    unit.Run([&] {
      EXPECT_EQ(os::Device::Open(kDevice).error(), Error::kSharingViolation);
      // Once Wait has seen the process end, the very next open must succeed, though the holder's
      // request was still blocked in the driver. Its return and its close have to be over by then.
      const auto process = *os::Process::Open(holder.id());
      ASSERT_TRUE(process.Terminate(1) && process.Wait());
      const auto device = os::Device::Open(kDevice);
      EXPECT_TRUE(device);
      EXPECT_THAT(unit.Notes(), EndsWith("<TST1: returns><TST1: close>"));
    });
  }
}

TEST(Device, ClosesInTheDriverOnlyAfterItsLastRequest) {
  const Unit unit;
  unit.AddDriver(1);
  ASSERT_TRUE(unit.AddDriver(2).WriteDword(u"Flags", kBareEntryNames));
  unit.Boot();
  unit.Run([&] {
    auto with_pre_close = *os::Device::Open(kDevice);
    // PreClose wakes the wait through `closing`, so Block returns 0 and the call fails.
    auto thread = *os::Thread::Start("blocked", [&] { EXPECT_FALSE(with_pre_close.Control(kBlock)); });
    ASSERT_TRUE(unit.AwaitNote("<TST1: blocks>"));
    EXPECT_TRUE(with_pre_close.Close());
    EXPECT_THAT(unit.Notes(), EndsWith("<TST1: returns><TST1: close>"));

    auto without = *os::Device::Open(u"TST2:");
    thread = *os::Thread::Start("blocked", [&] { EXPECT_EQ(without.Control(kBlock).error, Error::kCancelled); });
    ASSERT_TRUE(unit.AwaitNote("<TST2: blocks>"));
    // With no PreClose nothing wakes the request, so Close returns while it still blocks, and the
    // driver's close is put off until the request ends.
    EXPECT_TRUE(without.Close());
    EXPECT_THAT(unit.Notes(), EndsWith("<TST2: blocks>"));
    thread.Cancel();
    EXPECT_TRUE(unit.AwaitNote("<TST2: returns><TST2: close>"));
  });
}

TEST(Device, LetsACancelledThreadCleanUp) {
  const Unit unit;
  unit.AddDriver(1, {kExclusive});
  unit.BootWithClockStopped();
  unit.RunSkippingWaits([] {
    const auto thread = *os::Thread::Start("cancelled", [] {
      const auto device = os::Device::Open(kDevice);
      ASSERT_TRUE(device);
      EXPECT_EQ(device->Control(kBlock).error, Error::kCancelled);
      // Cancelling lasts: a later wait fails as well, not just the one that was interrupted.
      EXPECT_EQ(device->Control(kBlock).error, Error::kCancelled);
      EXPECT_TRUE(device->Control(kNothing)) << "a request that need not wait";
    });
    thread.Cancel();
    thread.Join();
    // TST_Close frees an exclusive device only if its sleep succeeds, so this open shows that the
    // cancelled thread's close was still able to wait.
    EXPECT_TRUE(os::Device::Open(kDevice));
  });
}

TEST(Device, EndsOnlyTheCallerOfAMalformedRequest) {
  // Announces `input_size` bytes but appends none, so a size above 0 needs an area to carry the
  // data.
  const auto request = [](uint8_t operation, uint32_t loans, uint32_t input_size) {
    os::ByteWriter message;
    message.U8(operation).U8(3).U8(0).U8(0).U32(1).U32(kNothing).U32(loans);
    posix::WriteText(message, kDevice);
    return message.U32(input_size).U32(0).Take();
  };
  constexpr auto kControl = static_cast<uint8_t>(devices::Operation::kOpenControlClose);
  constexpr uint32_t kLarge = 1 << 20;
  struct Case {
    const char* what;
    os::Buffer message;
    bool with_area = false;
    bool answered = false;
  };
  const Case cases[] = {
      {"cut short", {1, 2, 3}},
      {"no such operation", request(99, 0, 0)},
      {"countless loans", request(kControl, UINT32_MAX, 0)},
      {"a buffer that is missing", request(kControl, 0, 100)},
      {"a large buffer without an area", request(kControl, 0, kLarge)},
      {"an area that could shrink", request(kControl, 0, kLarge), true},
      {"sound", request(kControl, 0, 0), false, true},
  };

  Unit unit;
  unit.AddDriver(1);
  unit.Boot();
  // The cases share one unit and the sound request comes last, which shows that the service
  // outlives the six malformed ones.
  for (const Case& each : cases) {
    auto process = unit.Start([&] {
      const auto channel = *posix::Channel::Connect(unit.folder(), devices::kRequestService);
      // Without the flag that allows sealing, the size of this area cannot be fixed against
      // shrinking.
      const int area = memfd_create("area", 0);
      ASSERT_EQ(ftruncate(area, kLarge), 0);
      ASSERT_TRUE(channel.Send({each.message}, std::span(&area, each.with_area)));
      // A caller that gets no answer sleeps on, so it reaches its end only when it was answered.
      if (!channel.Receive()) os::Sleep(os::kForever);
    });
    EXPECT_EQ(process.RanToItsEnd(), each.answered) << each.what;
  }
  EXPECT_THAT(unit.Log(), HasSubstr("malformed request"));
}

TEST(Device, NamesADriverThatCrashesAndStopsTheUnit) {
  // A crash stops the whole unit, so each code gets a new one. kReadOutside also needs the
  // registers that the board switch claims.
  for (const Code code : {kCrash, kCrashInThread, kReadOutside}) {
    SCOPED_TRACE(code);
    Unit unit;
    unit.ExpectCrash();
    unit.AddDriver(1, {kHasBoard});
    unit.Boot();
    const auto caller = unit.Start([&] { os::ControlDevice(kDevice, code).Ignore(); });
    ASSERT_TRUE(test::Eventually([&] { return !unit.IsRunning(); }));
    EXPECT_THAT(unit.Log(), HasSubstr("the driver Probe.dll has crashed"));
  }
}

}  // namespace
}  // namespace probe
