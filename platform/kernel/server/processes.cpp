/*
 * Runs the unit's programs and services as host processes and follows each through a pidfd.
 * StartProgram and StartService go through Spawn, which starts the child with its standard error
 * on a pipe; Spawn and AdoptProcess both leave it to Watch to make the ProcessObject. Ending has
 * two steps: Kill notes the exit code and sends the signal, and Reap, called once `watch` is
 * readable, settles the exit code and sets `ended`.
 */
#include "platform/kernel/server/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "platform/loader/search.h"
#include "platform/posix/unit.h"

namespace kernel {
namespace {

constexpr std::u16string_view kProgramExtension = u".exe";

os::Result<ProcessPointer> Watch(ProcessId id, std::u16string path) {
  auto process = std::make_shared<ProcessObject>();
  process->id = id;
  process->path = std::move(path);
  process->watch = posix::WatchProcess(id);
  if (!process->watch) return os::Error::kNotEnoughMemory;
  return process;
}

std::u16string PathOfHostProgram(std::u16string name) {
  if (!os::EndsWithNoCase(name, kProgramExtension)) name += kProgramExtension;
  return os::JoinPath(posix::kWindowsFolder, name);
}

// The program's standard error is a pipe to the kernel until the program joins and takes the console in its place.
os::Result<ProcessPointer> Spawn(std::vector<std::string> words, std::u16string path) {
  // The pointers lead into `words`, so its strings must stay unchanged until posix_spawn has
  // returned.
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  int pipe_ends[2];
  // Close-on-exec keeps both ends out of other programs, where a stray writing end would hide that
  // this program has let go. The copy that dup2 makes on standard error lacks the flag and so
  // survives the exec.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return os::Error::kNotEnoughMemory;
  posix::Descriptor kernel_end(pipe_ends[0]);
  const posix::Descriptor program_end(pipe_ends[1]);
  fcntl(kernel_end.get(), F_SETFL, O_NONBLOCK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, program_end.get(), STDERR_FILENO);

  pid_t id = 0;
  const int error = posix_spawn(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error == ENOMEM || error == EAGAIN) return os::Error::kNotEnoughMemory;
  if (error != 0) return os::Error::kBadExecutable;

  // Without a watch the kernel could never learn of the end, so the child is killed and also
  // waited for, or it would stay a zombie.
  auto process = Watch(id, std::move(path));
  if (!process) {
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
    return process;
  }
  (*process)->start_output = std::move(kernel_end);
  return process;
}

}  // namespace

std::string ProcessObject::Name() const { return os::ToUtf8(os::FileNameOf(path)); }

uint32_t ProcessObject::ExitCode() const { return ended ? exit_code.value_or(0) : os::kStillRunning; }

void ProcessObject::Kill(uint32_t code) {
  if (ended) return;
  if (!exit_code) exit_code = code;
  killed = true;
  // The pidfd names this very process, even if the host has since given its number to another.
  syscall(SYS_pidfd_send_signal, watch.get(), SIGKILL, nullptr, 0);
}

int ProcessObject::Reap() {
  // For a process that is not the kernel's child this finds nothing, and its own parent has the status.
  siginfo_t status{};
  waitid(P_PIDFD, watch.get(), &status, WEXITED | WNOHANG);
  ended = true;
  watch = {};
  file_hold = {};
  // A code noted by Kill wins over the host's status, so a death by that SIGKILL does not count as
  // a crash.
  if (exit_code || status.si_pid == 0) return 0;
  const bool exited = status.si_code == CLD_EXITED;
  exit_code = exited ? static_cast<uint32_t>(status.si_status) : os::kCrashed;
  return exited ? 0 : status.si_status;
}

void ProcessObject::ForwardStartOutput() {
  constexpr size_t kTailKept = 1024;
  std::array<char, 4096> chunk;
  ssize_t count = 0;
  while ((count = read(start_output.get(), chunk.data(), chunk.size())) > 0) {
    const std::string_view text(chunk.data(), static_cast<size_t>(count));
    posix::WriteAll(STDERR_FILENO, os::TextBytes(text));
    start_output_tail.append(text);
    // A tail of 1000 bytes that gets 100 more loses its first 76.
    if (start_output_tail.size() > kTailKept) start_output_tail.erase(0, start_output_tail.size() - kTailKept);
  }
  // A count of 0 means that no writer is left. EAGAIN means only that the pipe is empty for now,
  // so it stays open.
  if (count == 0 || errno != EAGAIN) start_output = {};
}

// From "note\n/lib/a.so: not found\r\n" this makes "not found". "error: not found" stays whole, as
// no slash comes before its colon.
std::string ProcessObject::StartFailure() const {
  std::string_view text = start_output_tail;
  while (text.ends_with('\n') || text.ends_with('\r')) text.remove_suffix(1);
  if (const size_t line_end = text.rfind('\n'); line_end != std::string_view::npos) text.remove_prefix(line_end + 1);
  if (text.empty()) return fmt::format("it ended with exit code {}", exit_code.value_or(0));
  // The host's linker begins with the host path of the program, which tells a user nothing.
  if (const size_t colon = text.find(": ");
      colon != std::string_view::npos && text.substr(0, colon).find('/') != std::string_view::npos)
    text.remove_prefix(colon + 2);
  return std::string(text);
}

os::Result<ProcessPointer> StartProgram(os::Path path, std::u16string command_line) {
  auto executable = posix::SearchExecutable(path, kProgramExtension);
  if (!executable) return executable.error();
  // The host gets no command line as arguments; it is kept raw in the object. The hold on the file
  // lasts until Reap.
  auto process = Spawn({executable->host_path}, executable->terminal_path);
  if (process) {
    (*process)->command_line = std::move(command_line);
    (*process)->file_hold = std::move(executable->hold);
  }
  return process;
}

os::Result<ProcessPointer> StartService(const std::string& name, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), posix::BuildFolder() + "/libexec/" + name);
  // Checked here because Spawn would report a missing file as kBadExecutable, while
  // Kernel::StartNextService skips a service only on kFileNotFound.
  if (access(arguments[0].c_str(), F_OK) != 0) return os::Error::kFileNotFound;
  auto process = Spawn(std::move(arguments), PathOfHostProgram(os::ToWide(name)));
  if (process) (*process)->is_service = true;
  return process;
}

os::Result<ProcessPointer> AdoptProcess(ProcessId id, std::u16string name) {
  return Watch(id, PathOfHostProgram(std::move(name)));
}

}  // namespace kernel
