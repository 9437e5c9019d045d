// A serial port with a cable in it.
#include <fcntl.h>

#include "platform/net/host_side.h"
#include "platform/serial/serial_port.h"
#include "platform/testing/unit.h"

namespace {

os::SerialPort OpenWithCarrier() {
  os::SerialPort port = *os::SerialPort::Open(u"COM1:");
  while (port.LineStatus()->carrier == 0) os::Wait(port.changed());
  return port;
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
