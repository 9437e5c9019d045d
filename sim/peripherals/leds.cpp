// The driver "NLD1:": six LEDs of the system's, which share the left lamp, and the user's, which is the right one.
#include <algorithm>

#include "platform/devices/board.h"
#include "platform/devices/stream_device.h"
#include "platform/kernel/timer.h"
#include "platform/ui/display.h"
#include "sim/peripherals/words.h"

namespace sim {
namespace {

constexpr uint32_t kSet = 0x1050408;
constexpr uint32_t kGet = 0x105040C;
constexpr uint32_t kOff = 0;
constexpr uint32_t kBlink = 2;
constexpr size_t kUserLed = 6;
constexpr os::Duration kTimeUnit = 100us;

struct Colour {
  std::string_view name;
  ui::Color shown;
};

constexpr std::array kColours{
    Colour{"green", ui::Color{0x20D040}}, Colour{"red", ui::Color{0xF02020}},     Colour{"orange", ui::Color{0xFF9820}},
    Colour{"blue", ui::Color{0x3060FF}},  Colour{"magenta", ui::Color{0xE030E0}}, Colour{"cyan", ui::Color{0x20D8E0}},
};

class Leds final : public board::Model {
 public:
  explicit Leds(std::string_view name) : Model(name) {
    AddVerb({"status", "prints the number and colour of each LED that is on or blinking",
             [this](const board::Arguments&) { return Status(); }});
  }

  void Start() override {
    os::AddControlDevice(u"NLD1:", [this](const os::ControlRequest& request) {
      if (request.code() == kSet) return Set(request);
      return request.code() == kGet ? Get(request) : os::Refuse(os::Error::kNotSupported);
    }).Ignore();
  }

 private:
  struct Led {
    uint32_t colour = 0;
    os::Instant until;

    bool on() const { return os::Now() < until; }
  };

  int32_t Set(const os::ControlRequest& request) {
    const std::optional<Words<6>> record = request.Input<Words<6>>();
    if (!record) return os::Refuse(os::Error::kInvalidParameter);
    const auto [command, led, colour, total, on_time, off_time] = *record;
    if ((command != kOff && command != kBlink) || led >= leds_.size() || colour >= kColours.size()) {
      return os::Refuse(os::Error::kInvalidParameter);
    }
    const os::Lock lock(section_);
    Record(Braced(*record));
    leds_[led] = {colour, os::Now() + (command == kBlink ? total : 0) * kTimeUnit};
    ShowLamps();
    return 1;
  }

  int32_t Get(const os::ControlRequest& request) {
    const os::Lock lock(section_);
    Words<8> state;
    std::ranges::transform(leds_, state.begin(), &Led::on);
    state.back() = leds_[kUserLed].colour;
    return request.Answer(state);
  }

  std::string Status() {
    const os::Lock lock(section_);
    std::vector<std::string> lit;
    for (size_t led = 0; led < leds_.size(); ++led) {
      if (leds_[led].on()) lit.push_back(fmt::format("{} {}", led, kColours[leds_[led].colour].name));
    }
    return fmt::format("{}", fmt::join(lit, "\n"));
  }

  void ShowLamps() {
    const os::Lock lock(section_);
    ui::Color left = ui::kNoColor;
    ui::Color right = ui::kNoColor;
    os::Instant next_change = os::Instant::max();
    for (const Led& led : leds_) {
      if (!led.on()) continue;
      (&led == &leds_[kUserLed] ? right : left) = kColours[led.colour].shown;
      next_change = std::min(next_change, led.until);
    }
    ui::SetLamp(ui::Lamp::kLeft, left);
    ui::SetLamp(ui::Lamp::kRight, right);
    if (next_change != os::Instant::max()) expiry_.Start(next_change);
  }

  os::CriticalSection section_;
  std::array<Led, kUserLed + 1> leds_;
  os::Timer expiry_{[this] { ShowLamps(); }};
};

const board::Registration<Leds> kRegistration{"leds", "the LEDs: {command, LED, colour, total, on, off}"};

}  // namespace
}  // namespace sim
