// The entries of "DVF1:", the manager of the processor's frequency and voltage.
#include "platform/devices/driver.h"

#include "platform/kernel/debug.h"
#include "platform/loader/library.h"
#include "system/dvf/manager.h"

extern "C" {
os::driver::Init DVF_Init;
os::driver::Deinit DVF_Deinit;
os::driver::Open DVF_Open;
os::driver::Close DVF_Close;
os::driver::Read DVF_Read;
os::driver::Write DVF_Write;
os::driver::Seek DVF_Seek;
os::driver::IOControl DVF_IOControl;
os::driver::PowerDown DVF_PowerDown;
os::driver::PowerUp DVF_PowerUp;
bool DVF_DllEntry();
}

namespace {

std::optional<dvf::Manager> manager;

bool StartManager() {
  std::optional<dvf::Hardware> hardware = dvf::Hardware::Map();
  if (!hardware) {
    os::DebugWrite("[DVF] MainInit: map registers failed\r\n");
    return false;
  }
  return manager.emplace(*std::move(hardware)).Start();
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = DVF_DllEntry, .detach = [] { manager.reset(); }};

bool DVF_DllEntry() { return true; }

uintptr_t DVF_Init(const char16_t* /*active_key*/) {
  os::DebugWrite("[DVF] Init+++\r\n");
  const uintptr_t started = StartManager();
  os::DebugPrint("[DVF] Init---({})\r\n", started);
  return started;
}

// The frame hook goes with the manager, after the threads that wait for it.
int32_t DVF_Deinit(uintptr_t /*device*/) {
  manager.reset();
  return 1;
}

uintptr_t DVF_Open(uintptr_t /*device*/, uint32_t /*access*/, uint32_t /*share*/) { return 1; }
int32_t DVF_Close(uintptr_t /*open*/) { return 1; }
uint32_t DVF_Read(uintptr_t /*open*/, uint8_t* /*buffer*/, uint32_t /*size*/) { return 1; }
uint32_t DVF_Write(uintptr_t /*open*/, const uint8_t* /*bytes*/, uint32_t /*size*/) { return 1; }
uint32_t DVF_Seek(uintptr_t /*open*/, int32_t /*distance*/, uint32_t /*origin*/) { return 1; }

int32_t DVF_IOControl(uintptr_t /*open*/, uint32_t code, uint8_t* input, uint32_t input_size, uint8_t* output,
                      uint32_t output_size, uint32_t* returned) {
  return manager->Control({code, input, input_size, output, output_size, returned});
}

void DVF_PowerDown(uintptr_t /*device*/) { manager->PowerDown(); }
void DVF_PowerUp(uintptr_t /*device*/) { manager->PowerUp(); }
