#include "cabsetup.h"
#include "updater/swusetup/package_setup.h"

namespace {

updater::PackageSetup& Setup() {
  static updater::PackageSetup setup({UPDATER_VERSION});
  return setup;
}

}  // namespace

int32_t Install_Init(uint32_t /*parent*/, int32_t /*first_call*/, int32_t /*previously_installed*/,
                     const char16_t* /*folder*/) {
  Setup().CompareVersions();
  return SETUP_CONTINUE;
}

int32_t Install_Exit(uint32_t /*parent*/, const char16_t* folder, uint16_t /*failed_folders*/,
                     uint16_t /*failed_files*/, uint16_t /*failed_keys*/, uint16_t /*failed_values*/,
                     uint16_t /*failed_shortcuts*/) {
  if (folder != nullptr) Setup().Install(folder);
  return SETUP_DONE;
}

int32_t Uninstall_Init(uint32_t /*parent*/, const char16_t* /*folder*/) { return SETUP_CONTINUE; }

int32_t Uninstall_Exit(uint32_t /*parent*/) {
  updater::DeleteLegacyFiles();
  return SETUP_DONE;
}
