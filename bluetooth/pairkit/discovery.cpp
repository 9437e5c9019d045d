/*
 * Finds Bluetooth devices, asks them for names, services and channels, and sets the PIN and bonds
 * for pairing. An inquiry takes two calls: Inquire waits out the search and counts the devices,
 * then GetDevices reads the kit's list again on a socket of its own and asks each device for its
 * name. The other functions need no inquiry, as they work from an address. Kit errors reach the
 * caller as BT codes, through FromKit or as BT_FAILED.
 */
#include "bluetooth/pairkit/discovery.h"

#include <vector>

#include "bluetooth/pairkit/kit.h"
#include "bluetooth/pairkit/stored_devices.h"
#include "bluetooth/store/device_info.h"
#include "bluetooth/store/kit_socket.h"
#include "platform/base/text.h"
#include "platform/kernel/clock.h"

namespace pairkit {
namespace {

using bluetooth::KitSocket;

constexpr uint32_t kMostResponses = 255;
constexpr uint32_t kInquiryFlags = 1;

constexpr std::array<uint16_t, 8> kSearchList{
    kRxPublicBrowseGroup, kRxSerialPortClass, kRxLanAccessClass,    kRxDialUpClass,
    kRxObjectPushClass,   kRxHeadsetClass,    kRxAudioGatewayClass, kRxAccessPointClass,
};

// Always returns a record, whose status tells whether it is good. Past the end of the list the
// record is empty and carries the kit's result.
_btdeviceinfo NextDevice(const KitSocket& socket) {
  RxRemoteDevice found;
  if (const int32_t result = rx_get_next_discovery_result(socket.handle(), &found)) {
    _btdeviceinfo nothing{};
    nothing.status = FromKit(result);
    return nothing;
  }
  _btdeviceinfo record = bluetooth::Describe(found);
  RxRemoteDevice named;
  record.status = FromKit(rx_refresh_remote_device_info(socket.handle(), &found.address, kRxAskAlways, &named));
  // A device that does not answer is shown by its address, while the status keeps the error.
  os::StoreText(record.name, record.status == BT_OK ? os::FieldText(named.name) : os::FieldText(record.address));
  return record;
}

// Adds the classes of every record that a search has found, each once.
void CollectClasses(int32_t iterator, std::vector<RxUuid>& classes) {
  do {
    RxUuid found;
    for (uint32_t i = 0; rx_sdp_get_service_class_id(iterator, &found, i) == kRxOk; ++i) {
      const auto equal = [&](const RxUuid& held) { return rx_sdp_is_two_uuid_equal(&held, &found) == 1; };
      // The limit is the size of the record's profile array, which GetServiceInfo fills from this
      // list without a check of its own.
      if (classes.size() < BT_MAX_PROFILES && std::ranges::none_of(classes, equal)) classes.push_back(found);
    }
  } while (classes.size() < BT_MAX_PROFILES && rx_sdp_next(iterator) == kRxOk);
}

// Returns the kit's result: that of the last request if none was accepted.
int32_t SearchServices(int32_t connection, std::vector<RxUuid>& classes) {
  bool accepted = false;
  int32_t refusal = kRxOk;
  for (const uint16_t wanted : kSearchList) {
    // A class that an earlier search has brought in needs no request of its own.
    if (std::ranges::find(classes, wanted, &RxUuid::value) != classes.end()) continue;
    const RxUuid uuid{.kind = kRxShortUuid, .value = wanted};
    int32_t iterator = 0;
    refusal = rx_sdp_service_search_attribute_request(connection, &iterator, &uuid, 1, &kRxServiceClassesAttribute, 1);
    if (refusal != kRxOk) continue;
    accepted = true;
    CollectClasses(iterator, classes);
    // Each accepted search has an iterator to free; if that fails, the remaining searches are
    // dropped.
    if (const int32_t result = rx_sdp_delete_iterator(iterator)) return result;
  }
  return accepted ? kRxOk : refusal;
}

}  // namespace

// Blocks the caller for the whole duration: 5000 means five seconds. `count` is written only on
// success.
int32_t Discovery::Inquire(int32_t* count, int32_t duration_ms) {
  if (!count || duration_ms <= 0) return BT_BAD_ARGUMENT;
  const KitSocket socket;
  if (!socket) return BT_FAILED;
  if (const int32_t result = rx_start_inquiry(socket.handle(), kRxGeneralInquiry, static_cast<uint32_t>(duration_ms),
                                              kMostResponses, kInquiryFlags)) {
    return FromKit(result);
  }
  os::Sleep(os::Milliseconds(duration_ms));
  // The result is ignored, since the inquiry may have ended by itself.
  rx_cancel_discovery(socket.handle());
  if (const int32_t result = rx_get_devices_list(socket.handle())) return FromKit(result);

  // Set only once the list is there. A later failure does not take it back, so GetDevices stays
  // allowed.
  inquiry_done_ = true;
  *count = 0;
  for (RxRemoteDevice device; rx_get_next_discovery_result(socket.handle(), &device) == kRxOk;) ++*count;
  return BT_OK;
}

int32_t Discovery::GetDevices(_btdeviceinfo* records, uint32_t count) const {
  if (!inquiry_done_) return BT_NO_INQUIRY;
  if (!records || count == 0) return BT_BAD_ARGUMENT;
  const KitSocket socket;
  if (!socket) return BT_FAILED;
  if (const int32_t result = rx_get_devices_list(socket.handle())) return FromKit(result);
  // Fills exactly `count` records. With 3 devices and a count of 5, the last two are empty with an
  // error status, yet the call returns BT_OK, so the caller must look at each status.
  std::generate_n(records, count, [&] { return NextDevice(socket); });
  return BT_OK;
}

int32_t GetDeviceName(_btdeviceinfo* record, const char16_t* address) {
  if (!record || !address || !bluetooth::IsAddress(address)) return BT_BAD_ARGUMENT;
  RxAddress bytes;
  if (const int32_t result = rx_string_to_btaddr(address, &bytes, 0)) return FromKit(result);
  // Makes the device known to the kit, so the address need not come from an inquiry.
  if (const int32_t result = rx_add_remote_device(&bytes)) return FromKit(result);
  const KitSocket socket;
  if (!socket) return BT_FAILED;
  RxRemoteDevice device;
  if (const int32_t result = rx_refresh_remote_device_info(socket.handle(), &bytes, kRxAskAlways, &device)) {
    return FromKit(result);
  }
  // `address` may lie in the caller's record.
  _btdeviceinfo named = bluetooth::Describe(device);
  // Keeps the address as the caller spelled it.
  os::StoreText(named.address, address);
  *record = named;
  return BT_OK;
}

int32_t GetServiceInfo(_btdeviceinfo* record) {
  if (!bluetooth::HasAddress(record)) return BT_BAD_ARGUMENT;
  // Cleared before the first request, so that a failure leaves no services from an earlier call.
  record->profile_count = 0;
  std::ranges::fill(record->profiles, 0);

  RxSocketAddress address;
  if (rx_string_to_sockaddr_no_type(&address, record->address, kRxPlainAddress) != kRxOk) return BT_FAILED;
  int32_t connection = 0;
  if (const int32_t result = rx_sdp_create_connection_handle(&connection, &address)) return FromKit(result);
  std::vector<RxUuid> classes;
  const int32_t searched = SearchServices(connection, classes);
  // Closed before the search's result is looked at, so that a failed search does not leave the
  // connection open.
  const int32_t closed = rx_sdp_close_handle(connection);
  if (searched != kRxOk) return FromKit(searched);

  for (const RxUuid& uuid : classes) record->profiles[record->profile_count++] = uuid.value;
  // If only the closing failed, the record is filled in all the same.
  return FromKit(closed);
}

int32_t FindChannel(const _btdeviceinfo& device, const Port& port, uint32_t& channel) {
  RxSocketAddress address;
  if (rx_string_to_sockaddr_no_type(&address, device.address, kRxPlainAddress) != kRxOk) return BT_FAILED;
  address.kind = kRxLookUpAddress;
  return FromKit(rx_sdp_find_rfcomm_channel(&address, &channel, port.service_class));
}

// A null or empty PIN turns the fixed PIN off. The text is checked before any setting changes.
int32_t SetPassKey(const char16_t* pin) {
  if (!pin) pin = u"";
  const std::u16string_view text = pin;
  const auto is_ascii = [](char16_t c) { return c < 0x80; };
  if (text.size() > kRxLongestPin || !std::ranges::all_of(text, is_ascii)) return BT_BAD_ARGUMENT;

  uint32_t word = 0;
  if (const int32_t result = RTSettings_GetDiscoverability(kRadio, &word)) return result;
  // Changes just this one bit; the rest of the word is written back as it was read.
  word = text.empty() ? word & ~kRxFixedPinInUse : word | kRxFixedPinInUse;
  if (const int32_t result = RTSettings_SetDiscoverability(kRadio, word)) return result;
  return FromKit(rx_set_fixed_pin(pin));
}

int32_t TrustDevice(const _btdeviceinfo* record, const char16_t* port) {
  _btdeviceinfo device;
  if (const int32_t result = GivenOrDefault(record, port, device)) return result;
  RxAddress address;
  if (const int32_t result = rx_string_to_btaddr(device.address, &address, 0)) return FromKit(result);
  // Old bonds go first, so that the device is bonded afresh. The result is ignored, since there
  // may be none to remove.
  rx_secur_unbond_all(&address);
  return FromKit(rx_secur_bond(kRadio, &address));
}

}  // namespace pairkit
