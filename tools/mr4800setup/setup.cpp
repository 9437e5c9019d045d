#include "tools/mr4800setup/setup.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "tools/common/files.h"
#include "tools/common/packages.h"
#include "tools/common/service_pack.h"
#include "tools/common/system_image.h"
#include "tools/mr4800setup/package_files.h"
#include "tools/mr4800setup/package_values.h"
#include "tools/mr4800setup/target.h"
#include "tools/mr4800setup/version.h"

namespace tools {
namespace {

constexpr std::u16string_view kVersion = u"1.04";
constexpr std::u16string_view kVersionValue = u"Version";
constexpr auto kSubPackageTime = 300s;

constexpr std::optional<int> PackVersion(std::u16string_view text) { return VersionNumber(text, {0, 2, 3}); }

bool IsInstalledAlready() {
  return PackVersion(os::ReadString(kServicePackKey, kVersionValue).value_or({})) >= PackVersion(kVersion);
}

// It has always been stored without its NUL.
os::Status RecordVersion() {
  auto version = os::RegistryValue::String(kVersion);
  version.data.resize(kVersion.size() * sizeof(char16_t));
  return os::WriteValue(kServicePackKey, kVersionValue, version);
}

// False unless the installer ran to its end for each. What it made of them is not asked.
bool InstallSubPackages() {
  const bool reset_was_allowed = SetupMayReset();
  if (!BeginUnattended(reset_was_allowed)) return false;
  const os::ScopeExit restore([&] { EndUnattended(reset_was_allowed); });

  // Under PkgRunner the service pack itself lies in the staging folder, and would start itself without end.
  const std::u16string own_package = os::ReadString(kPackageRecord, kPackageFileValue).value_or({});
  return std::ranges::all_of(PackagesIn(kStagingFolder), [&](const std::u16string& package) {
    if (os::EqualsNoCase(package, own_package)) return true;
    const auto installer = StartInstaller(package);
    return installer && installer->Wait(kSubPackageTime);
  });
}

}  // namespace

std::optional<Notice> ServicePackSetup::BeginInstallation() const {
  if (!IsThisTerminal(kTarget)) return Notice::kWrongTerminal;
  if (IsInstalledAlready()) return Notice::kVersionPresent;
  BackUpFiles(inventory_.files);
  return std::nullopt;
}

bool ServicePackSetup::FinishInstallation() const {
  const uint32_t generation = ImageGeneration();
  RetireEarlierPackages();
  const bool files_placed = PlaceFiles(inventory_.files, generation);
  RemoveEmptyFolders(kBackupFolder);
  RemoveEmptyFolders(kExtractionFolder);
  // The installer must not look for the extraction folder when the package is removed.
  os::WriteDword(kPackageRecord, u"InstlDirCnt", 0).Ignore();
  if (!files_placed) return false;

  const bool sub_packages_run = InstallSubPackages();
  RemoveEmptyFolders(kStagingFolder);
  if (!sub_packages_run) return false;

  RecordGeneration(generation).Ignore();
  return WriteRows(inventory_.install_values, generation) && RecordVersion();
}

std::optional<Notice> ServicePackSetup::BeginRemoval() {
  if (ImageGeneration() != kFirstGeneration) {
    removing_ = false;
    return Notice::kRemovalRefused;
  }
  BackUpFiles(inventory_.files);
  const auto rollback = std::ranges::find(inventory_.files, kRollbackProgram, &FileRow::name);
  if (rollback != inventory_.files.end()) RestoreFile(*rollback);
  os::DeleteValue(kServicePackKey, kVersionValue).Ignore();
  return std::nullopt;
}

std::optional<Notice> ServicePackSetup::FinishRemoval() const {
  if (!removing_) return std::nullopt;
  return WriteRow(inventory_.removal_value) ? Notice::kUninstallDone : Notice::kUninstallFailed;
}

void ServicePackSetup::RetireEarlierPackages() const {
  for (const os::KeyPath key : inventory_.obsolete_keys) os::DeleteKey(key).Ignore();
  for (const std::u16string_view name : inventory_.earlier_packages) {
    const auto record = os::RegistryKey::Open(os::LocalMachine(os::JoinPath(kAppsKey.path, name)));
    if (record) record->WriteDword(kInstalledValue, 0).Ignore();
  }
  for (const os::Path file : inventory_.earlier_package_files) {
    os::SetAttributes(file, os::attribute::kNormal).Ignore();
    os::DeleteFile(file).Ignore();
  }
}

}  // namespace tools
