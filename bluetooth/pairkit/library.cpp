#include "bluetooth/pairkit/library.h"

#include "bluetooth/pairkit/kit.h"
#include "bluetooth/pairkit/local_radio.h"
#include "bluetooth/store/device_info.h"
#include "bluetooth/store/device_store.h"
#include "platform/kernel/process.h"

namespace pairkit {
namespace {

constexpr std::u16string_view kMarkerClass = u"STATIC";
constexpr std::u16string_view kMarkerTitle = u"VANTO Bluetooth Library";
constexpr std::u16string_view kKitManager = u"rxbtui.exe";
constexpr uint32_t kDefaultRestartTimeoutMs = 10'000;
constexpr auto kKitStartDelay = 1000ms;
constexpr int32_t kNothingToClear = 33;

uint32_t Setting(std::u16string_view name, uint32_t fallback) {
  return os::ReadDword(bluetooth::store::kRootKey, name).value_or(fallback);
}

bool AnotherInstanceRuns() {
  const auto is_manager = [](const os::ProcessEntry& process) {
    return process.name.find(kKitManager) != std::u16string::npos;
  };
  return std::ranges::any_of(os::ListProcesses(), is_manager) || ui::FindWindow(kMarkerClass, kMarkerTitle);
}

int32_t ClearLastConnections() {
  for (const Port& port : kPorts) {
    if (!port.is_virtual()) continue;
    const int32_t result = RT_ClearLastConnect(port.service_name);
    if (result != kRxOk && (result & 0xFFFF) != kNothingToClear) return result;
  }
  return BT_OK;
}

Library instance;

}  // namespace

Library& Library::Instance() { return instance; }

BtLibraryStatus Library::status() const {
  if (flags_ != kReady) return BT_LIBRARY_UNINITIALISED;
  if (restart_.timed_out()) return BT_LIBRARY_DISABLED;
  return restart_.restarting() ? BT_LIBRARY_RESTARTING : BT_LIBRARY_READY;
}

int32_t Library::Guard() const {
  switch (status()) {
    case BT_LIBRARY_READY: return BT_OK;
    case BT_LIBRARY_DISABLED: return BT_DISABLED;
    default: return BT_WRONG_STATE;
  }
}

int32_t Library::Initialize() {
  if (flags_ == kReady) return BT_WRONG_STATE;
  // What a failed de-initialisation has left would make this process look like another instance.
  if (flags_ != 0) {
    if (const int32_t result = DeInitialize()) return result;
  }
  connections_.Reset();
  discovery_ = {};
  selections_ = {};
  auto_register_ = Setting(u"AutoRegisterMode", 0) == 1;
  if (AnotherInstanceRuns()) return BT_OTHER_INSTANCE;

  const int32_t result = BringUp();
  if (result != BT_OK) Abandon();
  return result;
}

int32_t Library::BringUp() {
  flags_ |= kMarkerWindow;
  if (!marker_.emplace().Create(
          {.class_name = kMarkerClass, .title = kMarkerTitle, .style = ui::kHidden | ui::kDisabled})) {
    return BT_FAILED;
  }
  if (!restart_.Open(Setting(u"ReInitializeTimeout", kDefaultRestartTimeoutMs))) return BT_FAILED;
  flags_ |= kRestartWatch;

  if (const int32_t result = StartKit()) return result;
  if (!StartObex() || !headset_.Create()) return BT_FAILED;
  flags_ |= kHeadsetObject;

  if (const int32_t result = ClearLastConnections()) return result;
  rx_register_stack_event(OnStackEvent);
  ReplacePin();
  if (!selections_.Restore()) return BT_FAILED;
  if (const int32_t result = ApplyStoredLocalInfo(); result != BT_OK && result != BT_STORE_OPEN_FAILED) return result;
  restart_.ClearWord();
  return BT_OK;
}

int32_t Library::StartKit() {
  os::Sleep(kKitStartDelay);
  if (const int32_t result = rx_sdk_init()) return FromKit(result);
  flags_ |= kKitStarted | kRadioInUse;
  return BT_OK;
}

bool Library::StartObex() {
  obex_off_ = Setting(u"NoObex", 0) == 1;
  if (obex_off_) {
    flags_ |= kObexStarted | kObexService;
    return true;
  }
  if (rx_obex_initialize() != kRxOk) return false;
  flags_ |= kObexStarted;
  if (!RegisterObjectPush(obex_service_)) return false;
  flags_ |= kObexService;
  rx_obex_service_set_user_data(obex_service_, OnObexEvent);
  return true;
}

void Library::ReplacePin() {
  saved_pin_[0] = 0;
  rx_get_fixed_pin(saved_pin_, kRxLongestPin);
  rx_set_fixed_pin(u"");
  flags_ |= kPinSaved;
}

int32_t Library::DeInitialize() {
  if (flags_ == 0) return BT_WRONG_STATE;
  if (!restart_.AwaitEnd()) return BT_FAILED;
  return TakeDown(OnFailure::kStop);
}

void Library::Abandon() { TakeDown(OnFailure::kGoOn); }

int32_t Library::TakeDown(OnFailure on_failure) {
  if (flags_ & kKitStarted) {
    if (const int32_t result = ReleaseProfiles(on_failure)) return result;
  }
  if (Take(kPinSaved)) rx_set_fixed_pin(saved_pin_);
  if (Take(kRadioInUse)) rx_switch_bt_power_off();
  if (Take(kKitStarted)) rx_sdk_deinit();
  if (Take(kRestartWatch)) restart_.Close();
  if (Take(kMarkerWindow)) marker_.reset();
  return BT_OK;
}

int32_t Library::ReleaseProfiles(OnFailure on_failure) {
  const bool strict = on_failure == OnFailure::kStop;
  if (const int32_t result = ClearLastConnections(); result != BT_OK && strict) return result;
  serial_.Close();

  // An object that cannot be released keeps its flag, so that a further call goes on from there.
  const auto release = [&](BtInitFlags flag, const auto& action) {
    if ((flags_ & flag) && !action() && strict) return false;
    Take(flag);
    return true;
  };
  const bool released =
      release(kHeadsetObject, [&] { return headset_.Delete(); }) &&
      release(kObexService, [&] { return obex_off_ || rx_obex_deregister_service(obex_service_) == kRxOk; }) &&
      release(kObexStarted, [&] { return obex_off_ || rx_obex_deinitialize() == kRxOk; });
  return released ? BT_OK : BT_FAILED;
}

void Library::OnStackEvent(const RxStackEvent* event) {
  switch (event->type) {
    case kRxRestartBegun: return instance.restart_.RestartBegun();
    case kRxStackUp: return instance.restart_.StackUp();
    case kRxConnected:
      instance.connections_.Established(event->service);
      if (event->service == kRxSharedSerialService && instance.auto_register_ && instance.Guard() == BT_OK) {
        const _btdeviceinfo peer = bluetooth::Describe(event->device);
        bluetooth::store::RegisterDevice(&peer);
      }
      return;
    case kRxDisconnected: return instance.connections_.Closed(event->service);
    default: return;
  }
}

int32_t Library::OnObexEvent(int32_t /*service*/, const char16_t* /*name*/, uint32_t /*size*/, uint32_t /*done*/,
                             uint32_t state) {
  if (state == kRxObexPeerConnected) instance.connections_.ClaimObex(BT_CONNECTED_OBEX_SERVER);
  return 1;
}

}  // namespace pairkit
