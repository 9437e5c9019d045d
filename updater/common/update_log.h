// The record of every module that the terminal has met, with the version and the time of its installation. It is kept
// as a catalog, "SwuConfig.log", and reported to the server as a CSV file.
#pragma once

#include <map>

#include "updater/common/catalog.h"
#include "updater/common/config.h"

namespace updater {

class CSwuUpdateLog {
 public:
  CSwuUpdateLog() = default;
  explicit CSwuUpdateLog(CSwuUpdateCatalog saved);

  // An empty log of today, for the terminal that the configuration describes.
  static CSwuUpdateLog NewFor(const CSwuConfig& config);

  const CSwuUpdateCatalog& catalog() const { return catalog_; }

  // Of several entries with one file name, the last counts.
  void Add(SwuModule module);

  // Marks the catalog's modules that need an update, and tells whether there are any. Those that are new to the log
  // enter it, without a version.
  bool Compare(CSwuUpdateCatalog& offered);

  // Records an installation, now. A name that the log lacks changes nothing.
  void Stamp(std::u16string_view module, Version version);

  // In the system's code page.
  std::string Csv(const CSwuConfig& config) const;

 private:
  SwuModule* Find(std::u16string_view module);

  CSwuUpdateCatalog catalog_;
  std::map<std::u16string, size_t, std::less<>> index_;
};

// The CSV file's folder, which ends with a backslash, its name and its path.
inline constexpr os::Path kTempFolder = u"\\Temp\\";
std::u16string CreateLogFileName(const CSwuConfig& config);
std::u16string CreateLogPathName(const CSwuConfig& config);

bool WriteCsvLog(const CSwuUpdateLog& log, const CSwuConfig& config);

}  // namespace updater
