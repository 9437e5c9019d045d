// A program that shows its command line.
#include "platform/kernel/process.h"
#include "platform/ui/dialog.h"

uint32_t ProgramMain(std::u16string_view command_line) { return ui::MessageBox(command_line, u"Greeter"); }
