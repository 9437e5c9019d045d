#include "netcfg/airprobe/model/survey_log.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/kernel/clock.h"

namespace netcfg {
namespace {

constexpr os::Path kLogFile = u"\\Temp\\SiteSurvey.txt";
constexpr int64_t kLargestLog = 6144;

std::string Snapshot(std::span<const SurveyStation> stations) {
  const os::CalendarTime now = os::LocalTime();
  std::string block = fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}\r\n", now.year, now.month, now.day, now.hour,
                                  now.minute, now.second);
  for (const SurveyStation& station : stations) {
    block += fmt::format("{} {} {}\r\n", os::ToMultibyte(station.ssid), station.signal, station.channel);
  }
  return block;
}

void KeepTail(os::File& file) {
  std::array<uint8_t, kLargestLog> tail;
  if (!file.Seek(-kLargestLog, os::Origin::kEnd) || file.Read(tail) != tail.size()) return;
  std::string_view kept = os::AsText(tail);
  if (const size_t line_end = kept.find('\n'); line_end != kept.npos) kept.remove_prefix(line_end + 1);
  if (file.Seek(0) && file.Write(os::TextBytes(kept))) file.Truncate().Ignore();
}

}  // namespace

void WriteSurveyLog(std::span<const SurveyStation> stations) {
  auto file = os::File::Open(kLogFile, os::Access::kReadWrite, os::Creation::kOpenAlways);
  if (!file || !file->Seek(0, os::Origin::kEnd) || !file->Write(os::TextBytes(Snapshot(stations)))) return;
  if (file->Seek(0, os::Origin::kEnd).value_or(0) > kLargestLog) KeepTail(*file);
}

}  // namespace netcfg
