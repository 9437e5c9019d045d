/* QM47BG.dll, the miniport of the wireless LAN card. Programs do not link it: they send the object identifiers below
 * to its adapter through "UIO1:". The functions are for the PC Card service and NDIS. */
#ifndef QM47BG_H
#define QM47BG_H

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define QM47BG_ADAPTER_NAME u"QM47BG1"

/* Queries only. Each answers 32 bits, except OID_VENDOR_GET_LOG. */
#define OID_VENDOR_BAND_CONFIG 0xFF010300u      /* 0: 802.11b only; 1: 802.11b and g */
#define OID_VENDOR_NOISE_FLOOR 0xFF010301u      /* as the card last reported it */
#define OID_VENDOR_MAX_RATE 0xFF010302u         /* the joined network's highest rate, in 500 kbit/s */
#define OID_VENDOR_CURRENT_CHANNEL 0xFF010303u  /* 0 while disconnected */
#define OID_VENDOR_GET_LOG 0xFF010304u          /* 76 bytes of firmware counters */
#define OID_VENDOR_AVERAGE_RSSI 0xFF010305u     /* signed dBm */
#define OID_VENDOR_DISCONNECT_LEVEL 0xFF010306u /* signed dBm */
#define OID_VENDOR_POWER_MODE_LEVEL 0xFF010307u /* signed dBm; below it the card saves no power */

/* Looks at the card in `socket`, whose function is `device_type` (6 for a network card). If it is ours, installs the
 * driver, stores the name of its key below "Drivers\PCMCIA" in `device_key`, of `length` characters, and returns
 * `device_key`. Otherwise returns null. */
char16_t* DetectWlnDrv(uint32_t socket, uint8_t device_type, char16_t* device_key, uint32_t length);

/* Writes the driver's registry keys, stores the path of its PC Card key in `path`, of `length` characters, and returns
 * `path`. On a failure it leaves none of the keys and returns null. `pnp_id` is not used. */
char16_t* Install_Driver(const char16_t* pnp_id, char16_t* path, uint32_t length);

/* Registers the miniport with NDIS, which passes `driver_object` and the driver's `registry_path`. Returns 0, or the
 * status with which NDIS refused. */
uint32_t DriverEntry(void* driver_object, const char16_t* registry_path);

#ifdef __cplusplus
}
#endif

#endif
