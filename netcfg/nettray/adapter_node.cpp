#include "netcfg/nettray/adapter_node.h"

#include "platform/inet/ip_helper.h"
#include "platform/ui/loop.h"

namespace netcfg {
namespace {

constexpr auto kStopTimeout = 5000ms;

}  // namespace

AdapterNode::AdapterNode(std::u16string_view name, bool wireless, std::shared_ptr<const NetUi> netui,
                         const os::Event& gate)
    : name_(name), wireless_(wireless), netui_(std::move(netui)), gate_(gate) {
  os::Result<os::Thread> thread = os::Thread::Start("tray icon", [this] { RunIcon(); });
  if (thread) {
    icon_thread_ = std::move(*thread);
  } else {
    Settle(State::kGivenUp);
  }
}

AdapterNode::~AdapterNode() {
  const os::CancelShield finish;
  stop_.Set();
  settled_.Wait();
  if (given_up()) return;

  address_thread_.Join(kStopTimeout);
  if (netui_->remove_icon) {
    netui_->remove_icon(name_.c_str());
  } else {
    kLog.Info("Don't call RemoveNetUISystrayIcon");
  }
}

void AdapterNode::Settle(State state) {
  state_ = state;
  settled_.Set();
  gate_.Set();
}

void AdapterNode::RunIcon() {
  if (!netui_->add_icon) kLog.Info("Don't call AddNetUISystrayIcon");
  ui::Handle window;
  if (!netui_->add_icon || netui_->add_icon(name_.c_str(), wireless_, &window) < 0) return Settle(State::kGivenUp);

  address_thread_ = os::Thread::Start("tray address", [this] { WatchAddress(); }).value_or(os::Thread());
  Settle(State::kShown);
  ui::RunMessageLoop([&](const ui::Message& message) {
    if (netui_->close_sheet) netui_->close_sheet(window);
    return netui_->is_sheet_message && netui_->is_sheet_message(window, &message);
  });
}

void AdapterNode::WatchAddress() const {
  const os::Result<os::AddressWatch> changes = os::AddressWatch::Start();
  if (!changes) return;
  do {
    changes->Rearm();
    UpdateStatus();
  } while (os::WaitAny({stop_, *changes}).Is(1));
}

void AdapterNode::UpdateStatus() const {
  for (const os::AdapterEntry& adapter : os::ListAdapters()) {
    if (adapter.name == name_ && netui_->update) netui_->update(name_.c_str(), adapter.address != os::kNoAddress);
  }
}

}  // namespace netcfg
