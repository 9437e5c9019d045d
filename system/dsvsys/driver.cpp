// The entries of "DSV1:", which serves any number of programs at once.
#include "platform/devices/driver.h"

#include <optional>

#include "platform/loader/library.h"
#include "system/directdsv/protocol.h"
#include "system/dsvsys/bridge_requests.h"
#include "system/dsvsys/power_holds.h"

extern "C" {
os::driver::Init DSV_Init;
os::driver::Deinit DSV_Deinit;
os::driver::Open DSV_Open;
os::driver::Close DSV_Close;
os::driver::Read DSV_Read;
os::driver::Write DSV_Write;
os::driver::Seek DSV_Seek;
os::driver::IOControl DSV_IOControl;
os::driver::PowerDown DSV_PowerDown;
os::driver::PowerUp DSV_PowerUp;
}

namespace {

// Of the device and of every open alike.
constexpr uintptr_t kContext = 0x7112000;

std::optional<dsv::PowerHolds> holds;

int32_t Control(const os::ControlRequest& request) {
  switch (request.code()) {
    case dsv::kDisableApo: holds->DisableApo(); return true;
    case dsv::kEnableApo: holds->EnableApo(); return true;
    case dsv::kGetApo: return holds->apo_disabled();
    case dsv::kDisablePowerOff: return holds->LockPowerOff();
    case dsv::kEnablePowerOff: return holds->UnlockPowerOff();
    case dsv::kGetPowerOff: return holds->power_off_locked();
    default: return dsv::Relay(request);
  }
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.detach = [] { holds.reset(); }};

uintptr_t DSV_Init(const char16_t* /*active_key*/) {
  holds.emplace();
  return kContext;
}

int32_t DSV_Deinit(uintptr_t device) {
  if (device != kContext) return false;
  holds.reset();
  return true;
}

uintptr_t DSV_Open(uintptr_t device, uint32_t /*access*/, uint32_t /*share*/) {
  return device == kContext ? kContext : 0;
}

int32_t DSV_Close(uintptr_t open) { return open == kContext; }
uint32_t DSV_Read(uintptr_t /*open*/, uint8_t* /*buffer*/, uint32_t /*size*/) { return 0; }
uint32_t DSV_Write(uintptr_t /*open*/, const uint8_t* /*bytes*/, uint32_t /*size*/) { return 0; }
uint32_t DSV_Seek(uintptr_t /*open*/, int32_t /*distance*/, uint32_t /*origin*/) { return UINT32_MAX; }

int32_t DSV_IOControl(uintptr_t open, uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output,
                      uint32_t output_size, uint32_t* returned) {
  if (open != kContext) return false;
  return Control({code, input, input_size, output, output_size, returned});
}

void DSV_PowerDown(uintptr_t /*device*/) { holds->ForgetLocks(); }
void DSV_PowerUp(uintptr_t /*device*/) {}
