#include "netcfg/wifiapply2/bind_wait.h"

#include <memory>

#include "netcfg/common/adapter.h"
#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/registry/registry.h"

namespace netcfg {
namespace {

using os::ndis::Notification;

constexpr os::KeyPath kCredentialsKey = os::LocalMachine(u"Drivers\\VANTO\\wifiapply");
constexpr std::u16string_view kEapolKey = u"Comm\\EAPOL\\Config\\";

struct Subscription {
  os::ndis::Uio uio;
  os::MessageQueue queue;
};

std::shared_ptr<Subscription> SubscribeToBinds() {
  auto uio = os::ndis::Uio::Open();
  if (!uio) os::DebugPrint("NDISUIO_DEVICE_NAME Open Error({:x})\r\n", os::Number(uio.error()));
  auto queue = os::MessageQueue::Create({}, kNotificationQueue);
  if (!queue) return nullptr;
  // Without the driver the request goes to a handle that never opened, which no device takes.
  const os::Status requested =
      uio ? uio->RequestNotifications(*queue, Notification::kBound) : os::Status(os::Error::kInvalidHandle);
  if (!requested) {
    os::DebugPrint("NDISUIO notification request Error({:x})\r\n", os::Number(requested.error()));
    return nullptr;
  }
  return std::make_shared<Subscription>(std::move(*uio), std::move(*queue));
}

// A wait that fails ends too: the adapter may well be there.
void AwaitAdapter(const os::MessageQueue& queue) {
  while (const os::Result<os::Buffer> message = queue.Read()) {
    const auto bind = os::RecordFrom<Notification>(*message);
    if (bind && os::FieldText(bind->adapter) == kAdapterName) return;
  }
}

// Their reader expects the texts without a NUL.
void StoreCredentials(const WfaCredentials& credentials) {
  const auto store = [](std::u16string_view name, std::u16string_view text) {
    const os::Bytes bytes = os::TextBytes(text);
    os::WriteValue(kCredentialsKey, name, {os::ValueType::kString, {bytes.begin(), bytes.end()}}).Ignore();
  };
  store(u"User", credentials.user);
  store(u"Pass", credentials.pass);
  store(u"Domain", credentials.domain);
}

// Only the line of the second of the two lists ends with a line end.
void SetPreferredList(std::vector<os::wzc::PreferredNetwork> networks, std::string_view line_end) {
  uint32_t fields_set = 0;
  const os::Status status = os::wzc::SetPreferredList(kAdapterName, std::move(networks), fields_set);
  if (status) return;
  os::DebugPrint("WZCSetInterface() error dwStatus=0x{:X}, dwOutFlags=0x{:X}{}", os::Number(status.error()), fields_set,
                 line_end);
}

}  // namespace

void ForgetCredentials(const WfaPreparedConfig& config) {
  os::DeleteKey(kCredentialsKey).Ignore();
  const std::u16string ssid = os::FromMultibyte(config.network.record.ssid.text());
  os::DeleteKey(os::CurrentUser(std::u16string(kEapolKey) + ssid)).Ignore();
}

os::Thread StartBindWait(WfaPreparedConfig config) {
  std::shared_ptr<Subscription> subscription = SubscribeToBinds();
  if (!subscription) return {};

  auto body = [subscription = std::move(subscription), config = std::move(config)]() mutable {
    AwaitAdapter(subscription->queue);
    subscription.reset();
    if (os::ThreadCancelled()) return;

    if (!config.credentials.user.empty()) StoreCredentials(config.credentials);
    SetPreferredList({}, "");
    SetPreferredList({config.network}, "\r\n");
  };
  return os::Thread::Start("bind wait", std::move(body)).value_or(os::Thread());
}

}  // namespace netcfg
