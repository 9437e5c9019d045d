// A program with a version resource, which runs until it is ended.
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view) { return os::Sleep(os::kForever); }
