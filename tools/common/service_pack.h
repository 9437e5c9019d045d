// Where the service pack keeps its things. Its setup library and FixRollback must agree on them.
#pragma once

#include "platform/files/path.h"
#include "platform/registry/registry.h"

namespace tools {

inline constexpr os::Path kExtractionFolder = u"\\Temp\\ServicePack";
inline constexpr os::Path kBackupFolder = u"\\Temp\\ServicePackOld";
inline constexpr os::Path kRollbackProgram = u"FixRollback.exe";

// The cabinet installer's record of the package, and the value that names the package file.
inline constexpr auto kPackageRecord = os::LocalMachine(u"SOFTWARE\\Apps\\VANTO ServicePack 1.04");
inline constexpr std::u16string_view kPackageFileValue = u"CabFile";

}  // namespace tools
