// Stands in for the system's help viewer. The image holds no help files, so it only names the topic it was asked for.
#include "platform/kernel/process.h"
#include "platform/ui/dialog.h"

uint32_t ProgramMain(std::u16string_view command_line) {
  ui::MessageBox(u"No help is installed for\n" + std::u16string(command_line), u"Help");
  return 0;
}
