// The power-sequence controller, and the cradle contact that is wired to it.
#include <fmt/core.h>

#include "platform/kernel/system.h"
#include "sharedregions.h"
#include "sim/board/board.h"

namespace sim {
namespace {

constexpr uint32_t kAddress = 0xB6600200;
constexpr uint32_t kSize = 100;
constexpr uint32_t kInterrupt = 18;

constexpr uint32_t kStatus = 0x34;
constexpr uint32_t kAcknowledge = 0x40;
constexpr uint32_t kEnable = 0x44;
constexpr uint32_t kPending = 0x48;
constexpr uint32_t kReset = 0x50;
constexpr uint32_t kWakeControl = 0x60;
// Suspended() zeroes these. The status and the wake control are not among them, so they keep their
// values, and SetCradle() can still consult the wake control while the terminal sleeps.
constexpr uint32_t kLostInSuspend[]{0x10, 0x14, 0x18, 0x28, 0x3C, kEnable};

constexpr uint32_t kCradle = 0x2000;  // in the status, and as a cause
constexpr uint32_t kResetBoard = 2;
constexpr uint32_t kCradleWakeDisabled = 0x10;

class Controller final : public board::Model {
 public:
  explicit Controller(std::string_view name) : Model(name) {
    AddVerb({"raise CAUSES [STATUS]", "makes interrupt causes pending, with the low-voltage and cover bits of STATUS",
             [this](const board::Arguments& arguments) {
               const auto causes = static_cast<uint32_t>(arguments.Number(0));
               const auto status = static_cast<uint32_t>(arguments.size() > 1 ? arguments.Number(1) : 0);
               // The cradle bit belongs to SetCradle(), so STATUS cannot change it. An omitted
               // STATUS counts as 0 and clears the other bits. This comes before the causes, so
               // that an interrupt handler already finds the new status.
               registers_.Modify(kStatus, ~kCradle, status & ~kCradle);
               ChangePending(0, causes);
               return "";
             }});
  }

  void Start() override {
    registers_.OnRead(kAcknowledge, [this] { return pending_.load(); });
    registers_.OnRead(kPending, [this] { return pending_.load(); });
    // Ones clear their causes: with 0x2010 pending, a write of 0x2000 leaves 0x10.
    registers_.OnWrite(kAcknowledge, [this](uint32_t causes) { ChangePending(causes, 0); });
    // No cause changes, but the interrupt level depends on the mask and has to be worked out
    // again.
    registers_.OnWrite(kEnable, [this](uint32_t /*causes*/) { ChangePending(0, 0); });
    registers_.OnWrite(kReset, [this](uint32_t value) {
      if (value != kResetBoard) return;
      Record("reset");
      os::ResetSystem(os::ResetKind::kSoft);
    });
    registers_.Claim(kAddress, kSize);
  }

  void Suspended() override {
    Record(fmt::format("suspended with cause 0x{:02X} at run level {}", (registers_.Get(kWakeControl) >> 16) & 0xFF,
                       Board::Get().driver_page().Read(os::Register32{RunLevelWord})));
    for (const uint32_t offset : kLostInSuspend) registers_.Set(offset, 0);
    // With the enable register now zero, this drops the interrupt line. The pending causes stay
    // and raise it again once they are enabled.
    ChangePending(0, 0);
  }

  void SetCradle(bool in) {
    const bool was_in = registers_.Get(kStatus) & kCradle;
    registers_.Modify(kStatus, kCradle, in ? kCradle : 0);
    // Only the step from out to in is a cause; a removal or a repeated "in" ends with the status.
    if (!in || was_in) return;
    ChangePending(0, kCradle);
    if (!(registers_.Get(kWakeControl) & kCradleWakeDisabled)) board::WakeSystem();
  }

 private:
  // Clears before it sets, so a cause in both arguments ends up pending. The lock spans the read,
  // the write and the level: with the atomic alone, two callers could lose a change or leave the
  // line at an older level.
  void ChangePending(uint32_t clear, uint32_t set) {
    const os::Lock lock(section_);
    pending_ = (pending_ & ~clear) | set;
    board::SetInterruptLevel(kInterrupt, pending_ & registers_.Get(kEnable));
  }

  RegisterBlock registers_{"controller"};
  os::CriticalSection section_;
  std::atomic<uint32_t> pending_ = 0;
};

class Cradle final : public board::Model {
 public:
  explicit Cradle(std::string_view name) : Model(name) {
    AddVerb({"in", "puts the terminal into its cradle", [this](const board::Arguments&) { return Place(true); },
             board::Needs::kAnyUnit});
    AddVerb({"out", "takes it out", [this](const board::Arguments&) { return Place(false); }, board::Needs::kAnyUnit});
  }

  void Start() override {
    controller_ = &board::Find<Controller>("controller");
    controller_->SetCradle(Recall("place") == "in");
  }

 private:
  std::string Place(bool in) const {
    Remember("place", in ? "in" : "out");
    // Before Start() there is no controller; the place is then only remembered, and Start()
    // applies it.
    if (controller_) controller_->SetCradle(in);
    return "";
  }

  Controller* controller_ = nullptr;
};

const board::Registration<Controller> kController{"controller", "the power-sequence controller"};
const board::Registration<Cradle> kCradleRegistration{"cradle", "the charging cradle"};

}  // namespace
}  // namespace sim
