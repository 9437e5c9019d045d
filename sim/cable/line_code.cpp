#include "sim/cable/line_code.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace sim {
namespace {

constexpr uint32_t kSpeeds[] = {1200, 2400, 4800, 9600, 19'200, 38'400, 57'600, 115'200};
constexpr std::string_view kParityLetters = "NOE";

struct MessageHead {
  uint32_t speed;
  uint8_t data_bits;
  uint8_t parity;
  uint8_t stop_bits;
  uint8_t spare;
};
static_assert(sizeof(MessageHead) == 8);

// The bits of a byte that go on the line.
uint8_t DataOf(uint8_t byte, const LineFormat& format) {
  return static_cast<uint8_t>(byte & ((1U << format.data_bits) - 1));
}

// Start bit, data bits from the lowest, parity bit, stop bits: a space is false, a mark true.
std::vector<bool> BitsOf(os::Bytes bytes, const LineFormat& format) {
  std::vector<bool> bits;
  for (const uint8_t byte : bytes) {
    bits.push_back(false);
    for (int bit = 0; bit < format.data_bits; ++bit) bits.push_back(((byte >> bit) & 1) != 0);
    const bool odd_ones = std::popcount(DataOf(byte, format)) % 2 != 0;
    if (format.parity == os::Parity::kOdd) bits.push_back(!odd_ones);
    if (format.parity == os::Parity::kEven) bits.push_back(odd_ones);
    bits.insert(bits.end(), format.stop_bits, true);
  }
  return bits;
}

}  // namespace

std::optional<LineFormat> LineFormat::Parse(uint32_t speed, std::string_view text) {
  if (std::ranges::find(kSpeeds, speed) == std::end(kSpeeds) || text.size() != 3) return std::nullopt;
  const size_t parity = kParityLetters.find(text[1]);
  if ((text[0] != '7' && text[0] != '8') || parity == kParityLetters.npos || (text[2] != '1' && text[2] != '2')) {
    return std::nullopt;
  }
  return LineFormat{speed, static_cast<uint8_t>(text[0] - '0'), static_cast<os::Parity>(parity),
                    static_cast<uint8_t>(text[2] - '0')};
}

std::string LineFormat::Text() const {
  return fmt::format("{} {}{}{}", speed, data_bits, kParityLetters[static_cast<size_t>(parity)], stop_bits);
}

size_t LongestMessage() { return sizeof(MessageHead) + kLongestPiece; }

os::Buffer Pack(const LineFormat& sent_with, os::Bytes bytes) {
  const MessageHead head{sent_with.speed, sent_with.data_bits, static_cast<uint8_t>(sent_with.parity),
                         sent_with.stop_bits, 0};
  return os::ByteWriter().Append(os::BytesOf(head)).Append(bytes.first(std::min(bytes.size(), kLongestPiece))).Take();
}

// Time counts in steps of which a bit sent takes 2 x the receiver's speed and a bit heard 2 x the sender's, so that
// both and the middle of a bit heard are whole numbers.
os::Buffer Hear(os::Bytes bytes, const LineFormat& sent_with, const LineFormat& heard_with) {
  if (sent_with == heard_with) {
    os::Buffer heard(bytes.size());
    std::ranges::transform(bytes, heard.begin(), [&](uint8_t byte) { return DataOf(byte, sent_with); });
    return heard;
  }
  const std::vector<bool> bits = BitsOf(bytes, sent_with);
  const int64_t sent_bit = 2 * int64_t{heard_with.speed};
  const int64_t heard_bit = 2 * int64_t{sent_with.speed};
  const auto level = [&](int64_t at) {
    const auto index = static_cast<size_t>(at / sent_bit);
    return index >= bits.size() || bits[index];
  };
  os::Buffer heard;
  int64_t ready = 0;  // the receiver looks for a start bit from here on
  size_t next = 0;
  while (true) {
    // A start bit begins where the line falls from mark to space.
    size_t edge = std::max(next, static_cast<size_t>((ready + sent_bit - 1) / sent_bit));
    while (edge < bits.size() && (bits[edge] || (edge > 0 && !bits[edge - 1]))) ++edge;
    if (edge >= bits.size()) return heard;
    next = edge + 1;
    const int64_t middle = static_cast<int64_t>(edge) * sent_bit + heard_bit / 2;
    int sample = 0;
    const auto take = [&] { return level(middle + heard_bit * sample++); };
    if (take()) {
      ready = middle;
      continue;
    }
    uint8_t value = 0;
    for (int bit = 0; bit < heard_with.data_bits; ++bit) value |= static_cast<uint8_t>(take() ? 1U << bit : 0);
    const bool odd_ones = std::popcount(value) % 2 != 0;
    bool whole = true;
    if (heard_with.parity != os::Parity::kNone)
      whole = take() == (heard_with.parity == os::Parity::kOdd ? !odd_ones : odd_ones);
    // Like any UART, it looks at the first stop bit only, however many it is set to.
    whole = take() && whole;
    ready = middle + heard_bit * (sample - 1);
    if (whole) heard.push_back(value);
  }
}

os::Buffer LineReceiver::Receive(os::Bytes message, const LineFormat& own) {
  const auto head = os::RecordFrom<MessageHead>(message);
  if (!head || head->parity > static_cast<uint8_t>(os::Parity::kEven)) return {};
  const LineFormat sent{head->speed, head->data_bits, static_cast<os::Parity>(head->parity), head->stop_bits};
  const os::Bytes bytes = message.subspan(sizeof(MessageHead));
  os::Buffer heard = Hear(bytes, sent, own);
  if (sent == own) {
    disagreement_.reset();
  } else if (disagreement_ != std::pair(sent, own) && !std::ranges::equal(heard, bytes)) {
    disagreement_ = std::pair(sent, own);
    cable_.Record(fmt::format("garbled: sent as {}, received as {}", sent.Text(), own.Text()));
  }
  return heard;
}

}  // namespace sim
