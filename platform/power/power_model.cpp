// The simulated device "power". It is part of the platform, so it is registered and started before every other model.
#include <fmt/core.h>

#include <array>

#include "platform/devices/board.h"
#include "platform/posix/unit.h"
#include "platform/power/power_manager.h"

namespace power {
namespace {

using board::Arguments;
using board::Needs;

constexpr std::string_view kSupplyKey = "supply";
constexpr int kSettleMilliseconds = 10'000;

// Indexed by the value of Phase, so the order must be that of the enumeration.
constexpr std::array kPhaseNames{"on", "suspending", "suspended", "resuming"};
// In the order of the words that SetBattery accepts: "critical" is choice 2 and gives the flag 4.
constexpr std::array kBatteryFlags{os::PowerStatus::kBatteryHigh, os::PowerStatus::kBatteryLow,
                                   os::PowerStatus::kBatteryCritical};
constexpr int kLowPercent = 20;
constexpr int kCriticalPercent = 5;

// Both limits belong to the lower band: 5 is critical, 6 to 20 are low, and 21 is high.
uint8_t FlagForCharge(int64_t percent) {
  if (percent <= kCriticalPercent) return os::PowerStatus::kBatteryCritical;
  return percent <= kLowPercent ? os::PowerStatus::kBatteryLow : os::PowerStatus::kBatteryHigh;
}

// Keeps the supply as a remembered record instead of a member, so that it can be changed before
// the manager exists. `manager_` is null until Start. Verbs marked kAnyUnit must therefore check
// it or do without it, while `suspend`, `wake` and `state` use it unchecked and must not carry
// that mark.
class PowerModel final : public board::Model {
 public:
  explicit PowerModel(std::string_view name) : Model(name) {
    AddSupplyVerb("mains on|off", "connects or removes mains power",
                  [](const Arguments& words, Supply& supply) { supply.status.on_mains = words.Switch(0); });
    AddSupplyVerb("battery PERCENT [high|low|critical]",
                  "sets the charge, and the flag if it is not to follow from that", SetBattery);
    AddSupplyVerb("gauge on|off", "whether the power status can be read",
                  [](const Arguments& words, Supply& supply) { supply.gauge_answers = words.Switch(0); });
    AddVerb({"supply", "prints the source of power and the charge",
             [this](const Arguments&) { return DescribeSupply(); }, Needs::kAnyUnit});
    AddTransitionVerb("suspend", "suspends the system", &PowerManager::BeginSuspend);
    AddTransitionVerb("wake", "ends a suspend", &PowerManager::Wake);
    AddVerb({"state", "prints on, suspending, suspended or resuming",
             [this](const Arguments&) { return kPhaseNames[static_cast<size_t>(manager_->phase())]; }});
  }

  // The manager begins with whatever the supply verbs have left behind.
  void Start() override { manager_ = &PowerManager::Start(RecallSupply()); }
  void Suspended() override {
    const uint32_t options = manager_->TakeSuspendOptions();
    Record(options == 0 ? "suspend" : fmt::format("suspend with options 0x{:X}", options));
  }
  void Resuming() override { Record("resume"); }

 private:
  static void SetBattery(const Arguments& words, Supply& supply) {
    const int64_t percent = words.Number(0);
    // Checked before the narrowing to eight bits, in which 256 would become 0.
    if (percent < 0 || percent > 100) throw board::Refusal{"the charge is from 0 to 100 percent"};
    supply.status.battery_percent = static_cast<uint8_t>(percent);
    // A flag that is given wins over the charge: "battery 100 critical" gives 4, while "battery
    // 15" gives 2 for low.
    supply.status.battery_flag =
        words.size() > 1 ? kBatteryFlags[words.Choice(1, {"high", "low", "critical"})] : FlagForCharge(percent);
  }

  // `change` is a plain function pointer, so a lambda passed here cannot capture anything; all it
  // may alter is the Supply it is handed.
  void AddSupplyVerb(std::string usage, std::string help, void (*change)(const Arguments&, Supply&)) {
    const auto run = [this, change](const Arguments& words) {
      // Covers the reading, the change and the writing. Otherwise two verbs at once could both
      // start from the same record, and one change would be lost.
      const os::Lock lock(section_);
      Supply supply = RecallSupply();
      // A refusal thrown here leaves both the remembered supply and the manager as they were.
      change(words, supply);
      Remember(kSupplyKey, os::AsText(os::BytesOf(supply)));
      // Without a manager the change is only remembered, and Start picks it up.
      if (manager_) manager_->ChangeSupply(supply);
      return std::string();
    };
    AddVerb({std::move(usage), std::move(help), run, Needs::kAnyUnit});
  }

  // Waiting for the transition's end could take for ever, since a driver may sleep in it while the clock is stopped.
  void AddTransitionVerb(std::string usage, std::string help, void (PowerManager::*begin)()) {
    AddVerb({std::move(usage), std::move(help), [this, begin](const Arguments&) {
               (manager_->*begin)();
               posix::AwaitQuiet(kSettleMilliseconds);
               return std::string();
             }});
  }

  Supply RecallSupply() const {
    // If nothing usable is remembered, the supply is the default: on mains, with 100 percent and a
    // gauge that answers.
    return os::RecordFrom<Supply>(os::TextBytes(Recall(kSupplyKey).value_or(""))).value_or(Supply{});
  }

  std::string DescribeSupply() const {
    // Read from the record and not from the manager, so it works before Start and even when the
    // gauge is off.
    const os::PowerStatus status = RecallSupply().status;
    return fmt::format("mains {}, battery {}", status.on_mains ? "on" : "off", status.battery_percent);
  }

  os::CriticalSection section_;
  PowerManager* manager_ = nullptr;
};

const board::Registration<PowerModel> kPower{"power", "mains, the battery, suspend and resume"};

}  // namespace
}  // namespace power
