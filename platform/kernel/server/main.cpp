// Started by posix::UnitControl::Boot as: kernel FOLDER headless|window flowing|stopped
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/kernel/server/kernel.h"
#include "platform/posix/unit.h"

namespace {

// The unit's processes inherit all this, so nothing of the caller's shell may show through.
void PrepareInheritance(const posix::UnitControl& unit) {
  fcntl(kernel::kListenerDescriptor, F_SETFD, FD_CLOEXEC);
  fcntl(kernel::kUnitLockDescriptor, F_SETFD, FD_CLOEXEC);
  signal(SIGCHLD, SIG_DFL);
  for (const std::string& setting : unit.MemberEnvironment()) {
    const size_t equals = setting.find('=');
    setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
  }
  // Every thread of the unit takes three descriptors here.
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() != 3 || chdir(arguments[0].c_str()) != 0) return EXIT_FAILURE;
  posix::SelectUnit(arguments[0]);
  PrepareInheritance(posix::UnitControl(arguments[0]));
  kernel::Kernel(posix::Listener(posix::Descriptor(kernel::kListenerDescriptor)),
                 posix::Descriptor(kernel::kUnitLockDescriptor),
                 {.headless = arguments[1] == "headless", .clock_stopped = arguments[2] == "stopped"})
      .Run();
}
