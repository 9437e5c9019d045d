#pragma once

#include <array>
#include <optional>

#include "platform/kernel/excep_log.h"
#include "platform/kernel/thread.h"
#include "sharedregions.h"
#include "system/smu/registers.h"
#include "system/smu/settings.h"

namespace smu {

inline constexpr ExcepLog kLog{"SMU"};

// Starts a thread, or logs `failure` with the reason and goes without.
os::Thread StartThread(std::string_view name, std::string_view failure, std::function<void()> body);

// A named event whose failure is no reason to stop: it is then one that only this driver has.
inline os::Event CreateNotice(std::u16string_view name, os::ResetMode mode) {
  return os::Event::Create(name, mode).value_or(os::Event(mode));
}

// Kept in the controller, where the boot loader finds it.
enum class Cause : uint32_t {
  kLowVoltage3 = 0x01,
  kLowVoltage25 = 0x02,
  kLowVoltage2 = 0x03,
  kResetSwitch = 0x04,
  kBatteryCover = 0x05,
  kPowerKey = 0x06,
  kTemperature = 0x09,
  kDetector3 = 0x40,
  kDetector5 = 0x41,
};

// The hardware, and the operations on it that the control codes and the threads share. It takes no lock.
class PowerBoard {
 public:
  // Maps the board and programs the controller. Nothing when that, or making the events, fails.
  static std::optional<PowerBoard> Open(const Settings& settings);

  const Settings& settings() const { return settings_; }
  const os::Region& controller() const { return controller_; }

  void SetCause(Cause cause) const;
  void LoadWakeSources() const;

  // Both return after the resume, and false when the platform refuses. A hasty suspend does not wait for the processor
  // to reach the speed at which it resumes best.
  bool Suspend() const;
  bool SuspendHastily() const;
  void Reset() const;

  // Keeps the devices and the processor awake; for what the user does, the backlight too.
  void SignalActivity() const;
  void SignalUserActivity() const;

  bool PowerKeyDown() const;
  bool InCradle() const;
  // False shortly after an access to a store that is to be protected.
  bool PowerKeyAllowed() const;

  // The controller's status, with the causes that other drivers have added.
  uint32_t InhibitFlags() const;
  void ClearInhibitFlags() const;

  // For whoever examines the terminal afterwards.
  void Snapshot(BootRecordRegion at) const;
  void Stamp(BootRecordRegion at) const;
  void MarkInterruptReady() const;

  // Neither blocks.
  void PowerDown();
  void PowerUp() const;

 private:
  static constexpr std::array kBackedUp{controller::kFilterControl,    controller::kTimingControl,
                                        controller::kCauseControl,     controller::kPowerStateControl,
                                        controller::kAuxiliaryControl, controller::kInterruptEnable};

  explicit PowerBoard(const Settings& settings) : settings_(settings) {}

  bool Map();
  bool CreateEvents();
  void Program() const;
  void ForgetStorageAccesses() const;

  Settings settings_;
  os::Region timer_;
  os::Region controller_;
  os::Region board_status_;
  os::Region keys_;
  os::Region dvf_region_;
  os::Region driver_page_;
  os::Region boot_record_;
  os::Region memory_;
  os::Event backlight_activity_;
  os::Event devices_activity_;
  os::Event dvf_keep_alive_;
  std::array<uint32_t, kBackedUp.size()> backup_{};
};

}  // namespace smu
