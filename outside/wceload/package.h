// A package is a cabinet with the file "manifest.txt", in UTF-8:
//
//   name=VANTO ServicePack 1.04     its key under "SOFTWARE\Apps"
//   folder=\Temp\ServicePack        where its other files go
//   setup=MR4800Setup.dll           its setup library (include/cabsetup.h), if it has one
//
// add_cabinet (cmake/cabinet.cmake) makes one.
#pragma once

#include "outside/wceload/cabinet.h"
#include "platform/files/path.h"

namespace wceload {

struct Package {
  std::u16string name;
  std::u16string folder;
  std::optional<PackedFile> setup;
  std::vector<PackedFile> files;
};

// Nothing when the file is not a whole and sound package.
std::optional<Package> ReadPackage(os::Path path);

}  // namespace wceload
