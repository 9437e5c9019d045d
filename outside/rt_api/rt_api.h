// rt_api.dll: the API library of the RXBT Bluetooth stack kit. It also carries the store extension of defaultdevice.h.
//
// Unless it says otherwise a function returns kRxOk or a negative code of rt_types.h. `radio` is always 0. Callbacks
// come on one thread of the library's own, and the call that caused one returns only after it, so a callback must not
// make or end a connection. A call that waits for a peer ends when its thread is cancelled.
#pragma once

#include "outside/rt_api/rt_types.h"

extern "C" {

// ---- Start and stop ----

// Connects the process to the stack and powers the radio.
int32_t rx_sdk_init();
// Releases all that the process holds. No callback runs once it has returned.
int32_t rx_sdk_deinit();
int32_t rx_switch_bt_power_off();
int32_t rx_register_stack_event(RxStackCallback* callback);

// ---- The local radio ----

// A name is multibyte, in a buffer of kRxNameSize bytes.
int32_t RTSettings_GetDeviceAddress(uint32_t radio, RxAddress* address);
int32_t RTSettings_GetDeviceName(uint32_t radio, char* name);
int32_t RTSettings_SetDeviceName(uint32_t radio, const char* name);
int32_t RTSettings_GetDiscoverability(uint32_t radio, uint32_t* word);
int32_t RTSettings_SetDiscoverability(uint32_t radio, uint32_t word);
int32_t RTSettings_GetDeviceType(uint32_t radio, int32_t* service_class, int32_t* major_class, int32_t* minor_class);
int32_t RTSettings_SetDeviceType(uint32_t radio, int32_t service_class, int32_t major_class, int32_t minor_class);
int32_t RTSettings_GetRadioWakeup(uint32_t radio, int32_t* enabled);
int32_t RTSettings_SetRadioWakeup(uint32_t radio, int32_t enabled);

int32_t rx_read_inquiry_scan_type(uint32_t radio, uint8_t* type);
int32_t rx_write_inquiry_scan_type(uint32_t radio, uint8_t type);
int32_t rx_read_page_scan_type(uint32_t radio, uint8_t* type);
int32_t rx_write_page_scan_type(uint32_t radio, uint8_t type);
int32_t rx_read_afh_channel_assessment_mode(uint32_t radio, uint8_t* mode);
int32_t rx_write_afh_channel_assessment_mode(uint32_t radio, uint8_t mode);
// Byte 0 of the map holds channels 0 to 7. The registry gets it with the highest channels first.
int32_t rx_set_afh_host_channel_classification(uint32_t radio, const uint8_t* map);

// ---- Security ----

// `capacity` counts characters without the NUL.
int32_t rx_get_fixed_pin(char16_t* pin, uint32_t capacity);
int32_t rx_set_fixed_pin(const char16_t* pin);
// `scope` 1 with `service` 0 means every connection. Only the bits of `mask` are read or changed.
int32_t rx_secur_get_action_at_connect(uint32_t scope, uint32_t service, uint32_t* word, uint32_t mask);
int32_t rx_secur_set_action_at_connect(uint32_t scope, uint32_t service, uint32_t word, uint32_t mask);
// Pairs with the fixed PIN.
int32_t rx_secur_bond(uint32_t radio, const RxAddress* address);
int32_t rx_secur_unbond_all(const RxAddress* address);

// ---- Discovery ----

// A text is "00:11:22:AA:BB:CC", in either case.
int32_t rx_string_to_btaddr(const char16_t* text, RxAddress* address, uint32_t flags);
int32_t rx_string_to_sockaddr_no_type(RxSocketAddress* address, const char16_t* text, uint32_t kind);

// Returns a handle of 0 or more.
int32_t rx_socket(uint32_t family, uint32_t type);
int32_t rx_close(int32_t socket);
// Returns at once. What has answered by rx_cancel_discovery, `most` devices at most, is the inquiry's result.
int32_t rx_start_inquiry(int32_t socket, uint32_t access_code, uint32_t duration_ms, uint32_t most, uint32_t flags);
int32_t rx_cancel_discovery(int32_t socket);
// Lets rx_get_next_discovery_result go through the last inquiry's result; kRxNoMore ends it.
int32_t rx_get_devices_list(int32_t socket);
int32_t rx_get_next_discovery_result(int32_t socket, RxRemoteDevice* device);
// Enters a device in the cache without an inquiry.
int32_t rx_add_remote_device(const RxAddress* address);
int32_t rx_refresh_remote_device_info(int32_t socket, const RxAddress* address, uint32_t how, RxRemoteDevice* device);
// kRxUnknownDevice: it is not in the cache.
int32_t rx_get_cached_device(const RxAddress* address, RxCachedDevice* device);

// ---- Service search ----

int32_t rx_sdp_find_rfcomm_channel(const RxSocketAddress* address, uint32_t* channel, uint16_t service_class);
int32_t rx_sdp_create_connection_handle(int32_t* handle, const RxSocketAddress* address);
int32_t rx_sdp_close_handle(int32_t handle);
// Takes one UUID and one attribute. The iterator stands on the first record found, if there is any.
int32_t rx_sdp_service_search_attribute_request(int32_t handle, int32_t* iterator, const RxUuid* uuids,
                                                uint32_t uuid_count, const uint32_t* attributes,
                                                uint32_t attribute_count);
int32_t rx_sdp_get_service_class_id(int32_t iterator, RxUuid* uuid, uint32_t index);
int32_t rx_sdp_next(int32_t iterator);
int32_t rx_sdp_delete_iterator(int32_t iterator);
// Returns 1 or 0.
int32_t rx_sdp_is_two_uuid_equal(const RxUuid* first, const RxUuid* second);

// ---- Serial ports ----

int32_t rtFindRfcommChannel(uint32_t* channel, uint16_t service_class, const RxAddress* address);
// Binds the port with the record's service name. kRxPortExists: it was bound before, and is bound anew.
int32_t RT_AddVirtualPort(const RxVirtualPort* port);
// Unbinds it. kRxPortNotFound: it was not bound.
int32_t RT_ClearLastConnect(const char16_t* service_name);
// Ends the port's connection or its attempt at one.
int32_t RT_DropBtConnection(const char16_t* service_name, uint32_t flags);

// The serial-port server's own identifier of a service, or -1.
int32_t rx_service_id_to_relegacy(uint32_t service);
// `name` holds kRxPortNameSize characters. Every service has the one port 0.
int32_t rx_spp_get_port_device_name(char16_t* name, int32_t port_service, uint32_t index);
// The port's type, or -1 for a name that is no serial port.
int32_t rx_spp_get_port_type_by_device_name(const char16_t* name);

// ---- PAN ----

// Returns 1 or 0.
int32_t rx_is_pan_enabled();
int32_t rx_pan_enable();
int32_t rx_pan_disable();
// Waits for a silent peer until rx_pan_disconnect.
int32_t rx_pan_connect(const RxSocketAddress* address);
int32_t rx_pan_disconnect();

// ---- Headset ----

// Returns a handle, or 0.
int32_t rx_hs_new();
int32_t rx_hs_delete(int32_t headset);
int32_t rx_hs_set_callback(int32_t headset, uint32_t event, RxHeadsetCallback* callback, void* context);
int32_t rx_hs_connect(int32_t headset, const RxSocketAddress* address, uint32_t as_gateway, uint32_t with_sound);
int32_t rx_hs_disconnect(int32_t headset);
int32_t rx_hs_start_server(int32_t headset, uint32_t as_gateway, const char16_t* service_name, uint32_t channel);
int32_t rx_hs_stop_server(int32_t headset);
int32_t rx_hs_get_speaker_gain(int32_t headset, uint32_t* gain);
int32_t rx_hs_set_speaker_gain(int32_t headset, uint32_t gain);
int32_t rx_hs_get_microphone_gain(int32_t headset, uint32_t* gain);
int32_t rx_hs_set_microphone_gain(int32_t headset, uint32_t gain);
// The state is 1 while sound goes through the headset.
int32_t rx_get_sound_state(uint32_t radio, uint32_t* state);
int32_t rx_sound_switch(uint32_t radio, uint32_t state, uint16_t service_class);

// ---- OBEX ----

int32_t rx_obex_initialize();
int32_t rx_obex_deinitialize();
// A process has one service at a time. The record is copied.
int32_t rx_obex_register_service(const RxObexService* service, int32_t* handle);
int32_t rx_obex_deregister_service(int32_t handle);
int32_t rx_obex_service_set_user_data(int32_t handle, RxObexCallback* callback);

// The default object-push service, for a service record. It stores an object in the inbox under the last part of its
// name, and refuses one that would replace a file.
int32_t rx_obex_opp_default_add_sdp(const RxObexService* service);
int32_t rx_obex_opp_default_service(const RxObexService* service, const char16_t* name, uint32_t size);
int32_t rx_obex_opp_default_del_sdp(const RxObexService* service);

int32_t rx_obex_connect(int32_t* connection, const RxObexConnect* record);
int32_t rx_obex_disconnect(int32_t connection);
int32_t rx_obex_opp_object_push(int32_t connection, uint32_t type, const char16_t* path, uint32_t flags);

}  // extern "C"
