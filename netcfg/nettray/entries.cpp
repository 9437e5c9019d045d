// NetTray.dll: a tray icon for each network adapter. Its device does nothing.
#include "netcfg/nettray/watcher.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"

namespace {

constexpr uintptr_t kOpenContext = 0xBEEFFEED;

os::Thread watcher;

void Detach() { watcher = {}; }

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.detach = Detach};

extern "C" {

uintptr_t NWT_Init(const char16_t* /*active_key*/) {
  watcher = os::Thread::Start("tray watcher", netcfg::WatchAdapters).value_or(os::Thread());
  return 1;
}

int32_t NWT_Deinit(uintptr_t) { return 1; }
uintptr_t NWT_Open(uintptr_t, uint32_t, uint32_t) { return kOpenContext; }
int32_t NWT_Close(uintptr_t) { return 1; }
int32_t NWT_IOControl(uintptr_t, uint32_t, uint8_t*, uint32_t, uint8_t*, uint32_t, uint32_t*) { return 1; }
uint32_t NWT_Read(uintptr_t, uint8_t*, uint32_t) { return 0; }
uint32_t NWT_Write(uintptr_t, const uint8_t*, uint32_t) { return UINT32_MAX; }
uint32_t NWT_Seek(uintptr_t, int32_t, uint32_t) { return UINT32_MAX; }
void NWT_PowerUp(uintptr_t) {}
void NWT_PowerDown(uintptr_t) {}

}  // extern "C"
