// What travels between two ends of the serial cable. Each message holds bytes together with the line settings that
// they were sent with, and the receiving end hears them as its own settings make them out: their data bits as they
// were sent when the two ends agree, and otherwise as a receiver would sample the bits on the wire.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/base/bytes.h"
#include "platform/devices/board.h"
#include "platform/serial/serial_port.h"

namespace sim {

// How bits go on the line: speed, data bits, parity and stop bits.
struct LineFormat {
  uint32_t speed = 19'200;
  uint8_t data_bits = 8;
  os::Parity parity = os::Parity::kNone;
  uint8_t stop_bits = 1;

  static LineFormat Of(const os::SerialSettings& settings) {
    return {settings.speed, settings.data_bits, settings.parity, settings.stop_bits};
  }
  // From a speed and a text such as "8N1"; nothing for one that a serial port cannot be set to.
  static std::optional<LineFormat> Parse(uint32_t speed, std::string_view text);
  // As "19200 8N1".
  std::string Text() const;
  bool operator==(const LineFormat&) const = default;
};

// The most bytes that one message holds, and the length of the longest message.
inline constexpr size_t kLongestPiece = 4096;
size_t LongestMessage();

// One message, of at most kLongestPiece bytes.
os::Buffer Pack(const LineFormat& sent_with, os::Bytes bytes);

// What a receiver set to `heard_with` takes from bytes sent with `sent_with`. A character whose parity or first stop
// bit comes out wrong is lost.
os::Buffer Hear(os::Bytes bytes, const LineFormat& sent_with, const LineFormat& heard_with);

// The receiving side of one end. It records in the cable's history when it first hears the other end's bytes garbled
// by settings that differ from its own.
class LineReceiver {
 public:
  explicit LineReceiver(const board::Model& cable) : cable_(cable) {}

  // The bytes of a message as an end set to `own` hears them; none for a malformed message.
  os::Buffer Receive(os::Bytes message, const LineFormat& own);
  // A new connection records its disagreement afresh.
  void Forget() { disagreement_.reset(); }

 private:
  const board::Model& cable_;
  std::optional<std::pair<LineFormat, LineFormat>> disagreement_;
};

}  // namespace sim
