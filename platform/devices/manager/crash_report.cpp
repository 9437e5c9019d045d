#include "platform/devices/manager/crash_report.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/posix/descriptor.h"
#include "platform/posix/unit.h"
#include "platform/posix/unit_folder.h"

namespace devices {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr unsigned kReportSeconds = 10;

std::array<struct sigaction, NSIG> earlier_actions;
thread_local const char* present_driver = nullptr;
// Found beforehand, since a handler of signals must not allocate: the crash may have come inside the allocator.
std::string log_path;

// For a thread that a driver or a model has started itself: the outermost of their modules on its stack.
std::string_view OwnerOfThread() {
  std::array<void*, 128> frames;
  for (int frame = backtrace(frames.data(), frames.size()); frame-- > 0;) {
    Dl_info module;
    if (!dladdr(frames[frame], &module)) continue;
    const std::string_view path = module.dli_fname;
    const size_t name = path.rfind('/') + 1;
    if (path.ends_with(".dll") || path.ends_with(".DLL") || path.substr(0, name).ends_with("/sim/")) {
      return path.substr(name);
    }
  }
  return "(unknown)";
}

void Report(int signal, siginfo_t* info, void*) {
  // The crash may have left a lock held that the report needs.
  alarm(kReportSeconds);
  sigaction(signal, &earlier_actions[signal], nullptr);

  std::array<char, 512> line;
  const auto written = fmt::format_to_n(line.data(), line.size(), "Device manager: the driver {} has crashed (SIG{})\n",
                                        present_driver ? present_driver : OwnerOfThread(), sigabbrev_np(signal));
  const posix::Descriptor log(open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, DEFFILEMODE));
  posix::WriteAll(log.get(), os::TextBytes({line.data(), std::min(written.size, line.size())}));

  // A fault happens again on return, and then shows a debugger or a sanitizer where it really was.
  if (info->si_code <= 0 || signal == SIGTRAP) raise(signal);
}

}  // namespace

void ReportCrashes() {
  log_path = posix::UnitFolder() + posix::kLogFile;
  // The first call loads the unwinder, which a signal handler cannot.
  void* frame;
  backtrace(&frame, 1);

  struct sigaction action {};
  action.sa_sigaction = Report;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (const int signal : kFatalSignals) sigaction(signal, &action, &earlier_actions[signal]);
}

InDriver::InDriver(const std::string& file_name) : outer_(std::exchange(present_driver, file_name.c_str())) {}
InDriver::~InDriver() { present_driver = outer_; }

}  // namespace devices
