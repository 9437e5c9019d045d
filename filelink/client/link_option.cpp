#include "filelink/client/link_option.h"

#include <algorithm>

#include "platform/base/text.h"

namespace nexor {
namespace {

constexpr std::string_view kCom1 = "COM1";
constexpr std::string_view kIrda = "IRDA";
constexpr std::string_view kLan = "LAN";
constexpr std::string_view kUsb = "USB";

constexpr uint32_t kSerialSpeeds[] = {9600, 19200, 38400, 57600, 115200};
constexpr uint32_t kIrdaSpeeds[] = {9600, 38400, 115200};
constexpr uint32_t kDefaultSerialSpeed = 19200;

constexpr char kWaitsForPeer = 'H';
constexpr char kWaitsWithoutLimit = 'I';

// The keyword that a capitalised text begins with; empty if there is none.
std::string_view DeviceKeyword(std::string_view text, const Dialect& dialect) {
  for (const std::string_view keyword : {kCom1, kIrda, kLan, kUsb}) {
    if (text.starts_with(keyword) && (keyword != kUsb || dialect.has_usb)) return keyword;
  }
  return {};
}

std::string ReadText(std::u16string_view name) {
  return os::ToMultibyte(os::ReadString(kSettingsKey, name).value_or({}));
}
std::string ConfiguredDevice() { return os::ToUpper(ReadText(u"DEVNM")); }

bool IsAmong(uint32_t speed, std::span<const uint32_t> speeds) {
  return std::ranges::find(speeds, speed) != speeds.end();
}

}  // namespace

bool LinkOption::ParseLinkOption(std::string_view token) {
  constexpr std::string_view kStart = "/Y={";
  constexpr size_t kLongestDevice = 4;
  if (!token.starts_with(kStart) || !token.ends_with('}')) return false;
  const auto fields = os::Split(token.substr(kStart.size(), token.size() - kStart.size() - 1), ',');
  if (fields.size() != 3 || fields[0].size() > kLongestDevice || fields[1].size() > kLongestAddress ||
      fields[2].size() > 1) {
    return false;
  }
  device_ = DeviceKeyword(fields[0], dialect_);
  mode_ = fields[2].empty() ? '\0' : fields[2].front();
  const bool mode_fits = mode_ == 0 || mode_ == kWaitsWithoutLimit || (mode_ == kWaitsForPeer && device_ != kLan);
  return device_.empty() == fields[0].empty() && mode_fits && ParseSecondField(fields[1]);
}

bool LinkOption::ParseSecondField(std::string_view field) {
  if (field.empty()) {
    if (!device_.empty() && device_ != kIrda) speed_ = kDefaultSerialSpeed;
    return true;
  }
  names_speed_or_address_ = true;
  for (const uint32_t speed : kSerialSpeeds) {
    if (!field.starts_with(std::to_string(speed))) continue;
    speed_ = speed;
    return true;
  }
  address_ = field;
  return device_ == kLan;
}

bool LinkOption::ApplyLinkSettings(LinkSettings& settings) const {
  // Speeds are kept in hundreds.
  constexpr uint32_t kSpeedStep = 100;
  const uint32_t speed =
      names_speed_or_address_ ? speed_ : ReadLinkSetting(u"BAUD").value_or(speed_) / kSpeedStep * kSpeedStep;
  settings.address = names_speed_or_address_ ? address_ : ReadText(u"ADDR");
  if (settings.address.size() > kLongestAddress) settings.address.clear();
  settings.tcp_port = static_cast<uint16_t>(ReadLinkSetting(u"PORT").value_or(kDefaultTcpPort));
  settings.mode = mode_ == kWaitsForPeer ? LinkMode::kServer : LinkMode::kClient;
  if (mode_ == kWaitsWithoutLimit) settings.waits.connect = 0s;
  settings.waits = ReadWaitSettings(settings.waits);

  const std::string_view device = device_.empty() ? DeviceKeyword(ConfiguredDevice(), dialect_) : device_;
  if (device == kLan) {
    settings.device = DeviceKind::kLan;
    return true;
  }
  if (device != kCom1 && device != kUsb) return IsAmong(speed, kIrdaSpeeds);
  settings.device = DeviceKind::kSerial;
  settings.serial.speed = speed;
  if (device == kUsb) SelectUsbPort(settings);
  return IsAmong(speed, kSerialSpeeds);
}

bool HasLinkDefaults(const Dialect& dialect) {
  const std::string device = ConfiguredDevice();
  return !device.empty() && DeviceKeyword(device, dialect) == device && !ReadText(u"ADDR").empty();
}

}  // namespace nexor
