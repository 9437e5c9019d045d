// The unit's files.
#include <fcntl.h>
#include <fmt/core.h>

#include <cerrno>
#include <cstring>

#include "host/command.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace host {
namespace {

[[noreturn]] void FailOnHost(const std::string& path, int error) {
  Fail(fmt::format("{}: {}", path, std::strerror(error)));
}

void Put(const Call& call) {
  const std::string& source = call.words[0];
  const posix::Descriptor file(open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) FailOnHost(source, errno);
  const auto contents = posix::ReadAll(file.get());
  if (!contents) FailOnHost(source, errno);

  call.AnyUnit();
  const std::u16string target = call.Wide(1);
  if (const os::Path folder = os::FolderOf(target); !folder.empty()) Check(os::CreateFolders(folder), call.words[1]);
  Check(os::ReplaceFile(target, *contents), call.words[1]);
}

void Get(const Call& call) {
  call.AnyUnit();
  const os::Buffer contents = Checked(os::ReadFile(call.Wide(0)), call.words[0]);
  const std::string& target = call.words[1];
  const posix::Descriptor file(open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file || !posix::WriteAll(file.get(), contents)) FailOnHost(target, errno);
}

void List(const Call& call) {
  call.AnyUnit();
  const std::u16string path = call.Wide(0);
  const auto entries = Checked(os::FolderExists(path) ? os::ListFolder(path) : os::FindFiles(path), call.words[0]);
  for (const os::FileInfo& entry : entries) {
    const os::CalendarTime time = os::ToCalendar(os::ToLocal(entry.written));
    fmt::print("{}-{:02}-{:02} {:02}:{:02} {:>10} {}\n", time.year, time.month, time.day, time.hour, time.minute,
               entry.is_folder() ? "<folder>" : std::to_string(entry.size), os::ToUtf8(entry.name));
  }
}

const CommandTable kCommands{
    {"put", "HOST TERMINAL", "Copies a file into the unit, and makes the folders that it needs", Put},
    {"get", "TERMINAL HOST", "Copies a file out of the unit", Get},
    {"ls", "TERMINAL", "Lists a folder of the unit, or the files that fit a pattern", List},
};

}  // namespace
}  // namespace host
