// The drivers "BUZ1:" and "VIB1:", which take the same two codes.
#include <atomic>

#include "platform/devices/board.h"
#include "platform/devices/stream_device.h"
#include "platform/kernel/clock.h"
#include "sim/peripherals/words.h"

namespace sim {
namespace {

constexpr uint32_t kPlay = 0x1D0009;
constexpr uint32_t kStop = 0x1D000D;

// Plays what a record of kWords words describes, until that is over or replaced.
template <size_t kWords>
class Player : public board::Model {
 public:
  Player(std::string_view name, std::u16string_view device) : Model(name), device_(device) {
    AddVerb({"status", "prints \"playing\" or \"still\"",
             [this](const board::Arguments&) { return os::Now() < until_.load() ? "playing" : "still"; }});
  }

  void Start() override {
    os::AddControlDevice(device_, [this](const os::ControlRequest& request) { return Control(request); }).Ignore();
  }

 private:
  // Nothing for a record that the driver refuses.
  virtual std::optional<os::Milliseconds> Length(const Words<kWords>& record) const = 0;

  int32_t Control(const os::ControlRequest& request) {
    if (request.code() == kStop) {
      until_ = os::Now();
      Record("stop");
      return 1;
    }
    if (request.code() != kPlay) return os::Refuse(os::Error::kNotSupported);
    const std::optional<Words<kWords>> record = request.Input<Words<kWords>>();
    const std::optional<os::Milliseconds> length = record ? Length(*record) : std::nullopt;
    if (!length) return os::Refuse(os::Error::kInvalidParameter);
    until_ = os::Now() + *length;
    Record(Braced(*record));
    return 1;
  }

  const std::u16string_view device_;
  std::atomic<os::Instant> until_;
};

class Buzzer final : public Player<6> {
 public:
  explicit Buzzer(std::string_view name) : Player(name, u"BUZ1:") {}

 private:
  static constexpr uint32_t kLastSound = 5;
  static constexpr uint32_t kLoudest = 3;

  std::optional<os::Milliseconds> Length(const Words<6>& record) const override {
    const auto [sound, frequency, time, pause, count, volume] = record;
    if (sound > kLastSound || volume > kLoudest) return std::nullopt;
    return os::Milliseconds((time + pause) * count);
  }
};

class Vibrator final : public Player<4> {
 public:
  explicit Vibrator(std::string_view name) : Player(name, u"VIB1:") {}

 private:
  static constexpr uint32_t kLastPattern = 4;

  std::optional<os::Milliseconds> Length(const Words<4>& record) const override {
    const auto [pattern, on_time, off_time, count] = record;
    if (pattern > kLastPattern) return std::nullopt;
    return os::Milliseconds((on_time + off_time) * count);
  }
};

const board::Registration<Buzzer> kBuzzer{"buzzer", "the buzzer: {sound, Hz, ms, pause, count, volume}"};
const board::Registration<Vibrator> kVibrator{"vibrator", "the vibrator: {pattern, ms on, ms off, count}"};

}  // namespace
}  // namespace sim
