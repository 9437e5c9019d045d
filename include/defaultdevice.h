/* The default-device store extension, which rt_api.dll carries. Through it the stack kit's own programs share the
 * stored devices and the ports' defaults with PairKit.dll. It needs no initialisation.
 *
 * A port is "COM6", "BTP1", "BTP2" or "HSAG". An address is turned to upper case in the caller's record. */
#ifndef DEFAULTDEVICE_H_
#define DEFAULTDEVICE_H_

#include "bttypes.h"

struct RxRemoteDevice;
struct RxServiceEntry;

/* The first three functions below under their C++ names. They are not those of pairkit.h, which a source that asks for
 * them cannot include. */
#if defined(__cplusplus) && defined(DEFAULTDEVICE_DECORATED_NAMES)
int32_t PairKit_RegisterDeviceInfo(_btdeviceinfo* record);
int32_t PairKit_GetDefaultDeviceInfo(_btdeviceinfo* record, const char16_t* port);
int32_t PairKit_SetDefaultDevice(_btdeviceinfo* record, const char16_t* port);
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The store. These return BT_OK, BT_BAD_ARGUMENT or a BT_STORE code. ---- */

/* Adds the device, or updates the one with its address. */
int32_t rtRegisterDeviceInfo(_btdeviceinfo* record);

/* Reads the port's default device. BT_STORE_READ_FAILED or BT_STORE_EMPTY: it has none. */
int32_t rtGetDefaultDeviceInfo(_btdeviceinfo* record, const char16_t* port);

/* Makes a stored device the port's default; null clears it. The channel and the service name stay as they are.
 * BT_STORE_NO_ENTRY: the device is not stored. */
int32_t rtSetDefaultDevice(_btdeviceinfo* record, const char16_t* port);

/* Clears the default of a port of any name. */
int32_t rtDeleteDefaultDevice(const char16_t* port);

/* Empties a record. */
void rtInitDeviceInfo(_btdeviceinfo* record);

/* ---- The default's channel and service name. These return 0 or -1. ---- */

/* Channel 0 deletes the channel. */
int32_t rtGetDefaultDeviceRFCOMMChannel(const char16_t* port, uint32_t* channel);
int32_t rtSetDefaultDeviceRFCOMMChannel(const char16_t* port, uint32_t channel);

/* `size` counts bytes. A null name deletes the name. */
int32_t rtGetDefaultDeviceServiceName(const char16_t* port, char16_t* name, uint32_t size);
int32_t rtSetDefaultDeviceServiceName(const char16_t* port, const char16_t* name);

/* ---- For the manager. These return 0, one of the following, or the kit's own code. ---- */

enum { RX_DD_BAD_ARGUMENT = -1, RX_DD_NO_BUFFER = -15, RX_DD_STORE_FAILED = -16, RX_DD_NO_MORE = -20 };

/* Stores the device with the six address bytes, which must be in the kit's cache, and makes it the default of the port
 * of the entry's service, with the entry's channel and name. */
int32_t rx_uif_dd_set(const uint8_t* address, const struct RxServiceEntry* entry, uint32_t port_index);

/* 1 when the entry's address and channel are the default of the service's port, else 0. */
int32_t rx_uif_dd_is_set(const struct RxServiceEntry* entry, uint32_t service);

/* 1 when the service can have a default, else 0. */
int32_t rx_uif_dd_is_possible_set(uint32_t service);

/* Clear a port's default, as rtDeleteDefaultDevice does. */
int32_t rx_uif_dd_unset(const char16_t* port);
int32_t rx_uif_dd_unset_by_service_id(uint32_t service, uint32_t port_index);

/* Describe a port's default device. With an entry, and if a channel is stored, they also fill the entry, the port's
 * type and `name`, which may be null and holds `name_size` bytes. */
int32_t rx_uif_dd_get_device_by_port(const char16_t* port, struct RxRemoteDevice* device, struct RxServiceEntry* entry,
                                     int32_t* port_type, char16_t* name, uint32_t name_size);
int32_t rx_uif_dd_get_device_by_service_id(uint32_t service, struct RxRemoteDevice* device,
                                           struct RxServiceEntry* entry, char16_t* name, uint32_t name_size);

/* Puts out the next serial port that has a default. `index` starts at 0. `name_size` is the buffer's capacity in
 * characters, and then the name's length. RX_DD_NO_MORE: that was all, or a name does not fit. */
int32_t rx_uif_dd_enum_fixed_ports(uint32_t* index, char16_t* name, uint32_t* name_size);

#ifdef __cplusplus
}
#endif

#endif /* DEFAULTDEVICE_H_ */
