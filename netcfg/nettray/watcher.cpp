#include "netcfg/nettray/watcher.h"

#include <algorithm>
#include <list>

#include "netcfg/common/adapter.h"
#include "netcfg/nettray/adapter_node.h"
#include "platform/base/text.h"
#include "platform/kernel/system.h"

namespace netcfg {
namespace {

using os::ndis::Notification;
using os::ndis::PhysicalMedium;

constexpr auto kGateTimeout = 5000ms;
constexpr size_t kLongestName = 50;

// Only the watcher's thread touches the list, so it needs no lock.
class AdapterList {
 public:
  explicit AdapterList(const os::ndis::Uio& uio) : uio_(uio) {}

  void Add(std::u16string_view full_name) {
    const std::u16string_view name = full_name.substr(0, kLongestName);
    if (std::ranges::find(nodes_, name, &AdapterNode::name) != nodes_.end()) return;
    std::shared_ptr<const NetUi> netui = LoadNetUi();
    if (!netui) return;

    gate_.Reset();
    nodes_.emplace_front(name, IsWireless(full_name), std::move(netui), gate_);
    gate_.Wait(kGateTimeout);
    nodes_.remove_if([](const AdapterNode& node) { return node.given_up(); });
  }

  void Remove(std::u16string_view full_name) {
    nodes_.remove_if([&](const AdapterNode& node) { return node.name() == full_name.substr(0, kLongestName); });
  }

 private:
  // It stays loaded for as long as a node holds it.
  std::shared_ptr<const NetUi> LoadNetUi() {
    if (auto loaded = netui_.lock()) return loaded;
    os::Result<os::Library> library = os::Library::Load(netui::kLibrary);
    if (!library) {
      kLog.Error("Could not load netui.dll({})", os::Number(library.error()));
      return nullptr;
    }
    auto loaded = std::make_shared<const NetUi>(std::move(*library));
    netui_ = loaded;
    return loaded;
  }

  bool IsWireless(std::u16string_view name) const {
    const auto adapter = uio_.QueryInformation(name);
    return adapter && (adapter->physical_medium == PhysicalMedium::kWirelessLan ||
                       (adapter->physical_medium == PhysicalMedium::kNative802_11 && adapter->emulates_802_3));
  }

  const os::ndis::Uio& uio_;
  const os::Event gate_;  // holds back the next change until an addition has settled
  std::weak_ptr<const NetUi> netui_;
  std::list<AdapterNode> nodes_;
};

bool AwaitShell() {
  const os::Result<os::Event> ready = os::Event::Open(os::kShellReadyEvent);
  return ready && ready->Wait();
}

}  // namespace

void WatchAdapters() {
  if (!AwaitShell()) return;
  const auto uio = os::ndis::Uio::Open();
  const auto queue = os::MessageQueue::Create({}, kNotificationQueue);
  // Asking first leaves no moment in which a bind is neither listed nor notified.
  if (!uio || !queue || !uio->RequestNotifications(*queue, Notification::kAll)) return;

  AdapterList adapters(*uio);
  for (uint32_t index = 0; const auto binding = uio->QueryBinding(index); ++index) adapters.Add(binding->name);

  while (const os::Result<os::Buffer> message = queue->Read()) {
    const auto notification = os::RecordFrom<Notification>(*message);
    if (!notification) continue;
    if (notification->type == Notification::kBound) adapters.Add(os::FieldText(notification->adapter));
    if (notification->type == Notification::kUnbound) adapters.Remove(os::FieldText(notification->adapter));
  }
}

}  // namespace netcfg
