// The start of every program of the terminal.
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/process.h"
#include "platform/loader/attachment.h"
#include "platform/posix/unit.h"

const bool kProgramAttachesLibraries = true;

int main(int /*argc*/, char** argv) {
  if (!posix::IsMember()) {
    std::fprintf(stderr, "%s runs on a unit: start it with `handheld run`\n", argv[0]);
    return EXIT_FAILURE;
  }
  if (!posix::AttachLinkedLibraries()) os::ExitProcess(os::Number(os::Error::kAttachFailed));
  const std::u16string command_line = os::CommandLine();
  os::ExitProcess(ProgramMain(command_line));
}
