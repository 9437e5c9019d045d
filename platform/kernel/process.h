#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/kernel/handle.h"

// Every program defines this. The command line is raw and does not hold the program's name; the result is the exit
// code. When it returns, the libraries are detached and the process ends with all its threads.
uint32_t ProgramMain(std::u16string_view command_line);

namespace os {

inline constexpr uint32_t kStillRunning = 259;
inline constexpr uint32_t kCrashed = 0xC0000005;

// A handle to a process, signalled once it has ended and all that it held is free. Closing it leaves the process alone.
class Process {
 public:
  // A bare name is looked for in \Windows and then in the root, and ".exe" may be left out. kFileNotFound,
  // kPathNotFound: there is no such file. kBadExecutable: it is no program.
  static Result<Process> Start(std::u16string_view path, std::u16string_view command_line = {});
  // kInvalidParameter: no such process is running.
  static Result<Process> Open(uint32_t id);

  // kStillRunning until the end.
  uint32_t ExitCode() const;
  // Ends it at once, without detaching its libraries. kAccessDenied: it is part of the system.
  Status Terminate(uint32_t exit_code) const;

  WaitResult Wait(Deadline deadline = kForever) const { return os::Wait(*this, deadline); }
  operator Waitable() const { return handle_.waitable(); }
  uint32_t id() const { return id_; }

 private:
  Process(Handle handle, uint32_t id) : handle_(std::move(handle)), id_(id) {}

  Handle handle_;
  uint32_t id_;
};

struct ProcessEntry {
  uint32_t id;
  std::u16string name;  // the program's file name, with ".exe"
};

std::vector<ProcessEntry> ListProcesses();
uint32_t CurrentProcessId();

// The terminal path that this process was started from. A host program counts as lying in \Windows.
std::u16string ProgramPath();
std::u16string CommandLine();

// As returning from ProgramMain, from any thread.
[[noreturn]] void ExitProcess(uint32_t exit_code);

}  // namespace os
