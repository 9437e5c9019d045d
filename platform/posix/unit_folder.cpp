/*
 * Turns a folder into the selected unit. The folder is created if it is missing, then locked while
 * the code decides whether it holds a unit, is empty or belongs to something else. An empty one
 * gets the factory contents, and the marker file is what tells a complete unit from the rest. If
 * the making fails, the contents are removed again and the caller gets a ControlError.
 */
#include "platform/posix/unit_folder.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/database/host_side.h"
#include "platform/files/host_side.h"
#include "platform/posix/unit.h"
#include "platform/posix/unit_control.h"
#include "platform/registry/factory_values.h"

namespace posix {
namespace {

namespace fs = std::filesystem;

// Written last, so that only a complete unit has it.
constexpr char kMarkerFile[] = "/handheld-unit";

bool MakeFactoryUnit(const std::string& folder) {
  return mkdir((folder + kRunFolder).c_str(), S_IRWXU) == 0 && CreateFactoryFiles() && CreateFactoryRegistry() &&
         CreateDatabaseStore() &&
         Descriptor(open((folder + kMarkerFile).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, DEFFILEMODE));
}

void Empty(const std::string& folder) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored)) fs::remove_all(entry, ignored);
}

}  // namespace

void PrepareUnitFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const Descriptor lock(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!lock) throw ControlError(fmt::format("{} is not a folder and cannot be made one", folder));
  // Two processes that prepare the same folder take turns here. The second finds the marker that
  // the first has written and skips the making.
  flock(lock.get(), LOCK_EX);

  const bool is_unit = fs::exists(folder + kMarkerFile, error);
  if (!is_unit && !fs::is_empty(folder, error)) throw ControlError(fmt::format("{} is not a unit", folder));
  // The registry holds passwords and keys: whatever the umask, the unit's state is its owner's alone.
  fchmod(lock.get(), S_IRWXU);
  // The factory functions take no folder, so the unit has to be selected before MakeFactoryUnit
  // runs.
  if (UnitFolder() != folder || (!is_unit && !IsMember())) SelectUnit(folder);
  if (!is_unit && !MakeFactoryUnit(folder)) {
    Empty(folder);
    throw ControlError(fmt::format("cannot make a unit in {}", folder));
  }
}

}  // namespace posix
