// The core-voltage regulator, behind the I2C unit in the processor's power manager.
#include <fmt/core.h>

#include <atomic>

#include "outside/processor/clocks.h"
#include "outside/processor/i2c.h"
#include "outside/processor/system_units.h"
#include "sim/board/board.h"
#include "sim/board/clock_manager.h"
#include "sim/board/i2c_unit.h"

namespace sim {
namespace {

namespace manager = processor::power_manager;

constexpr std::string_view kTypeKey = "type";

// Type 3445 has registers, and moves to the voltage in one of them when it is told to go. Type 1587 takes the voltage.
constexpr uint8_t kAddress3445 = 0x16;
constexpr uint8_t kAddress1587 = 0x28;
constexpr uint8_t kVoltageRegister = 0;
constexpr uint8_t kGoRegister = 2;
// Both the wanted and the actual voltage start from this, so a go that comes before any write of
// the voltage register leaves the output at 22.
constexpr uint8_t kBootVoltage = 22;

// Claims the whole block of the power manager. Accesses within the I2C window go to unit_, all
// others to the plain registers in manager_. The unit hands a transfer on through Addressed,
// Receive and Stopped, and only Stopped acts on it, so a transfer takes effect as a whole or not
// at all.
class Regulator final : public board::Model, private I2cTarget, private board::BusDevice {
 public:
  explicit Regulator(std::string_view name) : Model(name) {
    AddVerb({"fit 3445|1587|none", "chooses the chip, from the next boot on",
             [this](const board::Arguments& arguments) {
               arguments.Choice(0, {"3445", "1587", "none"});
               // Only remembers the choice. The target on the bus stays as it is until Start reads
               // the key again.
               Remember(kTypeKey, arguments.Text(0));
               return "";
             },
             board::Needs::kAnyUnit});
    AddVerb({"voltage", "prints the code of the voltage that it puts out",
             [this](const board::Arguments&) { return std::to_string(voltage_); }});
    AddVerb({"stall on|off", "holds the bus's clock line low", [this](const board::Arguments& arguments) {
               arguments.Switch(0) ? unit_.Stall() : unit_.Release();
               return "";
             }});
  }

  void Start() override {
    const std::string type = Recall(kTypeKey).value_or("3445");
    has_registers_ = type == "3445";
    // With "none" no target is attached, but the registers are still claimed below, so the unit
    // itself can be reached.
    if (type != "none") unit_.Attach(has_registers_ ? kAddress3445 : kAddress1587, *this);
    board::ClaimRegisters({manager::kAddress}, manager::kSize, *this);
  }

 private:
  // The subtraction is unsigned: an offset below the window wraps round to a huge number, so this
  // one comparison checks both bounds.
  static bool InUnit(uint32_t offset) { return offset - manager::kI2cUnit < processor::i2c::kUnitSize; }

  uint32_t Read(uint32_t offset, uint32_t width) override {
    return InUnit(offset) ? unit_.Read(offset - manager::kI2cUnit, width) : manager_.Read(offset, width);
  }

  void Write(uint32_t offset, uint32_t width, uint32_t value) override {
    InUnit(offset) ? unit_.Write(offset - manager::kI2cUnit, width, value) : manager_.Write(offset, width, value);
  }

  bool HasClock() const {
    return (manager_.Get(manager::kConfiguration.offset) & manager::kPowerI2cEnable) &&
           ClockManager::Get().Enabled(processor::clocks::kPowerI2cClock);
  }

  // Accepts writes only. Clearing here keeps the bytes of an earlier transfer out of this one.
  bool Addressed(bool reading) override {
    message_.clear();
    return !reading;
  }

  bool Receive(uint8_t byte) override {
    // A byte too many is stored as well as refused. On type 3445 a third byte makes the size 3,
    // and Stopped then drops the whole message instead of acting on its first two bytes.
    message_.push_back(byte);
    return message_.size() <= MessageSize();
  }

  void Stopped() override {
    if (message_.size() != MessageSize()) return;
    if (has_registers_) return WriteRegister(message_[0], message_[1]);
    Board::Get().Trace(fmt::format("regulator {}", message_[0]));
    voltage_ = message_[0];
  }

  size_t MessageSize() const { return has_registers_ ? 2 : 1; }

  void WriteRegister(uint8_t number, uint8_t value) {
    Board::Get().Trace(fmt::format("regulator {} = {}", number, value));
    if (number == kVoltageRegister) wanted_ = value;
    // Only a change from zero to nonzero moves the voltage. With go already at 1, writing voltage
    // 30 and then go = 1 again changes nothing; go = 0 followed by go = 1 moves to 30. The
    // exchange must run before going_ is read, which the && guarantees.
    if (number == kGoRegister && !std::exchange(going_, value != 0) && going_) voltage_ = wanted_;
  }

  RegisterBlock manager_{"power manager"};
  I2cUnit unit_{[this] { return HasClock(); }};
  bool has_registers_ = true;
  os::Buffer message_;
  uint8_t wanted_ = kBootVoltage;
  bool going_ = false;
  std::atomic<uint8_t> voltage_ = kBootVoltage;
};

const board::Registration<Regulator> kRegistration{"regulator", "the core-voltage regulator"};

}  // namespace
}  // namespace sim
