#include "platform/netui/adapter_icon.h"

#include <utility>

#include "platform/base/text.h"
#include "platform/inet/ip_helper.h"
#include "platform/kernel/process.h"
#include "platform/ndis/uio.h"
#include "platform/registry/registry.h"
#include "platform/shell/shell.h"
#include "platform/ui/loop.h"

namespace netui {
namespace {

enum : uint32_t { kTrayMessage = ui::kUserMessage, kStatusMessage, kRefreshSheetMessage, kDismissMessage };

constexpr uint32_t kIconId = 1;

constexpr ui::Icon kConnectedIcon{R"(
    KKKKKKKKK.......
    KSSSSSSSK.......
    KSSSSSSSK.......
    KSSSSSSSK.......
    KSSSSSSKKKKKKKKK
    KKKKKKKKSSSSSSSK
    ...KKK.KSSSSSSSK
    .KKKKKKKSSSSSSSK
    ....g..KSSSSSSSK
    ....g..KKKKKKKKK
    ....g.....KKK...
    ....ggggKKKKKKK.)"};

constexpr ui::Icon kDisconnectedIcon{R"(
    KKKKKKKKK.......
    KLLLLLLLK.......
    KLLLLLLLK.......
    KLLLLLLLK.......
    KLLLLLLKKKKKKKKK
    KKKKKKKKLLLLLLLK
    RR..RR.KLLLLLLLK
    .RRRR..KLLLLLLLK
    ..RR...KLLLLLLLK
    .RRRR..KKKKKKKKK
    RR..RR....KKK...
    ........KKKKKKK.)"};

enum : int { kStatusId = 100, kAddressId };

constexpr ui::Control kSheetControls[] = {
    {ui::kLabel, ui::kNoId, u"状態:", {8, 8, 84, 24}},
    {ui::kLabel, kStatusId, u"", {84, 8, 200, 24}},
    {ui::kLabel, ui::kNoId, u"IPアドレス:", {8, 28, 84, 44}},
    {ui::kLabel, kAddressId, u"", {84, 28, 200, 44}},
};

std::string AddressOf(std::u16string_view adapter) {
  for (const os::AdapterEntry& entry : os::ListAdapters()) {
    if (entry.name == adapter) return entry.address;
  }
  return std::string(os::kNoAddress);
}

// Empty for a wired adapter.
std::u16string NetworkOf(std::u16string_view adapter) {
  const auto uio = os::ndis::Uio::Open();
  const auto ssid = uio ? uio->Query<os::ndis::Ssid>(adapter, os::ndis::OID_802_11_SSID) : std::nullopt;
  return ssid ? os::FromMultibyte(ssid->text()) : u"";
}

}  // namespace

AdapterIcon::AdapterIcon(std::u16string_view adapter, bool wireless)
    : adapter_(adapter), wireless_(wireless), events_(os::MessageQueue::Create(kEventQueue, kEventQueueLimits)) {}

bool AdapterIcon::Add() { return Create({.class_name = u"NetUI", .style = ui::kHidden}) && ShowIcon(); }

void AdapterIcon::SetConnected(bool connected) const { Post({kStatusMessage, connected}); }

void AdapterIcon::Dismiss() const { Send({kDismissMessage}); }

void AdapterIcon::DropClosedSheet() {
  if (sheet_ && !sheet_->Exists()) sheet_.reset();
}

bool AdapterIcon::PassToSheet(const ui::Message& message) {
  if (message.number != kRefreshSheetMessage || !sheet_) return false;
  sheet_->Item(kStatusId).SetText(StatusText());
  sheet_->Item(kAddressId).SetText(os::ToWide(AddressOf(adapter_)));
  return true;
}

int32_t AdapterIcon::OnMessage(const ui::Message& message) {
  if (message.number == kTrayMessage && message.lparam == shell::kTrayReleased) {
    Tapped();
  } else if (message.number == kStatusMessage) {
    StatusChanged(message.wparam != 0);
  } else if (message.number == kDismissMessage) {
    sheet_.reset();
    shell::RemoveTrayIcon(*this, kIconId);
    ui::PostQuit();
  }
  return 0;
}

bool AdapterIcon::ShowIcon() const {
  const std::u16string tip = adapter_ + u": " + std::u16string(StatusText());
  return shell::SetTrayIcon({*this, kIconId, connected_ ? kConnectedIcon : kDisconnectedIcon, tip, kTrayMessage});
}

void AdapterIcon::StatusChanged(bool connected) {
  Post({kRefreshSheetMessage});
  if (std::exchange(connected_, connected) == connected) return;
  ShowIcon();
  if (!wireless_) return;

  const std::u16string status = connected ? u"Connected to " + NetworkOf(adapter_) : u"Not Connected";
  SendEvent(EventType::kStatus, status);
  SendEvent(EventType::kLog, adapter_ + u": " + status);
}

void AdapterIcon::Tapped() {
  const bool own_sheet = os::ReadDword(os::CurrentUser(u"ControlPanel\\WifiApplet"), u"UseNetui") == 1U;
  if (wireless_ && !own_sheet && os::Process::Start(u"\\Windows\\AirProbe.exe")) return;

  if (!sheet_) {
    sheet_ = std::make_unique<ui::Dialog>(ui::Form{.title = adapter_, .size = {208, 52}, .controls = kSheetControls});
    sheet_->Open();
  }
  sheet_->BringToFront();
  Post({kRefreshSheetMessage});
}

void AdapterIcon::SendEvent(EventType type, std::u16string_view text) const {
  if (events_) events_->Write(os::ByteWriter().Write(type).Append(os::TextBytes(text)).U16(0).bytes()).Ignore();
}

std::u16string_view AdapterIcon::StatusText() const { return connected_ ? u"接続" : u"切断"; }

}  // namespace netui
