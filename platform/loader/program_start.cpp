// The start of every program of the terminal.
#include <cstdio>
#include <cstdlib>

#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "platform/loader/attachment.h"
#include "platform/posix/unit.h"

const bool kProgramAttachesLibraries = true;

namespace {

// A program that the host has started, as `handheld exec` or a debugger does, has its line from the arguments.
std::u16string CommandLine(int argc, char** argv) {
  if (std::u16string line = os::CommandLine(); !line.empty()) return line;
  std::string line;
  for (int index = 1; index < argc; ++index) line.append(index > 1 ? " " : "").append(argv[index]);
  return os::ToWide(line);
}

}  // namespace

int main(int argc, char** argv) {
  if (!posix::IsMember()) {
    std::fprintf(stderr, "%s runs on a unit: start it with `handheld run`\n", argv[0]);
    return EXIT_FAILURE;
  }
  if (!posix::AttachLinkedLibraries()) os::ExitProcess(os::Number(os::Error::kAttachFailed));
  const std::u16string command_line = CommandLine(argc, argv);
  os::ExitProcess(ProgramMain(command_line));
}
