// Switching a unit on and off, running programs on it, and its clock and log.
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/command.h"

namespace host {
namespace {

bool HasDisplay() {
  // A variable that is set but empty counts as not set.
  const auto is_set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

void Boot(const Call& call) {
  posix::UnitControl(call.unit_folder).Boot({.headless = call.flags.contains("--headless") || !HasDisplay()});
}

void Run(const Call& call) {
  const posix::UnitControl unit = call.RunningUnit();
  if (!call.flags.contains("--wait")) {
    unit.Start(call.Wide(0), call.Wide(1));
    return;
  }
  const auto exit_code = unit.Run(call.Wide(0), call.Wide(1));
  // Fail must not return here, since the next line dereferences the exit code.
  if (!exit_code) Fail(fmt::format("the unit was reset or stopped before {} ended", call.words[0]));
  fmt::print("exit 0x{:08X}\n", *exit_code);
  // The code is already printed, so the command only has to end with a failing status, without an
  // error message.
  if (*exit_code != 0) throw QuietFailure();
}

// Replaces this process with the program, whose exit status thus becomes the command's own.
void Exec(const Call& call) {
  std::vector<std::string> settings = call.RunningUnit().MemberEnvironment();
  // putenv keeps the pointer instead of copying the text, so the loop takes references and
  // `settings` must live until execvp.
  for (std::string& setting : settings) putenv(setting.data());
  std::vector<std::string> words = call.words;
  // These pointers lead into `words`, which must not change from here on. execvp needs the null at
  // the end to find the last argument.
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  execvp(arguments.front(), arguments.data());
  // Reached only if execvp failed, since on success it does not return.
  Fail(fmt::format("{}: {}", words.front(), std::strerror(errno)));
}

// Prints a file and all that is added to it, until it is interrupted or the file's folder goes.
void Follow(const std::filesystem::path& file) {
  const posix::Descriptor changes(inotify_init1(IN_CLOEXEC));
  // Watching the folder and not the file also covers a log that is replaced. The watch starts
  // before the first read, so text added in between leaves an event waiting and is not missed.
  if (inotify_add_watch(changes.get(), file.parent_path().c_str(), IN_MODIFY | IN_DELETE_SELF) < 0) {
    Fail(fmt::format("cannot watch {}: {}", file.string(), std::strerror(errno)));
  }
  off_t printed = 0;
  std::array<char, 4096> events;
  // The first pass prints what is already there. Each later one waits for an event, whose content
  // does not matter, because the file is compared with `printed` anyway.
  do {
    const posix::Descriptor log(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    // A file shorter than what was printed has been started anew: with 5000 bytes printed and 300
    // now present, all 300 are printed.
    if (lseek(log.get(), 0, SEEK_END) < printed) printed = 0;
    lseek(log.get(), printed, SEEK_SET);
    const auto added = posix::ReadAll(log.get());
    if (!added) Fail(fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
    // Output that can no longer be written, as when a pipe's reader has gone, ends the command
    // without an error.
    if (!posix::WriteAll(STDOUT_FILENO, *added)) return;
    printed += std::ssize(*added);
  } while (read(changes.get(), events.data(), events.size()) > 0 && exists(file.parent_path()));
}

void Log(const Call& call) {
  const posix::UnitControl unit = call.AnyUnit();
  if (call.flags.contains("--follow")) {
    Follow(unit.LogFile());
  } else {
    fmt::print("{}", unit.Log());
  }
}

void Advance(const Call& call) { call.RunningUnit().Advance(os::Milliseconds(call.Number(0))); }

// Handlers that use RunningUnit refuse a stopped unit; boot and log do without it.
const CommandTable kCommands{
    {"boot", "[--headless]", "Starts the unit, a factory one if its folder is new; in a window if there is a display",
     Boot},
    {"off", "", "Stops the unit in order", [](const Call& call) { call.RunningUnit().Off(); }},
    {"reset", "", "Resets the unit and waits until it is ready", [](const Call& call) { call.RunningUnit().Reset(); }},
    {"cut", "", "Cuts the unit's power", [](const Call& call) { call.RunningUnit().Cut(); }},
    {"run", "[--wait] PROGRAM [LINE]", "Starts a program of the terminal; --wait prints its exit code", Run},
    {"exec", "PROGRAM [ARG...]", "Runs a host program as a process of the terminal", Exec},
    {"log", "[--follow]", "Prints the debug output; --follow goes on printing", Log},
    {"advance", "MS", "Moves the unit's clock on", Advance},
};

}  // namespace
}  // namespace host
