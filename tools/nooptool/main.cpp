// NoOpTool.exe: for wherever a program must be named and nothing is to happen.
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view /*command_line*/) { return 0; }
