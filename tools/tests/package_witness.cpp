// A setup library that tells the debug output how it finds the two switches of an unattended installation.
#include "cabsetup.h"
#include "platform/kernel/debug.h"
#include "tools/tests/contents.h"

int32_t Install_Init(uint32_t, int32_t, int32_t, const char16_t*) {
  os::DebugPrint("witness: {}\r\n", tools_test::Switches());
  return SETUP_CONTINUE;
}

int32_t Install_Exit(uint32_t, const char16_t*, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) { return SETUP_DONE; }
int32_t Uninstall_Init(uint32_t, const char16_t*) { return SETUP_CONTINUE; }
int32_t Uninstall_Exit(uint32_t) { return SETUP_DONE; }
