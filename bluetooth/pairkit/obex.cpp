#include "bluetooth/pairkit/obex.h"

#include "bluetooth/pairkit/kit.h"
#include "platform/base/text.h"
#include "platform/files/file.h"
#include "platform/registry/registry.h"

namespace pairkit {
namespace {

constexpr auto kKitSettingsKey = os::CurrentUser(u"Software\\RXBT\\RX_UIF_SETTINGS");
constexpr std::u16string_view kInboxValue = u"INBOX_FOLDER";
constexpr uint32_t kLongestInbox = 260;
constexpr uint8_t kServiceChannel = 0x15;
constexpr std::array kObjectTypes{1, 3, 5, 6, 255};

bool IsAbsolute(const char16_t* path) { return path[0] == u'\\'; }

bool IsReadable(os::Path path) {
  return os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead).ok();
}

}  // namespace

bool RegisterObjectPush(int32_t& service) {
  RxObexService record{.kind = kRxRfcommAddress,
                       .channel = kServiceChannel,
                       .add_sdp = rx_obex_opp_default_add_sdp,
                       .serve = rx_obex_opp_default_service,
                       .delete_sdp = rx_obex_opp_default_del_sdp};
  return GetObexFolder(record.inbox, kLongestInbox + 1) == BT_OK &&
         rx_obex_register_service(&record, &service) == kRxOk;
}

int32_t GetObexFolder(char16_t* folder, uint32_t capacity) {
  const auto key = os::RegistryKey::Open(kKitSettingsKey);
  if (!key) return BT_STORE_OPEN_FAILED;
  const auto inbox = key->ReadString(kInboxValue);
  if (!inbox) return BT_STORE_READ_FAILED;
  if (!folder || capacity <= inbox->size()) return BT_BAD_ARGUMENT;
  os::StoreText({folder, inbox->size() + 1}, *inbox);
  return BT_OK;
}

int32_t SetObexFolder(const char16_t* folder) {
  if (!folder || !IsAbsolute(folder) || os::Path(folder).size() > kLongestInbox) return BT_BAD_ARGUMENT;
  const auto key = os::RegistryKey::Open(kKitSettingsKey);
  if (!key) return BT_STORE_OPEN_FAILED;
  return key->WriteString(kInboxValue, folder) ? BT_OK : BT_STORE_WRITE_FAILED;
}

int32_t SendObexFile(BtConnectionStatus& connections, const Selection& peer, const char16_t* file, int32_t type) {
  if (!peer) return BT_NOT_SELECTED;
  if (!file || std::ranges::find(kObjectTypes, type) == kObjectTypes.end()) return BT_BAD_ARGUMENT;
  RxObexConnect record{.peer = *peer};
  if (const int32_t result = GetObexFolder(record.inbox, kLongestInbox)) return result;
  const std::u16string path = IsAbsolute(file) ? file : os::JoinPath(record.inbox, file);
  if (!IsReadable(path)) return BT_FAILED;

  int32_t connection = 0;
  if (const int32_t result = rx_obex_connect(&connection, &record)) return FromKit(result);
  connections.Set(BT_CONNECTED_OBEX_CLIENT);
  const int32_t pushed = rx_obex_opp_object_push(connection, static_cast<uint32_t>(type), path.c_str(), 0);
  const int32_t disconnected = rx_obex_disconnect(connection);
  connections.Clear(BT_CONNECTED_OBEX_CLIENT);
  return FromKit(pushed != kRxOk ? pushed : disconnected);
}

}  // namespace pairkit
