// PkgRunner.exe: started once from the StartUp folder, it installs the staged packages and resets the terminal.
#include <algorithm>

#include "directdsv.h"
#include "platform/files/file_system.h"
#include "tools/common/files.h"
#include "tools/common/packages.h"

namespace tools {
namespace {

using Names = std::vector<std::u16string>;

constexpr os::Path kPackageFolder = u"\\Temp\\install";
constexpr bool kResetAllowed = true;

Names InstalledPackages() {
  const auto apps = os::RegistryKey::Open(kAppsKey);
  if (!apps) return {};
  Names names = apps->SubkeyNames().value_or({});
  std::erase_if(names, [&](const std::u16string& name) {
    const auto record = apps->OpenSubkey(name);
    return !record || record->ReadDword(kInstalledValue).value_or(0) == 0;
  });
  return names;
}

// Without its record a package is not offered for removal.
void DeleteFirstNewRecord(const Names& installed_before) {
  const Names installed = InstalledPackages();
  const auto added = std::ranges::find_if(
      installed, [&](const std::u16string& name) { return std::ranges::count(installed_before, name) == 0; });
  if (added != installed.end()) os::DeleteKey(os::LocalMachine(os::JoinPath(kAppsKey.path, *added))).Ignore();
}

// The installer's last exit code, or the reason why it could not be started.
os::Result<uint32_t> RunInstallers() {
  uint32_t last_result = 0;
  for (const std::u16string& package : PackagesIn(kPackageFolder)) {
    const auto installer = StartInstaller(package);
    if (!installer) return installer.error();
    installer->Wait();
    last_result = installer->ExitCode();
  }
  return last_result;
}

void InstallStagedPackages() {
  const Names installed_before = InstalledPackages();
  if (!BeginUnattended(kResetAllowed)) return;
  const os::Result<uint32_t> last_result = RunInstallers();
  if (!last_result) return EndUnattended(kResetAllowed);
  if (AllowSetupReset(true) && !AllowDestinationQuestion(true)) return;
  if (*last_result == 0) DeleteFirstNewRecord(installed_before);
}

}  // namespace
}  // namespace tools

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  tools::InstallStagedPackages();
  os::DeleteFile(tools::RunnerLink()).Ignore();
  tools::RemoveEmptyFolders(tools::kPackageFolder);
  DSVSoftReset();
  return 0;
}
