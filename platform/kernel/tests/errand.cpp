// A program that does what its command line says.
#include <csignal>

#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/process.h"
#include "platform/kernel/system.h"

uint32_t ProgramMain(std::u16string_view command_line) {
  if (command_line == u"crash") raise(SIGABRT);
  if (command_line == u"wait") os::Sleep(os::kForever);
  if (command_line == u"reset") os::ResetSystem(os::ResetKind::kSoft);
  const std::string report = os::ToUtf8(os::ProgramPath()) + "|" + os::ToUtf8(command_line);
  return os::WriteFile(u"\\report.txt", os::TextBytes(report)) ? 0xF800 : 1;
}
