// A catalog lists the modules of one part of the terminal's software, and how each is installed.
#pragma once

#include "updater/common/document.h"

namespace updater {

// Kept in the downloaded catalog, so that a run can resume. A file may hold any other number.
enum class ModuleState : int32_t {
  kInstalled = 0,
  kToFetch = 1,
  kFetched = 2,
  kAfterReset = 3,  // fetched, and to be installed after the next reset
};

struct SwuModule {
  bool operator==(const SwuModule&) const = default;

  ModuleState state = ModuleState::kInstalled;
  std::u16string title;
  std::u16string module;  // the file's name, and its key in the update log
  Version version = 0;
  std::u16string date;
  std::u16string type;
  std::u16string destination;
  bool copytowork = false;  // it is installed only after a reset
  bool execution = false;
  bool reset = true;
  std::u16string parameter;
  bool deleted = false;
  bool versiondown = false;  // it replaces a higher version, not a lower one
  int32_t size = 0;
  std::u16string checksum;
  bool disp = true;  // its title is shown
  bool read_only = false;
};

struct CSwuUpdateCatalog {
  // What is wrong with it; nothing when it can be used.
  std::optional<std::u16string> Validate() const;

  bool operator==(const CSwuUpdateCatalog&) const = default;

  std::u16string title;
  Version version = 0;
  std::u16string date;
  std::u16string savepath;  // the server's folder with the modules
  std::vector<SwuModule> modules;
};

// Reads and validates. The path is only for the message.
Parsed<CSwuUpdateCatalog> ParseCatalog(os::Path path, os::Bytes contents);
Parsed<CSwuUpdateCatalog> LoadCatalog(os::Path path);

// Nothing when a text cannot be written as XML.
std::optional<std::string> CatalogDocument(const CSwuUpdateCatalog& catalog);

}  // namespace updater
