// A serial port with a cable in it.
#include <fcntl.h>
#include <fmt/core.h>

#include "platform/kernel/event.h"
#include "platform/net/host_side.h"
#include "platform/serial/serial_port.h"
#include "platform/testing/unit.h"

namespace {

os::SerialPort OpenWithCarrier() {
  os::SerialPort port = *os::SerialPort::Open(u"COM1:");
  while (port.LineStatus()->carrier == 0) os::Wait(port.changed());
  return port;
}

std::string FormatText(const os::SerialSettings& settings) {
  return fmt::format("{} {}{}{}", settings.speed, settings.data_bits, "NOE"[static_cast<size_t>(settings.parity)],
                     settings.stop_bits);
}

std::string Read(const os::SerialPort& port, size_t size) {
  os::Buffer bytes(size);
  bytes.resize(port.Read(bytes).value_or(0));
  return std::string(os::AsText(bytes));
}

TEST(Cable, CarriesAnyByteToAndFromAHostProgram) {
  const test::Unit unit;
  unit.Boot();
  const std::string bytes("\r\n\0\x03\x11", 5);
  const os::Socket host =
      posix::AdoptSocket(posix::Descriptor(open(unit.Sim("cable pty").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK)));
  ASSERT_TRUE(host.Send(os::TextBytes(bytes)));
  unit.Run([&] {
    const os::SerialPort port = OpenWithCarrier();
    EXPECT_EQ(os::SerialPort::Open(u"com1:").error(), os::Error::kAccessDenied);
    EXPECT_EQ(port.Configure({.speed = 230'400}).error(), os::Error::kInvalidParameter);
    EXPECT_EQ(Read(port, 5), bytes);
    EXPECT_EQ(port.Write(os::TextBytes("\n")), 1);
  });
  uint8_t answer = 0;
  EXPECT_EQ(host.Receive(os::MutableBytesOf(answer)), 1);
  EXPECT_EQ(answer, '\n');
}

TEST(Cable, GarblesWhatGoesBetweenEndsThatDisagreeOnTheirSettings) {
  constexpr std::u16string_view kSent = u"cable test sent";
  struct Case {
    os::SerialSettings sent_with;
    os::SerialSettings heard_with;
    std::string bytes;
    std::string heard;
    std::string history;
  };
  // Each bit sent at 9600 bit/s is two at 19200; a parity bit that is not sent is taken from the stop bit, and the
  // second start bit from a stop bit, so the second character is made of what follows. A receiver looks at its first
  // stop bit only. Seven data bits carry no bit 7, and an eight-bit receiver takes the parity bit in its place. A
  // seven-bit receiver takes bit 7 for the bit that follows its data, here its stop bit: it loses a byte whose bit 7
  // is clear and hears the low seven bits of the others.
  const Case cases[] = {
      {{.speed = 9600},
       {.speed = 19'200},
       std::string("\xFF\x00", 2),
       "\xFE",
       "garbled: sent as 9600 8N1, received as 19200 8N1"},
      {{.speed = 19'200},
       {.speed = 19'200, .parity = os::Parity::kEven},
       "\x01\x03",
       "\xE0",
       "garbled: sent as 19200 8N1, received as 19200 8E1"},
      {{.speed = 19'200}, {.speed = 19'200, .stop_bits = 2}, "\x01\x03", "\x01\x03", ""},
      {{.speed = 19'200, .data_bits = 7, .parity = os::Parity::kEven},
       {.speed = 19'200},
       "\x83\x01",
       "\x03\x81",
       "garbled: sent as 19200 7E1, received as 19200 8N1"},
      {{.speed = 19'200},
       {.speed = 19'200, .data_bits = 7},
       "\xC1\x41",
       "\x41",
       "garbled: sent as 19200 8N1, received as 19200 7N1"},
      {{.speed = 57'600, .data_bits = 7, .parity = os::Parity::kOdd, .stop_bits = 2},
       {.speed = 57'600, .data_bits = 7, .parity = os::Parity::kOdd, .stop_bits = 2},
       std::string("\x00\x7F\xD5", 3),
       std::string("\x00\x7F\x55", 3),
       ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.history);
    const test::Unit a;
    const test::Unit b;
    for (const test::Unit* unit : {&a, &b}) {
      unit->BootWithClockStopped();
      unit->Sim({"cable", "join", a.ScratchFolder()});
    }
    // Once the other end has sent all and closed, this end has heard all when its carrier drops.
    test::Process listener = b.Start([&] {
      const auto sent = os::Event::Create(kSent, os::ResetMode::kManual);
      const os::SerialPort port = *os::SerialPort::Open(u"COM1:");
      ASSERT_TRUE(port.Configure(each.heard_with));
      ASSERT_TRUE(sent->Wait());
      while (port.LineStatus()->carrier != 0) os::Wait(port.changed());
      ASSERT_TRUE(port.SetTimeouts({.read_ms = 0}));
      os::Buffer heard(16);
      heard.resize(port.Read(heard).value_or(0));
      EXPECT_EQ(os::AsText(heard), each.heard);
    });
    ASSERT_TRUE(test::Eventually([&] { return b.Sim("cable status").ends_with(FormatText(each.heard_with)); }));
    a.Run([&] {
      os::SerialPort port = OpenWithCarrier();
      ASSERT_TRUE(port.Configure(each.sent_with));
      EXPECT_EQ(port.Write(os::TextBytes(each.bytes)), each.bytes.size());
      ASSERT_TRUE(port.Close());
    });
    b.Run([&] { os::Event::Create(kSent, os::ResetMode::kManual)->Set(); });
    listener.Join();
    EXPECT_EQ(b.Sim("cable history"), each.history);
    EXPECT_EQ(a.Sim("cable history"), "");
  }
}

TEST(Cable, KeepsCarrierAndBytesOverAReopenButNotOverASession) {
  const test::Unit a;
  const test::Unit b;
  for (const test::Unit* unit : {&a, &b}) {
    unit->BootWithClockStopped();
    unit->Sim({"cable", "join", a.ScratchFolder()});
  }
  test::Process talker = a.Start([] {
    const os::SerialPort port = OpenWithCarrier();
    EXPECT_EQ(port.Write(os::TextBytes("hello")), 5);
    EXPECT_EQ(Read(port, 10), "bye");
    EXPECT_EQ(port.Write(os::TextBytes("?")).error(), os::Error::kBrokenPipe);
  });
  b.Run([&] {
    os::SerialPort port = OpenWithCarrier();
    while (port.LineStatus()->queued == 0) os::Wait(port.changed());
    ASSERT_TRUE(port.Close());
    port = *os::SerialPort::Open(u"COM1:");
    ASSERT_TRUE(port.SetTimeouts({.read_ms = 250}));
    const auto skipping = b.SkipWaits();
    const os::Instant start = os::Now();
    EXPECT_EQ(Read(port, 10), "hello");
    EXPECT_EQ(os::Now() - start, 250ms);
    EXPECT_EQ(port.Write(os::TextBytes("bye")), 3);
  });
  talker.Join();
}

}  // namespace
