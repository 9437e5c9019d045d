#include "system/smu/power_board.h"

#include "outside/physmap/physmap.h"
#include "outside/processor/clocks.h"
#include "outside/processor/system_units.h"
#include "platform/base/text.h"
#include "platform/devices/device.h"
#include "platform/power/power.h"
#include "system/dvf/interface.h"
#include "system/smu/interface.h"

namespace smu {
namespace {

constexpr uint32_t kTimerBytes = 224;
constexpr uint32_t kDvfRegionBytes = 2540;
constexpr uint32_t kMemoryLowPowerMode = 0xC000;
constexpr uint32_t kInterruptReadyMark = 0x50484132;  // "2AHP"
constexpr uint32_t kLongestKeyMask = 60000;

// The `index`-th word from a place in a shared region on.
constexpr os::Register32 Word(uint32_t offset, size_t index = 0) {
  return {offset + static_cast<uint32_t>(index * sizeof(uint32_t))};
}

struct KeyMask {
  uint32_t milliseconds = 0;
  std::array<bool, kStorageMasks.size()> stores{};
};

KeyMask ReadKeyMask() {
  const os::Result<os::RegistryKey> key = os::RegistryKey::Create(kKeyMaskKey);
  if (!key) {
    kLog.Error("GetCAPDDT:RegCreateKeyEx failed");
    return {};
  }
  const auto read = [&](const char16_t* name) {
    const os::Result<uint32_t> value = key->ReadDword(name);
    if (!value) kLog.Error("GetCAPDDT:RegQueryValueEx {} failed", os::ToUtf8(name));
    return value.value_or(0);
  };

  KeyMask mask{read(kKeyMaskTime)};
  if (mask.milliseconds > kLongestKeyMask) return {};
  for (size_t store = 0; store < mask.stores.size(); ++store) mask.stores[store] = read(kStorageMasks[store]) == 1;
  return mask;
}

}  // namespace

os::Thread StartThread(std::string_view name, std::string_view failure, std::function<void()> body) {
  os::Result<os::Thread> thread = os::Thread::Start(name, std::move(body));
  if (!thread) kLog.Error("{} 0x{:08x}", failure, os::Number(thread.error()));
  return std::move(thread).value_or({});
}

std::optional<PowerBoard> PowerBoard::Open(const Settings& settings) {
  PowerBoard board(settings);
  if (!board.Map() || !board.CreateEvents()) return std::nullopt;
  board.Program();
  return board;
}

bool PowerBoard::Map() {
  constexpr std::array kBlocks{
      VMemBlock{processor::timer::kAddress, kTimerBytes},
      VMemBlock{controller::kAddress, controller::kSize},
      VMemBlock{board_status::kAddress, board_status::kSize},
      VMemBlock{key_controller::kAddress, key_controller::kSize},
      VMemBlock{DVF_SHARED_REGION_CACHED, kDvfRegionBytes},
      VMemBlock{SHARED_DRIVER_PAGE_CACHED, SHARED_DRIVER_PAGE_SIZE},
      VMemBlock{BOOT_RECORD_REGION_CACHED, BOOT_RECORD_REGION_SIZE},
      VMemBlock{processor::memory::kAddress, processor::memory::kSize},
  };
  std::array<os::Region, kBlocks.size()> regions;
  if (GetVMem(kBlocks.data(), regions.data(), kBlocks.size()) != 0) return false;
  std::tie(timer_, controller_, board_status_, keys_, dvf_region_, driver_page_, boot_record_, memory_) =
      std::tuple_cat(regions);
  return true;
}

bool PowerBoard::CreateEvents() {
  backlight_activity_ = CreateNotice(u"BacklightIdleTimerResetEvent", os::ResetMode::kAutomatic);
  os::Result<os::Event> activity = os::Event::Create(os::kDevicesActivityEvent, os::ResetMode::kManual);
  os::Result<os::Event> keep_alive = os::Event::Create(dvf::kKeepAliveEvent, os::ResetMode::kManual);
  if (!activity || !keep_alive) {
    kLog.Error("SMU_Init: faile to create DVF events");
    return false;
  }
  devices_activity_ = *std::move(activity);
  dvf_keep_alive_ = *std::move(keep_alive);
  return true;
}

void PowerBoard::Program() const {
  memory_.Write(processor::memory::kLowPowerMode, kMemoryLowPowerMode);
  controller_.Write(controller::kFilterControl, settings_.filter_control);
  controller_.Write(controller::kTimingControl, settings_.timing_control);
  controller_.Write(controller::kCauseControl, settings_.cause_control);
  controller_.Write(controller::kPowerStateControl, settings_.power_state_control);
  Snapshot(DriverStartSnapshot);
  LoadWakeSources();
  ForgetStorageAccesses();
}

void PowerBoard::SetCause(Cause cause) const {
  controller_.Modify(controller::kWakeControl, controller::kSuspendCause,
                     static_cast<uint32_t>(cause) << controller::kSuspendCauseShift);
}

void PowerBoard::LoadWakeSources() const {
  uint32_t all = 0;
  uint32_t disabled = 0;
  for (const WakeSource& source : kWakeSources) {
    all |= source.disable_bit;
    if (os::ReadDword(kSettingsKey, source.disable_value).value_or(0) != 0) disabled |= source.disable_bit;
  }
  controller_.Modify(controller::kWakeControl, all, disabled);
}

bool PowerBoard::Suspend() const {
  os::ControlDevice(dvf::kDevice, dvf::kPrepareSuspend, os::BytesOf(uint32_t{0})).Ignore();
  return SuspendHastily();
}

bool PowerBoard::SuspendHastily() const {
  SignalActivity();
  return os::Suspend(settings_.suspend_options).ok();
}

void PowerBoard::Reset() const {
  SignalActivity();
  controller_.Write(controller::kReset, controller::kResetBoard);
  os::Sleep(os::kForever);
}

void PowerBoard::SignalActivity() const {
  devices_activity_.Set();
  if (dvf_region_.Read(Word(PowerStateWord)) == DVF_STATE_SLOW_CLOCK) dvf_keep_alive_.Set();
}

void PowerBoard::SignalUserActivity() const {
  backlight_activity_.Set();
  SignalActivity();
}

bool PowerBoard::PowerKeyDown() const { return keys_.Read(key_controller::kKeys) & key_controller::kPowerKeyDown; }
bool PowerBoard::InCradle() const { return controller_.Read(controller::kStatus) & controller::kInCradle; }

bool PowerBoard::PowerKeyAllowed() const {
  const KeyMask mask = ReadKeyMask();
  for (size_t store = 0; store < mask.stores.size(); ++store) {
    if (!mask.stores[store] || dvf_region_.Read(Word(StorageAccessFlags, store)) == 0) continue;
    if (os::TickCount() - dvf_region_.Read(Word(StorageAccessStamps, store)) < mask.milliseconds) return false;
  }
  return true;
}

void PowerBoard::ForgetStorageAccesses() const {
  for (size_t store = 0; store < kStorageMasks.size(); ++store) dvf_region_.Write(Word(StorageAccessFlags, store), 0);
}

uint32_t PowerBoard::InhibitFlags() const {
  return controller_.Read(controller::kStatus) | driver_page_.Read(Word(InhibitFlagsWord));
}

void PowerBoard::ClearInhibitFlags() const { driver_page_.Write(Word(InhibitFlagsWord), 0); }

void PowerBoard::Snapshot(BootRecordRegion at) const {
  boot_record_.Write(Word(at), board_status_.Read(board_status::kStatus));
  boot_record_.Write(Word(at, 1), timer_.Read(processor::timer::kCount));
}

void PowerBoard::Stamp(BootRecordRegion at) const {
  boot_record_.Write(Word(at), timer_.Read(processor::timer::kCount));
}

void PowerBoard::MarkInterruptReady() const { boot_record_.Write(Word(PowerInterruptMark), kInterruptReadyMark); }

void PowerBoard::PowerDown() {
  using namespace key_controller;
  Snapshot(PowerDownSnapshot);
  if (settings_.back_up_controller) {
    for (size_t i = 0; i < kBackedUp.size(); ++i) backup_[i] = controller_.Read(kBackedUp[i]);
  }
  keys_.Modify(kPowerKeyHold, kHoldOverride | kHoldTime, settings_.power_key_hold & kHoldTime);
  keys_.Modify(kTriggerHold, kHoldOverride | kHoldTime, settings_.trigger_hold & kHoldTime);
}

void PowerBoard::PowerUp() const {
  memory_.Write(processor::memory::kLowPowerMode, kMemoryLowPowerMode);
  Snapshot(PowerUpSnapshot);
  ClearInhibitFlags();
  ForgetStorageAccesses();
  if (settings_.back_up_controller) {
    for (size_t i = 0; i < kBackedUp.size(); ++i) controller_.Write(kBackedUp[i], backup_[i]);
  }
}

}  // namespace smu
