// A program that does what its command line says.
#include <unistd.h>

#include <csignal>

#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/kernel/system.h"
#include "platform/kernel/thread.h"

namespace {

// Another thread writes a word, sets an event and then a pipe; this one reads the pipe, waits for `awaited` and returns
// the word. The pipe makes the order in time certain, but tells the thread checker of none.
uint32_t ReadWordAfter(std::u16string_view awaited) {
  const auto written = os::Event::Create(u"written", os::ResetMode::kManual);
  const auto other = os::Event::Create(u"other", os::ResetMode::kManual, true);
  const auto waited = os::Event::Open(awaited);
  int pipe_ends[2];
  if (!written || !other || !waited || pipe(pipe_ends) != 0) return 2;
  uint32_t word = 0;
  const auto writer = os::Thread::Start("writer", [&] {
    word = 1;
    written->Set();
    const char byte = 0;
    (void)!write(pipe_ends[1], &byte, 1);
  });
  char byte;
  if (!writer || read(pipe_ends[0], &byte, 1) != 1 || !waited->Wait()) return 2;
  return word;
}

}  // namespace

uint32_t ProgramMain(std::u16string_view command_line) {
  if (command_line.starts_with(u"read after ")) return ReadWordAfter(command_line.substr(11));
  if (command_line == u"crash") raise(SIGABRT);
  if (command_line == u"wait") os::Sleep(os::kForever);
  if (command_line == u"reset") os::ResetSystem(os::ResetKind::kSoft);
  const std::string report = os::ToUtf8(os::ProgramPath()) + "|" + os::ToUtf8(command_line);
  return os::WriteFile(u"\\report.txt", os::TextBytes(report)) ? 0xF800 : 1;
}
