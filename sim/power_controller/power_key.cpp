// The power key, with the key controller that shows it and the part of the keyboard driver that announces it.
#include "platform/kernel/timer.h"
#include "sim/board/register_block.h"

namespace sim {
namespace {

constexpr uint32_t kAddress = 0xB6600A00;
constexpr uint32_t kSize = 60;
constexpr uint32_t kKeys = 0x24;
constexpr uint32_t kPowerKeyDown = 1 << 0;

class PowerKey final : public board::Model {
 public:
  explicit PowerKey(std::string_view name) : Model(name) {
    AddVerb({"press MS", "holds the key down for that long; it wakes a suspended terminal",
             [this](const board::Arguments& arguments) {
               Press(os::Milliseconds(static_cast<uint32_t>(arguments.Number(0))));
               return "";
             }});
  }

  void Start() override { registers_.Claim(kAddress, kSize); }

 private:
  // The key shows as down before the system is woken, so that resuming code can see it. A
  // suspended terminal is only woken; a running one gets the driver's event instead, and if that
  // cannot be opened, the press shows in the register alone.
  void Press(os::Milliseconds held) {
    registers_.Set(kKeys, kPowerKeyDown);
    release_.Start(held);
    if (board::SystemSuspended()) return board::WakeSystem();
    if (const os::Result<os::Event> pressed = os::Event::Open(u"smu.powerbutton")) pressed->Set();
  }

  RegisterBlock registers_{"keys"};
  // Declared after the registers, so it is destroyed before the block that its callback writes to.
  os::Timer release_{[this] { registers_.Set(kKeys, 0); }};
};

const board::Registration<PowerKey> kRegistration{"powerkey", "the power key"};

}  // namespace
}  // namespace sim
