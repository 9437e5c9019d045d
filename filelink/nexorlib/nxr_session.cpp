#include "filelink/nexorlib/nxr_session.h"

#include "filelink/nexorlib/link_thread.h"
#include "platform/base/text.h"

namespace nexor {
namespace {

// A timer that the window may also carry, which is no time-out of the port.
constexpr uint32_t kIgnoredTimerId = 2;

class CallbackWindow : public ui::Window {
 public:
  explicit CallbackWindow(PortSignals& signals) : signals_(signals) {
    Create({.class_name = u"NXR\tCallback", .title = u"NXRCB", .style = ui::kHidden | ui::kDisabled});
  }

 private:
  void OnTimer(uint32_t id) override {
    if (id != kIgnoredTimerId) signals_.Raise(PortSignals::kTimeOut);
  }

  PortSignals& signals_;
};

void ApplyRegistry(const OpenRequest& request, LinkSettings& settings) {
  settings.plain_irda = ReadLinkSetting(u"WIN98MODE").value_or(0) != 0;
  settings.tcp_port = static_cast<uint16_t>(ReadLinkSetting(u"PORT").value_or(request.tcp_port));
  settings.waits = ReadWaitSettings({});
  if (request.compatible_waits) {
    settings.waits.connect = request.compatible_waits->connect;
    settings.waits.receive = request.compatible_waits->receive;
  }
}

}  // namespace

std::optional<os::SerialSettings> SerialSettingsOf(const NXRCOMSET& codes) {
  constexpr uint32_t kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
  constexpr os::Parity kParities[] = {os::Parity::kOdd, os::Parity::kEven, os::Parity::kNone};
  if (codes.speed < NXR_B1200 || codes.speed > NXR_B115K || codes.data_length != NXR_DATA_8 ||
      codes.parity < NXR_PARITY_ODD || codes.parity > NXR_PARITY_NONE || codes.stop_bits < NXR_STOP_1 ||
      codes.stop_bits > NXR_STOP_2) {
    return std::nullopt;
  }
  return os::SerialSettings{.speed = kSpeeds[codes.speed - NXR_B1200],
                            .parity = kParities[codes.parity - NXR_PARITY_ODD],
                            .stop_bits = static_cast<uint8_t>(codes.stop_bits),
                            .handshake = true};
}

int32_t NxrSession::Open(const OpenRequest& request) {
  const os::Lock lock(section_);
  if (const int32_t refusal = control_.CheckMayOpen(); refusal != NXR_OK) return refusal;
  auto settings = ChoosePort(request);
  if (!settings) return control_.RefuseParameter();
  ApplyRegistry(request, *settings);

  link_thread_ = {};
  callback_window_ = std::make_unique<CallbackWindow>(control_.signals());
  terminal_.HoldAutomaticPowerOff();
  control_.BeginSession(*settings, request.window, request.message);
  const auto link = std::make_shared<LinkThread>(terminal_.build(), *settings, request.compatible_waits.has_value(),
                                                 control_, *callback_window_);
  if (auto thread = os::Thread::Start("file link", [link] { link->Run(); })) {
    link_thread_ = *std::move(thread);
  } else {
    control_.RecordError({.word = status::kCannotOpenPort, .system_error = thread.error()});
    control_.ReportOpenFailed();
  }
  return NXR_HANDLE;
}

int32_t NxrSession::Close(int32_t handle, uint16_t end_status) {
  const os::Lock lock(section_);
  const int32_t result = control_.RequestClose(handle, end_status);
  if (result == NXR_OK) terminal_.ReleaseAutomaticPowerOff();
  return result;
}

void NxrSession::Abandon() {
  const os::Lock lock(section_);
  control_.Silence();
  link_thread_ = {};
  callback_window_.reset();
  control_.ForgetSession();
  terminal_.ReleaseAutomaticPowerOff();
}

std::optional<LinkSettings> NxrSession::ChoosePort(const OpenRequest& request) const {
  if (request.mode != NXR_CLIENT && request.mode != NXR_SERVER) return std::nullopt;
  const bool is_client = request.mode == NXR_CLIENT;
  const std::string port = os::ToUpper(request.port);
  LinkSettings settings{.mode = is_client ? LinkMode::kClient : LinkMode::kServer};

  if (port.size() == 4 && port >= "COM1" && port <= "COM9") {
    const auto serial = request.serial ? SerialSettingsOf(*request.serial) : std::nullopt;
    if (!terminal_.HasComPort() || !is_client || !serial) return std::nullopt;
    settings.device = DeviceKind::kSerial;
    settings.port_digit = port.back();
    settings.serial = *serial;
  } else if (port.starts_with("IRDA")) {
    settings.device = DeviceKind::kIrda;
  } else if (port == "LAN" && is_client) {
    settings.device = DeviceKind::kLan;
    settings.address = request.address.substr(0, kLongestAddress);
  } else if (port.starts_with("USB") && terminal_.HasUsbPort()) {
    SelectUsbPort(settings);
  } else {
    return std::nullopt;
  }
  return settings;
}

}  // namespace nexor
