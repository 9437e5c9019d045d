// Running the cabinet installer over staged packages, with nobody there to answer it.
#pragma once

#include <vector>

#include "platform/files/path.h"
#include "platform/kernel/process.h"
#include "platform/registry/registry.h"

namespace tools {

// The installer has a subkey here for each package.
inline constexpr auto kAppsKey = os::LocalMachine(u"SOFTWARE\\Apps");
inline constexpr std::u16string_view kInstalledValue = u"Instl";

inline constexpr auto kServicePackKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Service Pack");

inline constexpr os::Path kStagingFolder = u"\\Temp\\Install";

// A package that is kept for some image generations only has its edition as a last extension: "a.cab.qe2".
inline os::Path WithoutEdition(os::Path name) { return name.substr(0, name.size() - os::ExtensionOf(name).size()); }

// The shortcut in the StartUp folder that has PkgRunner started at the next boot.
std::u16string RunnerLink();

// Whether a setup library resets the terminal when its package is installed. Unless told otherwise, it does.
bool SetupMayReset();
os::Status AllowSetupReset(bool allowed);
// Whether the installer asks where a package is to go.
os::Status AllowDestinationQuestion(bool allowed);

// Forbids both. False when the installer would still ask; the reset is then put back to `reset_was_allowed`.
[[nodiscard]] bool BeginUnattended(bool reset_was_allowed);
void EndUnattended(bool reset_was_allowed);

std::vector<std::u16string> PackagesIn(os::Path folder);
os::Result<os::Process> StartInstaller(os::Path package);

}  // namespace tools
