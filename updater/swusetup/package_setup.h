// Installing the updater itself, often from within a run of the updater that is being replaced. Failures are absorbed:
// the installer is always told that all went well.
#pragma once

#include <array>

#include "updater/common/engine.h"

namespace updater {

// The files of this and of earlier versions.
void DeleteLegacyFiles();

class PackageSetup {
 public:
  using FileVersion = std::array<uint16_t, 4>;

  explicit PackageSetup(FileVersion package_version) : package_version_(package_version) {}

  // Before the package is unpacked.
  void CompareVersions();
  // After it has been unpacked into `folder`. It does nothing unless the package is newer. It may end the process.
  void Install(os::Path folder);

 private:
  // Tells whether every one was moved.
  bool MoveMatching(os::Path folder, os::Path pattern, os::Path to_folder);
  void TakeOverSettings(os::Path folder);
  void EnsureTerminalNumber();
  void RestartUpdater();

  const FileVersion package_version_;
  bool newer_package_ = true;
  CSwuEngine engine_;
};

}  // namespace updater
