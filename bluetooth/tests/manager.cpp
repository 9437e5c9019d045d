// Stands in for the kit's manager, of which only the name matters.
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view /*command_line*/) { return os::Sleep(os::kForever); }
