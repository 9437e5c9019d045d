// Logs its command line. If that is a number it exits with it, and otherwise runs on and logs every hour.
#include "platform/base/text.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view command_line) {
  const std::string line = os::ToUtf8(command_line);
  os::DebugPrint("told <{}>\n", line);
  if (const auto exit_code = os::ParseNumber(line)) return static_cast<uint32_t>(*exit_code);
  while (os::Sleep(60min)) os::DebugPrint("an hour has passed\n");
  return 0;
}
