#include "updater/common/update_log.h"

#include "platform/files/file_system.h"
#include "platform/kernel/clock.h"

namespace updater {
namespace {

// The part of a time stamp that is the day.
constexpr size_t kDayLength = 8;

std::u16string TimeStamp() {
  const os::CalendarTime now = os::LocalTime();
  return os::ToWide(
      fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", now.year, now.month, now.day, now.hour, now.minute, now.second));
}

bool Replaces(const SwuModule& offered, Version installed) {
  return installed == kNoVersion || (offered.versiondown ? offered.version < installed : offered.version > installed);
}

SwuModule NeverInstalled(SwuModule module) {
  module.state = ModuleState::kInstalled;
  module.date.clear();
  module.version = kNoVersion;
  return module;
}

}  // namespace

CSwuUpdateLog::CSwuUpdateLog(CSwuUpdateCatalog saved) : catalog_(std::move(saved)) {
  for (SwuModule& module : std::exchange(catalog_.modules, {})) Add(std::move(module));
}

CSwuUpdateLog CSwuUpdateLog::NewFor(const CSwuConfig& config) {
  return CSwuUpdateLog(
      {.title = CreateLogFileName(config), .date = TimeStamp().substr(0, kDayLength), .savepath = u"SwuUpdate"});
}

void CSwuUpdateLog::Add(SwuModule module) {
  index_[module.module] = catalog_.modules.size();
  catalog_.modules.push_back(std::move(module));
}

bool CSwuUpdateLog::Compare(CSwuUpdateCatalog& offered) {
  bool needs_update = false;
  for (SwuModule& module : offered.modules) {
    if (Find(module.module) == nullptr) Add(NeverInstalled(module));
    if (!Replaces(module, Find(module.module)->version)) continue;
    module.state = ModuleState::kToFetch;
    needs_update = true;
  }
  return needs_update;
}

void CSwuUpdateLog::Stamp(std::u16string_view module, Version version) {
  if (SwuModule* const entry = Find(module)) {
    entry->version = version;
    entry->date = TimeStamp();
  }
}

std::string CSwuUpdateLog::Csv(const CSwuConfig& config) const {
  std::u16string lines;
  for (const SwuModule& entry : catalog_.modules) {
    lines += Fill("{},{},{},      ,{},{},{},1\r\n", config.store_code, config.ht_no, entry.date.substr(0, kDayLength),
                  entry.title, entry.module, VersionText(entry.version));
  }
  return os::ToMultibyte(lines);
}

SwuModule* CSwuUpdateLog::Find(std::u16string_view module) {
  const auto found = index_.find(module);
  return found == index_.end() ? nullptr : &catalog_.modules[found->second];
}

std::u16string CreateLogFileName(const CSwuConfig& config) {
  return Fill("{}-{}SwuUpdate.log", config.store_code, config.ht_no);
}

std::u16string CreateLogPathName(const CSwuConfig& config) {
  return std::u16string(kTempFolder) + CreateLogFileName(config);
}

bool WriteCsvLog(const CSwuUpdateLog& log, const CSwuConfig& config) {
  // The identities of a first configuration come from the server.
  const std::u16string path = CreateLogPathName(config);
  return !os::Climbs(path) && os::CreateFolders(kTempFolder) && os::ReplaceFile(path, os::TextBytes(log.Csv(config)));
}

}  // namespace updater
