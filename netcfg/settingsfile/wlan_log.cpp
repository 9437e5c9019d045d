#include "netcfg/settingsfile/wlan_log.h"

#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr os::Path kLogFile = u"\\TEMP\\WLANLOG.TXT";
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string FitLine(std::string_view text, size_t room) {
  if (room < kLineEnd.size()) return {};
  return std::string(os::CutMultibyte(text, room - kLineEnd.size())).append(kLineEnd);
}

WlanLog WlanLog::WlanLogOpen(Mode mode) {
  const auto creation = mode == Mode::kTruncate ? os::Creation::kCreateAlways : os::Creation::kOpenAlways;
  auto file = os::File::Open(kLogFile, os::Access::kWrite, creation, os::Share::kReadWrite);
  WlanLog log;
  if (file && file->Seek(0, os::Origin::kEnd)) log.file_ = std::move(*file);
  return log;
}

void WlanLog::Write(std::string_view lines) {
  if (file_) file_->Write(os::TextBytes(lines)).Ignore();
}

}  // namespace netcfg
