#include "platform/kernel/system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/kernel/client/call.h"
#include "platform/kernel/debug.h"
#include "platform/posix/unit.h"
#include "platform/posix/unit_folder.h"
#include "platform/registry/registry.h"

namespace os {

// One write to a file that is open for appending is never mixed with another.
void DebugWrite(std::string_view text) {
  if (posix::UnitFolder().empty()) {
    posix::WriteAll(STDERR_FILENO, TextBytes(text));
    return;
  }
  const std::string path = posix::UnitFolder() + posix::kLogFile;
  const posix::Descriptor log(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, DEFFILEMODE));
  posix::WriteAll(log.get(), TextBytes(text));
}

uint16_t SystemLanguage() {
  return static_cast<uint16_t>(ReadDword(LocalMachine(u"nls"), u"DefaultLCID").value_or(kJapanese));
}

void ResetSystem(ResetKind kind) {
  kernel::Ask({.call = kernel::Call::kReset, .a = static_cast<uint32_t>(kind)});
  std::_Exit(EXIT_FAILURE);  // Only an outsider gets here.
}

}  // namespace os
