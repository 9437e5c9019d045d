// A module that is run: it puts a shortcut into the StartUp folder, waits while "\hang" exists, and exits with the
// number that it is given.
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/shell/shell.h"

uint32_t ProgramMain(std::u16string_view command_line) {
  const auto startup = shell::SpecialFolder(shell::Folder::kStartUp);
  shell::CreateShortcut(os::JoinPath(*startup, u"new.lnk"), u"\\Windows\\control.exe").Ignore();
  if (os::FileExists(u"\\hang")) os::Sleep(os::kForever);
  return static_cast<uint32_t>(os::ParseNumber(os::ToUtf8(command_line)).value_or(0));
}
