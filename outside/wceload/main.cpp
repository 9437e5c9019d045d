// The cabinet installer. It asks no questions, and writes each command line and its outcome to the debug output.
//
//   wceload [/noaskdest] "PACKAGE FILE"
//   wceload /uninstall "NAME"
#include "outside/wceload/faults.h"
#include "outside/wceload/installer.h"
#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/process.h"

namespace wceload {
namespace {

bool Strikes(std::string_view fault, os::Path package_file) {
  const auto row = kFaults.Find(fault);
  return row && os::MatchesPattern(os::FileNameOf(package_file), os::ToWide(row->at(0)));
}

Outcome Run(std::u16string_view command_line) {
  std::u16string subject;
  bool uninstall = false;
  for (std::u16string& word : os::SplitCommandLine(command_line)) {
    if (os::EqualsNoCase(word, u"/uninstall")) uninstall = true;
    if (!word.starts_with(u'/')) subject = std::move(word);
  }
  if (subject.empty()) return Outcome::kBadRequest;
  if (uninstall) return Uninstall(subject);
  if (Strikes(kHang, subject)) os::Sleep(os::kForever);
  return Strikes(kFail, subject) ? Outcome::kFailed : Install(subject);
}

}  // namespace
}  // namespace wceload

uint32_t ProgramMain(std::u16string_view command_line) {
  os::DebugPrint("[wceload] {}\r\n", os::ToUtf8(command_line));
  const auto exit_code = static_cast<uint32_t>(wceload::Run(command_line));
  os::DebugPrint("[wceload] exit {}\r\n", exit_code);
  return exit_code;
}
