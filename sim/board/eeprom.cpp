// The EEPROM, with its driver "EEP1:".
#include "outside/eeprom/eeprom.h"

#include <fmt/core.h>

#include <random>

#include "platform/base/text.h"
#include "platform/devices/board.h"
#include "platform/devices/stream_device.h"
#include "platform/kernel/lock.h"

namespace sim {
namespace {

using eeprom::ReadResult;

constexpr size_t kWordSize = 2;
constexpr size_t kImageSize = 256 * kWordSize;
constexpr std::string_view kImageKey = "image";
constexpr std::string_view kFailingKey = "failing";

// Addresses count 16-bit words, so `put` doubles them to reach the byte. The serial number is
// random, so each call gives a different image: Image has to store the result rather than build it
// again.
os::Buffer FactoryImage() {
  os::Buffer image(kImageSize);
  const auto put = [&](uint32_t address, os::Bytes bytes) {
    os::CopyBytes(os::MutableBytes(image).subspan(address * kWordSize), bytes);
  };
  put(eeprom::kUserCode, os::BytesOf(uint16_t{0x0047}));
  put(eeprom::kChannelCount, os::BytesOf(uint16_t{14}));
  put(eeprom::kSymbologies, os::BytesOf(uint32_t{0xE0000000}));
  put(eeprom::kFittings, os::BytesOf(uint32_t{0x10000030}));
  // Two digits for the production lot, then the serial number.
  put(eeprom::kDeviceId, os::TextBytes(fmt::format("A7QM47{:08X}", std::random_device()())));
  return image;
}

class Eeprom final : public board::Model {
 public:
  explicit Eeprom(std::string_view name) : Model(name) {
    AddVerb({"read ADDRESS BYTES", "prints bytes in hexadecimal, from a 16-bit word's address on",
             [this](const board::Arguments& arguments) {
               os::Buffer image = Image();
               return os::ToHex(Range(image, arguments.Number(0), arguments.Number(1)));
             },
             board::Needs::kAnyUnit});
    AddVerb({"write ADDRESS HEX", "writes bytes there",
             [this](const board::Arguments& arguments) {
               // Held from reading the image to storing it, so that two writes at once cannot lose
               // one another's bytes. Image enters the same lock again.
               const os::Lock lock(section_);
               const os::Buffer bytes = arguments.Hex(1);
               os::Buffer image = Image();
               // Range throws before the changed image is remembered, so a refused write alters
               // none of the unit's bytes.
               os::CopyBytes(Range(image, arguments.Number(0), std::ssize(bytes)), bytes);
               Remember(kImageKey, os::ToHex(image));
               return "";
             },
             board::Needs::kAnyUnit});
    AddVerb({"fail on|off", "makes every read by the terminal fail",
             [this](const board::Arguments& arguments) {
               // ReadInto looks this up at each request. The "read" verb does not pass through
               // there and still prints the bytes.
               Remember(kFailingKey, arguments.Switch(0) ? "on" : "off");
               return "";
             },
             board::Needs::kAnyUnit});
  }

  void Start() override {
    os::AddControlDevice(eeprom::kDevice, [this](const os::ControlRequest& request) {
      return Control(request);
    }).Ignore();
  }

 private:
  // The address is in words, the size in bytes. Address 255 leaves 512 - 510 = 2 bytes. Checking
  // the address first keeps the subtraction from wrapping, and comparing with the remainder keeps
  // a huge size from overflowing a sum. A negative number from a verb arrives as a huge unsigned
  // one and does not fit.
  static bool Fits(uint64_t address, uint64_t size) {
    return address < kImageSize / kWordSize && size <= kImageSize - address * kWordSize;
  }

  // The result points into `image`, which has to outlive it.
  static os::MutableBytes Range(os::Buffer& image, int64_t address, int64_t size) {
    if (!Fits(address, size)) throw board::Refusal{"the EEPROM has 256 words"};
    return os::MutableBytes(image).subspan(address * kWordSize, size);
  }

  os::Buffer Image() {
    const os::Lock lock(section_);
    os::Buffer image = os::FromHex(Recall(kImageKey).value_or("")).value_or(os::Buffer());
    // Nothing remembered, text that is not hexadecimal and a wrong length all end here. The new
    // image is stored under the same lock, so that two callers cannot each get a serial number of
    // their own.
    if (image.size() != kImageSize) {
      image = FactoryImage();
      Remember(kImageKey, os::ToHex(image));
    }
    return image;
  }

  // A wrong code, a malformed request or a buffer that cannot be borrowed refuses the call itself.
  // What is wrong with the address or the size goes into the answer as a ReadResult.
  int32_t Control(const os::ControlRequest& request) {
    if (request.code() != eeprom::kControlRead) return os::Refuse(os::Error::kNotSupported);
    const auto read = request.Input<eeprom::EepromReadRequest>();
    if (!read) return os::Refuse(os::Error::kInvalidParameter);
    const os::Result<os::MutableBytes> buffer = os::BorrowBuffer(read->buffer, read->size);
    if (!buffer) return os::Refuse(buffer.error());
    return request.Answer(ReadInto(buffer->first(read->size), read->address));
  }

  ReadResult ReadInto(os::MutableBytes buffer, uint32_t address) {
    if (Recall(kFailingKey) == "on") return ReadResult::kDeviceError;
    // A size of 0 tests the address alone, which tells the two errors apart: address 256 is a bad
    // address, while 4 bytes from address 255 are a bad size.
    if (!Fits(address, 0)) return ReadResult::kBadAddress;
    if (buffer.empty() || !Fits(address, buffer.size())) return ReadResult::kBadSize;
    // The temporary image lives until the end of this statement, which is long enough for the
    // copy.
    os::CopyBytes(buffer, os::Bytes(Image()).subspan(address * kWordSize));
    return ReadResult::kDone;
  }

  os::CriticalSection section_;
};

const board::Registration<Eeprom> kRegistration{"eeprom", "the words that the factory has written into this unit"};

}  // namespace
}  // namespace sim
