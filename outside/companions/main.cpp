// Stands in for the camera, voice, memo and mail programs. It only writes its command line to the debug output.
#include "platform/base/text.h"
#include "platform/files/path.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view command_line) {
  os::DebugPrint("started {} {}\r\n", os::ToUtf8(os::FileNameOf(os::ProgramPath())), os::ToUtf8(command_line));
  return 0;
}
