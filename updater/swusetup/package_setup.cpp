#include "updater/swusetup/package_setup.h"

#include "devicecore.h"
#include "platform/files/file_system.h"
#include "platform/loader/file_version.h"
#include "platform/loader/library.h"
#include "platform/registry/registry.h"
#include "updater/common/processes.h"

namespace updater {
namespace {

constexpr os::Path kProgramFolder = u"\\Windows";
constexpr os::Path kUpdaterPath = u"\\Windows\\SwuUpdate.exe";
constexpr os::Path kOldManagementFolder = u"\\FlashDisk\\SWUUPDATE";
constexpr os::Path kOldParkingFolder = u"StTemp";

constexpr os::Path kLegacyFiles[] = {
    u"\\Windows\\SwuUpdate.del",
    u"\\Windows\\SwuUpdateIni.del",
    u"\\Windows\\SwuCommon.del",
    u"\\Windows\\SwuUpdateST.del",
    kUpdaterPath,
    u"\\Windows\\SwuUpdateIni.exe",
    u"\\Windows\\SwuCommon.dll",
    u"\\Windows\\SwuCommond.dll",
    u"\\Windows\\SwuUpdateST.exe",
    u"\\Windows\\スタートアップ\\SwuUpdateST.exe",
    u"\\Windows\\SwuNexor.exe",
    u"\\Windows\\SwuWatchdog.exe",
    u"\\Windows\\プログラム\\フィールドパッケージマネージャ.lnk",
    u"\\Windows\\スタートアップ\\SwuUpdate.lnk",
};

constexpr os::KeyPath kPackageRecords[] = {
    os::LocalMachine(u"SOFTWARE\\Apps\\VANTO フィールドパッケージマネージャV2"),
    os::LocalMachine(u"SOFTWARE\\Apps\\VANTO Field Package Manager 2.0"),
};

// The watchdog goes first, or it would miss the updater.
bool EndUpdaterProcesses() {
  bool ended = false;
  for (const std::u16string_view program : {kWatchdogProgram, kUpdaterProgram, {u"SwuUpdateST.exe"}}) {
    if (EndProcesses(program)) ended = true;
  }
  return ended;
}

std::optional<std::u16string> DeviceId() {
  const auto library = os::Library::Load(u"DeviceCore.dll");
  auto* const get = library ? library->Find<decltype(SysGetDeviceIDCode)>("SysGetDeviceIDCode") : nullptr;
  std::array<char16_t, 64> code{};
  if (get == nullptr || get(code.data()) != 1) return std::nullopt;
  return std::u16string(os::FieldText(code));
}

}  // namespace

void DeleteLegacyFiles() {
  for (const os::Path path : kLegacyFiles) os::DeleteFile(path).Ignore();
}

void PackageSetup::CompareVersions() {
  newer_package_ =
      !os::FileExists(kUpdaterPath) || os::ReadFileVersion(kUpdaterPath).value_or({}).parts < package_version_;
}

void PackageSetup::Install(os::Path folder) {
  if (!newer_package_) return;
  const bool stopped_updater = EndUpdaterProcesses();
  DeleteLegacyFiles();
  MoveMatching(folder, u"*.exe", kProgramFolder);
  MoveMatching(folder, u"*.dll", kProgramFolder);
  engine_.CreateShortcut(kUpdaterPath, u"フィールドパッケージマネージャ.lnk", shell::Folder::kPrograms);
  engine_.GetFolderPath();
  TakeOverSettings(folder);
  if (!engine_.ReadConfig()) return;
  EnsureTerminalNumber();
  if (stopped_updater) RestartUpdater();
}

bool PackageSetup::MoveMatching(os::Path folder, os::Path pattern, os::Path to_folder) {
  bool all_moved = true;
  for (const os::FileInfo& file : os::FindFiles(os::JoinPath(folder, pattern)).value_or({})) {
    if (file.is_folder()) continue;
    if (!engine_.MoveFileReplace(os::JoinPath(folder, file.name), os::JoinPath(to_folder, file.name))) {
      all_moved = false;
    }
  }
  return all_moved;
}

// The terminal's own files, from the earlier layout, win over those that the package brings. A folder stays while it
// holds a file that could not be moved.
void PackageSetup::TakeOverSettings(os::Path folder) {
  MoveMatching(folder, u"*.xml", engine_.management_folder());
  const bool settings_moved = MoveMatching(kOldManagementFolder, u"*.xml", engine_.management_folder());
  engine_.RemoveDirectoryTree(os::JoinPath(folder, u"Temp"));

  const std::u16string parked = os::JoinPath(folder, kOldParkingFolder);
  if (engine_.ParkShortcuts(parked)) engine_.RemoveDirectoryTree(parked);
  if (engine_.ParkShortcuts(os::JoinPath(kOldManagementFolder, kOldParkingFolder)) && settings_moved) {
    engine_.RemoveDirectoryTree(kOldManagementFolder);
  }
}

void PackageSetup::EnsureTerminalNumber() {
  std::u16string& number = engine_.config()->ht_no;
  if (const auto id = number.empty() ? DeviceId() : std::nullopt) {
    number = *id;
    engine_.SaveConfig();
  }
}

void PackageSetup::RestartUpdater() {
  const std::optional<bool> needed = engine_.CheckNeedUpdate();
  if (!needed) return;
  if (!*needed) return shell::Execute(kUpdaterPath, u"/Q").Ignore();
  for (const os::KeyPath record : kPackageRecords) os::DeleteKey(record).Ignore();
  shell::Execute(kUpdaterPath, u"/A").Ignore();
  // The resumed run starts the installer again, so this one must be out of its way.
  os::ExitProcess(0);
}

}  // namespace updater
