// A setup library that writes down its calls, and cancels while "\cancel" exists.
#include <fmt/core.h>

#include "cabsetup.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace {

int32_t Note(const std::string& call) {
  // Looked up anew at each call, so every line of the log shows whether the package's file was in
  // place at that step.
  const bool placed = os::FileExists(u"\\Program Files\\Sample\\資料\\notes.txt");
  os::AppendToFile(u"\\calls", os::TextBytes(fmt::format("{} placed={}\n", call, placed))).Ignore();
  // The call is logged before the answer is chosen, so a call that cancels is in the log too. The
  // test can switch the answer between runs by moving one file.
  return os::FileExists(u"\\cancel") ? SETUP_CANCEL : SETUP_CONTINUE;
}

}  // namespace

int32_t Install_Init(uint32_t, int32_t, int32_t previously_installed, const char16_t* folder) {
  return Note(fmt::format("Install_Init {} {}", previously_installed, os::ToUtf8(folder)));
}

int32_t Install_Exit(uint32_t, const char16_t*, uint16_t, uint16_t failed_files, uint16_t, uint16_t, uint16_t) {
  return Note(fmt::format("Install_Exit {}", failed_files));
}

int32_t Uninstall_Init(uint32_t, const char16_t*) { return Note("Uninstall_Init"); }

int32_t Uninstall_Exit(uint32_t) { return Note("Uninstall_Exit"); }
