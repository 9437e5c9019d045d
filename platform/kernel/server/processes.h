// The unit's processes as the host runs them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/path.h"
#include "platform/kernel/server/objects.h"

namespace kernel {

struct ProcessObject : Object {
  bool IsSignalledFor(ThreadId) const override { return ended; }

  // Its file name.
  std::string Name() const;
  uint32_t ExitCode() const;

  // The end itself comes a moment later, and shows on `watch`. The first exit code that is given holds.
  void Kill(uint32_t code);
  // Collects the host's status, once `watch` is readable. Returns the signal that it crashed with, or 0.
  int Reap();

  // Passes on to the unit's console what has come through `start_output` so far, and keeps the end of it. Closes the
  // pipe once the program has let go of it.
  void ForwardStartOutput();
  // Why a program that ended before it joined could not start: the last line that it wrote, else its exit code.
  std::string StartFailure() const;

  ProcessId id = 0;
  std::u16string path;
  std::u16string command_line;
  posix::Descriptor watch;
  posix::Descriptor file_hold;
  // A program's standard error until it joins, so that the reason why the host could not load it reaches the log.
  posix::Descriptor start_output;
  std::string start_output_tail;
  bool joined = false;
  bool is_service = false;
  uint32_t threads = 0;
  std::optional<uint32_t> exit_code;
  bool killed = false;
  bool ended = false;
  bool ended_by_reset = false;
};

using ProcessPointer = std::shared_ptr<ProcessObject>;

// The errors are those of os::Process::Start.
os::Result<ProcessPointer> StartProgram(os::Path path, std::u16string command_line);

// A host program of the build's libexec/. kFileNotFound: this build has none of that name.
os::Result<ProcessPointer> StartService(const std::string& name, std::vector<std::string> arguments);

// A process that the host has started, and that joins.
os::Result<ProcessPointer> AdoptProcess(ProcessId id, std::u16string name);

}  // namespace kernel
