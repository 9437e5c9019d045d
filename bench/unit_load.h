// What a unit's processes cost the host. Call these from inside the unit; the caller itself is left out.
#pragma once

#include <fmt/core.h>

#include <ctime>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/kernel/process.h"
#include "platform/posix/unit_control.h"

namespace bench {

inline double CpuSeconds(const std::vector<uint32_t>& processes) {
  double seconds = 0;
  for (const uint32_t process : processes) {
    clockid_t clock;
    timespec used{};
    if (clock_getcpuclockid(static_cast<pid_t>(process), &clock) == 0) clock_gettime(clock, &used);
    seconds += static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
  }
  return seconds;
}

// The number after the word `label` in a file of /proc/<process>.
inline double ProcessField(uint32_t process, std::string_view file, std::string_view label) {
  std::ifstream fields(fmt::format("/proc/{}/{}", process, file));
  double value = 0;
  for (std::string word; fields >> word;) {
    if (word == label && fields >> value) break;
  }
  return value;
}

// The unit's kernel, first, and its processes. The kernel is not among those that it lists: it is the parent of the
// device manager, which it starts at every boot. Its socket would not tell, since whoever boots the unit makes that.
inline std::vector<uint32_t> UnitProcesses() {
  std::vector<uint32_t> processes{0};
  for (const os::ProcessEntry& entry : os::ListProcesses()) {
    if (entry.id == os::CurrentProcessId()) continue;
    processes.push_back(entry.id);
    if (entry.name == u"devices.exe") {
      processes.front() = static_cast<uint32_t>(ProcessField(entry.id, "status", "PPid:"));
    }
  }
  if (processes.front() == 0) throw posix::ControlError("no device manager runs in the unit");
  return processes;
}

// A figure of the processes' memory summed, in KiB: "Pss:" is their proportional share of all that they use, and
// "Pss_Anon:" that of the part that no file holds.
inline double SummedMemoryKib(const std::vector<uint32_t>& processes, std::string_view label = "Pss:") {
  double kilobytes = 0;
  for (const uint32_t process : processes) kilobytes += ProcessField(process, "smaps_rollup", label);
  return kilobytes;
}

// Sleeps, and tells what share of one core the unit has used meanwhile.
inline double PercentOfACore(std::chrono::seconds span) {
  const std::vector<uint32_t> processes = UnitProcesses();
  const double before = CpuSeconds(processes);
  os::Sleep(span);
  return 100 * (CpuSeconds(processes) - before) / static_cast<double>(span.count());
}

}  // namespace bench
