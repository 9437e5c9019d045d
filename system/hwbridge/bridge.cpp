#include "system/hwbridge/bridge.h"

#include <array>

#include "outside/physmap/physmap.h"
#include "platform/loader/library.h"
#include "platform/power/power.h"
#include "sharedregions.h"

namespace hwbridge {
namespace {

constexpr VMemBlock kControlRegisterBlock{0xB6601C00, 108};

Bridge bridge;

bool MapBridgeRegions() {
  constexpr std::array kBlocks{
      kControlRegisterBlock,
      VMemBlock{SHARED_DRIVER_PAGE_CACHED, SHARED_DRIVER_PAGE_SIZE},
      VMemBlock{BOOT_RECORD_REGION_CACHED, BOOT_RECORD_REGION_SIZE},
  };
  std::array<os::Region, kBlocks.size()> regions;
  if (GetVMem(kBlocks.data(), regions.data(), kBlocks.size()) != 0) return false;
  bridge.control_registers = regions[0];
  bridge.shared_page = regions[1];
  bridge.boot_record = regions[2];
  return true;
}

// Without its keyboard or touch objects the library is still of use for everything else.
bool Attach() {
  bridge.key_relay = KeyRelay::Create();
  os::Result<os::Event> touch = os::Event::Create(u"TchInterruptModeEvent", os::ResetMode::kAutomatic);
  if (touch) bridge.touch_mode_changed = *std::move(touch);
  return MapBridgeRegions();
}

void Detach() {
  bridge.key_relay.reset();
  bridge.touch_mode_changed.reset();
}

}  // namespace

Bridge& TheBridge() { return bridge; }

bool SwitchDevicePower(std::u16string_view device, bool on) {
  return os::SetDevicePower(device, on ? os::DevicePowerState::kD0 : os::DevicePowerState::kD4).ok();
}

bool QueryDevicePower(std::u16string_view device, uint32_t* on) {
  const os::Result<os::DevicePowerState> state = os::GetDevicePower(device);
  *on = state == os::DevicePowerState::kD0;
  return state.ok();
}

}  // namespace hwbridge

const os::LibraryEntries os::kLibraryEntries{.attach = hwbridge::Attach, .detach = hwbridge::Detach};
