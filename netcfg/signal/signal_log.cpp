#include "netcfg/signal/signal_log.h"

#include <fmt/core.h>

#include <utility>

#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace netcfg {
namespace {

constexpr os::Path kLogFile = u"\\temp\\SignalStrengthLog.txt";
constexpr os::Path kBackupFile = u"\\temp\\SignalStrengthLog.bak";
constexpr uint64_t kFullLog = 102400;
constexpr uint64_t kFirstView = 1024;

uint64_t LogSize() { return os::GetFileInfo(kLogFile).value_or({}).size; }

}  // namespace

std::string Sample::BssidText() const { return os::ToHex(bssid, ":"); }

Sample TakeSample(const os::ndis::Uio& uio) {
  Sample sample;
  if (IsConnected(uio) != true) return sample;
  sample.bssid = uio.Query<os::ndis::MacAddress>(kAdapterName, os::ndis::OID_802_11_BSSID).value_or(sample.bssid);
  sample.channel = uio.Query<int32_t>(kAdapterName, OID_VENDOR_CURRENT_CHANNEL).value_or(sample.channel);
  sample.dbm = uio.Query<int32_t>(kAdapterName, OID_VENDOR_AVERAGE_RSSI).value_or(sample.dbm);
  return sample;
}

void LogSample(const Sample& sample) {
  const os::CalendarTime now = os::LocalTime();
  const std::string line = fmt::format("{:04}/{:02}/{:02},{:02}:{:02}:{:02},{:04},{:02},{},{:02}\r\n", now.year,
                                       now.month, now.day, now.hour, now.minute, now.second, sample.dbm,
                                       sample.percentage(), sample.BssidText(), sample.channel);

  // A log that cannot be saved grows on.
  if (LogSize() >= kFullLog) os::MoveFileOver(kLogFile, kBackupFile).Ignore();
  os::AppendToFile(kLogFile, os::TextBytes(line)).Ignore();
}

LogFollower::LogFollower() : position_(std::max(LogSize(), kFirstView) - kFirstView) {}

std::u16string LogFollower::ReadNewText() {
  auto file = os::File::Open(kLogFile, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kReadWrite);
  const os::Result<uint64_t> size = file ? file->Seek(0, os::Origin::kEnd) : file.error();
  if (!size) return {};
  if (*size < position_) {  // it has started anew
    position_ = 0;
    inside_a_line_ = false;
  }

  os::Buffer added(*size - position_);
  if (!file->Seek(static_cast<int64_t>(position_)) || file->Read(added) != added.size()) return {};
  position_ = *size;

  std::string_view text = os::AsText(added);
  if (std::exchange(inside_a_line_, false)) text.remove_prefix(text.find('\n') + 1);
  return os::FromMultibyte(text);
}

}  // namespace netcfg
