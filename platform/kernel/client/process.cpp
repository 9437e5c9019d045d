/*
 * Starts, opens, lists and ends processes by asking the kernel, and tells the calling process
 * about itself. Its program path and command line are the texts it received on joining the unit,
 * and are empty for an outsider. ExitProcess takes its steps in a fixed order, because the kernel
 * must have the exit code before the process is gone.
 */
#include "platform/kernel/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/client/call.h"
#include "platform/kernel/client/membership.h"
#include "platform/loader/attachment.h"

namespace os {

using kernel::Ask;
using kernel::Call;

Result<Process> Process::Start(std::u16string_view path, std::u16string_view command_line) {
  ByteWriter tail;
  posix::WriteText(tail, path);
  posix::WriteText(tail, command_line);
  const auto answer = Ask({Call::kStartProcess}, tail.bytes());
  if (!answer) return answer.error;
  return Process(Handle(answer.a), answer.b);
}

Result<Process> Process::Open(uint32_t id) {
  const auto answer = Ask({.call = Call::kOpenProcess, .a = id});
  if (!answer) return answer.error;
  return Process(Handle(answer.a), id);
}

uint32_t Process::ExitCode() const { return Ask({Call::kGetExitCode, handle_.number()}).a; }

Status Process::Terminate(uint32_t exit_code) const {
  return Ask({Call::kTerminate, handle_.number(), exit_code}).error;
}

std::vector<ProcessEntry> ListProcesses() {
  const auto answer = Ask({Call::kListProcesses});
  ByteReader reader(answer.tail);
  // Field a of the answer is the number of entries, and the tail holds a U32 and then a text for
  // each. Braces evaluate their items from left to right, which keeps the two reads in that order.
  std::vector<ProcessEntry> entries;
  while (entries.size() < answer.a) entries.push_back({reader.U32(), posix::ReadWideText(reader)});
  return entries;
}

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

std::u16string ProgramPath() {
  const auto* membership = kernel::Membership::Current();
  return membership ? membership->program_path : std::u16string();
}

std::u16string CommandLine() {
  const auto* membership = kernel::Membership::Current();
  return membership ? membership->command_line : std::u16string();
}

// Static objects are not destroyed: other threads may be using them.
void ExitProcess(uint32_t exit_code) {
  // Libraries are detached while the process can still make calls. The kernel is told the full
  // exit code, and stdio is flushed by hand because _Exit does not do it.
  posix::DetachAllLibraries();
  Ask({.call = Call::kSetOwnExitCode, .a = exit_code});
  std::fflush(nullptr);
  // The host keeps only 8 bits of an exit status, so 256 would look like 0; larger codes become
  // 255 instead.
  std::_Exit(exit_code <= UINT8_MAX ? static_cast<int>(exit_code) : UINT8_MAX);
}

}  // namespace os
