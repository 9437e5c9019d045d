#include "updater/common/processes.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/kernel/process.h"

namespace updater {
namespace {

constexpr auto kTimeToEnd = 500ms;

}  // namespace

bool IsRunning(std::u16string_view program) {
  return std::ranges::any_of(os::ListProcesses(),
                             [&](const os::ProcessEntry& entry) { return os::StartsWithNoCase(entry.name, program); });
}

bool EndProcesses(std::u16string_view program) {
  bool ended = false;
  for (const os::ProcessEntry& entry : os::ListProcesses()) {
    if (!os::StartsWithNoCase(entry.name, program)) continue;
    const auto process = os::Process::Open(entry.id);
    if (!process || !process->Terminate(0)) continue;
    os::Sleep(kTimeToEnd);
    ended = true;
  }
  return ended;
}

}  // namespace updater
