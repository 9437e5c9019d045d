/*
 * Sets the registry values that decide whether an installation may reset the terminal or ask for a
 * destination, and starts the installer on a package. The answer of SetupMayReset, read before
 * anything is changed, is what EndUnattended needs to restore the reset.
 */
#include "tools/common/packages.h"

#include "platform/shell/shell.h"
#include "tools/common/files.h"

namespace tools {
namespace {

constexpr os::Path kInstaller = u"\\Windows\\wceload.exe";
constexpr auto kInstallerKey = os::LocalMachine(u"SOFTWARE\\Apps\\Microsoft Application Installer");
constexpr std::u16string_view kResetValue = u"Reset";

}  // namespace

std::u16string RunnerLink() {
  return os::JoinPath(shell::SpecialFolder(shell::Folder::kStartUp).value_or({}), u"pkgrunner.lnk");
}

bool SetupMayReset() { return os::ReadDword(kServicePackKey, kResetValue).value_or(1) != 0; }

os::Status AllowSetupReset(bool allowed) { return os::WriteDword(kServicePackKey, kResetValue, allowed); }

os::Status AllowDestinationQuestion(bool allowed) { return os::WriteDword(kInstallerKey, u"fAskDest", allowed); }

bool BeginUnattended(bool reset_was_allowed) {
  if (!AllowSetupReset(false) || AllowDestinationQuestion(false)) return true;
  AllowSetupReset(reset_was_allowed).Ignore();
  return false;
}

void EndUnattended(bool reset_was_allowed) {
  AllowSetupReset(reset_was_allowed).Ignore();
  // The question is turned on whatever it was before; only the reset has an earlier state to
  // return to.
  AllowDestinationQuestion(true).Ignore();
}

std::vector<std::u16string> PackagesIn(os::Path folder) { return FilesMatching(folder, u"*.cab"); }

os::Result<os::Process> StartInstaller(os::Path package) {
  // The quotes keep a path with spaces together as one argument.
  return os::Process::Start(kInstaller, u'"' + std::u16string(package) + u'"');
}

}  // namespace tools
