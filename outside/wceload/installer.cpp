/*
 * Installs and removes packages, with a registry record per package as the link between the two.
 * An installation places and loads the setup library, lets it agree or cancel, places the files,
 * writes the record and reports the failures to the library. A removal reads the folder, the file
 * names and the library's path back from that record. The "Instl" value decides whether a package
 * counts as installed.
 */
#include "outside/wceload/installer.h"

#include "cabsetup.h"
#include "outside/wceload/package.h"
#include "platform/files/file_system.h"
#include "platform/loader/library.h"
#include "platform/registry/registry.h"

namespace wceload {
namespace {

constexpr uint32_t kNoWindow = 0;

// The values of a package's record.
constexpr std::u16string_view kInstalled = u"Instl";
constexpr std::u16string_view kPackageFile = u"CabFile";
constexpr std::u16string_view kFolder = u"InstlDir";
constexpr std::u16string_view kFolderCount = u"InstlDirCnt";  // 0 keeps the folder from being removed
constexpr std::u16string_view kFiles = u"InstlFiles";
constexpr std::u16string_view kSetupFile = u"SetupDll";

std::u16string RecordKey(std::u16string_view name) { return os::JoinPath(u"SOFTWARE\\Apps", name); }

// The setup library stays there for the removal.
std::u16string SetupPath(const Package& package) {
  // The empty path stands for no setup library: Load accepts it and DeleteSetupLibrary skips it.
  if (!package.setup) return {};
  // Folders inside the package are dropped: "bin\setup.dll" of package "Demo" becomes
  // "\Windows\AppMgr\Demo\setup.dll".
  return os::JoinPath(os::JoinPath(u"\\Windows\\AppMgr", package.name), os::FileNameOf(package.setup->name));
}

// A package without a setup library, and an entry that the library lacks, agree to everything.
class SetupLibrary {
 public:
  bool Load(os::Path path) {
    if (path.empty()) return true;
    auto library = os::Library::Load(path);
    // A library that is named but does not load is a failure, unlike one that the package never
    // had.
    if (!library) return false;
    library_ = *std::move(library);
    return true;
  }

  template <typename Entry, typename... Arguments>
  int32_t Call(const char* name, Arguments... arguments) const {
    Entry* const entry = library_ ? library_->Find<Entry>(name) : nullptr;
    return entry != nullptr ? entry(kNoWindow, arguments...) : SETUP_CONTINUE;
  }

 private:
  std::optional<os::Library> library_;
};

// A file that is there already is left alone, since an installer that is just ending may still have it loaded.
bool Place(os::Path path, const os::Buffer& contents) {
  // A missing file never equals the contents, not even empty ones, so an empty file is still
  // created.
  if (os::ReadFile(path) == contents) return true;
  return os::CreateFolders(os::FolderOf(path)) && os::ReplaceFile(path, contents);
}

uint16_t PlaceFiles(const Package& package) {
  uint16_t failures = 0;
  for (const PackedFile& file : package.files) {
    // A failure does not end the loop, so the setup library is told the full number.
    if (!Place(os::JoinPath(package.folder, file.name), file.contents)) ++failures;
  }
  return failures;
}

bool Record(const Package& package, os::Path package_file) {
  std::vector<std::u16string> names;
  names.reserve(package.files.size());
  for (const PackedFile& file : package.files) names.push_back(file.name);
  const auto key = os::RegistryKey::Create(os::LocalMachine(RecordKey(package.name)));
  // The chain stops at the first failure and writes the installed mark last, so a first
  // installation with an incomplete record does not count as installed.
  return key && key->WriteString(kPackageFile, package_file) && key->WriteString(kFolder, package.folder) &&
         key->WriteDword(kFolderCount, 1) && key->Write(kFiles, os::RegistryValue::MultiString(names)) &&
         key->WriteString(kSetupFile, SetupPath(package)) && key->WriteDword(kInstalled, 1);
}

// What the setup library or the user has moved away or added is left alone.
void DeleteFiles(const os::RegistryKey& record, const std::u16string& folder) {
  const auto names = record.Read(kFiles).value_or({}).AsMultiString().value_or({});
  for (const std::u16string& name : names) {
    os::DeleteFile(os::JoinPath(folder, name)).Ignore();
    // Goes up from the innermost folder: for "a\b\c.txt" it tries "a\b", then "a". A folder that
    // still holds files stays until the turn of its last one.
    for (os::Path below = os::FolderOf(name); !os::FileNameOf(below).empty(); below = os::FolderOf(below)) {
      os::RemoveFolder(os::JoinPath(folder, below)).Ignore();
    }
  }
  if (record.ReadDword(kFolderCount).value_or(0) != 0) os::RemoveFolder(folder).Ignore();
}

Outcome RunRemoval(const os::RegistryKey& record, os::Path setup_path) {
  const std::u16string folder = record.ReadString(kFolder).value_or({});
  SetupLibrary setup;
  if (!setup.Load(setup_path)) return Outcome::kFailed;
  // Asked before anything is deleted, so a refusal leaves the package as it was.
  if (setup.Call<decltype(Uninstall_Init)>("Uninstall_Init", folder.c_str()) != SETUP_CONTINUE) {
    return Outcome::kCancelled;
  }
  DeleteFiles(record, folder);
  // The record stays, so that what runs after a removal can still find the package file.
  if (!record.WriteDword(kInstalled, 0)) return Outcome::kFailed;
  setup.Call<decltype(Uninstall_Exit)>("Uninstall_Exit");
  return Outcome::kDone;
}

void DeleteSetupLibrary(os::Path path) {
  // The folder is tried only once the library itself is gone.
  if (!path.empty() && os::DeleteFile(path)) os::RemoveFolder(os::FolderOf(path)).Ignore();
}

Outcome RunInstallation(const Package& package, os::Path package_file, bool installed_before) {
  SetupLibrary setup;
  // The library is loaded from its place on disk, so it has to be put there first.
  if (package.setup && !Place(SetupPath(package), package.setup->contents)) return Outcome::kFailed;
  if (!setup.Load(SetupPath(package))) return Outcome::kFailed;
  const char16_t* const folder = package.folder.c_str();
  if (setup.Call<decltype(Install_Init)>("Install_Init", 1, installed_before, folder) != SETUP_CONTINUE) {
    return Outcome::kCancelled;
  }
  const uint16_t failed_folders = os::CreateFolders(folder) ? 0 : 1;
  const uint16_t failed_files = PlaceFiles(package);
  const uint16_t failed_keys = Record(package, package_file) ? 0 : 1;
  constexpr uint16_t kNone = 0;
  // Called even after failures, whose counts it receives; what was placed is not rolled back.
  setup.Call<decltype(Install_Exit)>("Install_Exit", folder, failed_folders, failed_files, failed_keys, kNone, kNone);
  return failed_folders + failed_files + failed_keys == 0 ? Outcome::kDone : Outcome::kFailed;
}

}  // namespace

Outcome Install(os::Path package_file) {
  const auto package = ReadPackage(package_file);
  if (!package) return Outcome::kBadRequest;
  const bool installed_before = os::ReadDword(os::LocalMachine(RecordKey(package->name)), kInstalled).value_or(0) != 0;
  // This must be found out before RunInstallation, which puts the library there itself.
  const bool had_setup = package->setup && os::FileExists(SetupPath(*package));
  const Outcome outcome = RunInstallation(*package, package_file, installed_before);
  // A library from an earlier installation is kept, since the removal of that one still needs it.
  if (outcome == Outcome::kCancelled && !had_setup) DeleteSetupLibrary(SetupPath(*package));
  // After a failure the package file stays, so the installation can be tried again.
  if (outcome == Outcome::kDone) os::DeleteFile(package_file).Ignore();
  return outcome;
}

Outcome Uninstall(std::u16string_view name) {
  const auto record = os::RegistryKey::Open(os::LocalMachine(RecordKey(name)));
  // A removed package keeps its record with the mark at 0, so removing it twice gives kBadRequest.
  if (!record || record->ReadDword(kInstalled).value_or(0) == 0) return Outcome::kBadRequest;
  const std::u16string setup_path = record->ReadString(kSetupFile).value_or({});
  const Outcome outcome = RunRemoval(*record, setup_path);
  // RunRemoval has returned, so its hold on the library is gone and the file can be deleted.
  if (outcome == Outcome::kDone) DeleteSetupLibrary(setup_path);
  return outcome;
}

}  // namespace wceload
