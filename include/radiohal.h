/* RadioHal.dll: the Bluetooth interface for applications, on every model of the terminal.
 *
 * One thread of one process drives it. Every function returns BT_OK, BT_FAILED, BT_ERROR or BT_UNSUPPORTED; the other
 * codes named below are the reasons that BTGetLastError gives. BT_WRONG_STATE is the reason before initialisation and
 * while the stack restarts, BT_DISABLED after a restart that took too long.
 *
 * Records are checked on the way in, those to be filled too, so zero them first. A mode, class or UUID that the library
 * does not know fails the whole call. The oldest models have one port, and ignore the port's name. */
#ifndef RADIOHAL_H_
#define RADIOHAL_H_

#include "bttypes.h"

enum { BT_UNSUPPORTED = -6 /* the model lacks the function */, BT_ERROR = 1024 };

/* The ports, in any letter case. */
#define BTPORT_SERIAL u"BTPORT_SERIAL"
#define BTPORT_DIALUP u"BTPORT_DIALUP"
#define BTPORT_LAN u"BTPORT_LAN"
#define BTPORT_PAN u"BTPORT_PAN"
#define BTPORT_OBEX u"BTPORT_OBEX"
#define BTPORT_HSAG u"BTPORT_HSAG"

/* A remote device: 256 bytes. */
typedef struct BtDeviceRecord {
  int32_t status;  /* this record's own result */
  uint32_t handle; /* only on the oldest models; otherwise 0 */
  char16_t name[BT_NAME_SIZE];
  char16_t address[BT_ADDRESS_SIZE];
  int32_t major_class;
  int32_t minor_class;
  int32_t service_class;
  int32_t profile_count;
  uint16_t profiles[BT_MAX_PROFILES];
} BtDeviceRecord;

typedef _btlocalinfo BtLocalRecord;

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Life cycle ---- */

/* Powers the radio, blanks the fixed PIN, selects the ports' default devices and applies the stored local settings.
 * It takes a second. BT_WRONG_STATE: it was done already. BT_OTHER_INSTANCE: another process, or the stack's
 * manager, has the radio. */
int32_t BTInitialize(void);

/* Closes the serial port, restores the fixed PIN and turns the radio off. It waits up to ten seconds for a restart
 * of the stack. After a failure a further call goes on from there. */
int32_t BTDeInitialize(void);

/* A BtLibraryStatus. It works in every state. */
int32_t BTGetLibraryStatus(int32_t* status);

/* The BtConnection bits. */
int32_t BTGetConnectionStatus(int32_t* status);

/* Waits for up to ten seconds until the library is ready. */
int32_t BTWaitForBtReady(void);

/* Returns the reason of the last failure; a success leaves it. It reports only the codes that every generation of
 * the terminal has: BT_NOT_SELECTED reads as BT_FAILED, and each BT_PORT code as 0xC00000. */
int32_t BTGetLastError(void);

/* ---- The local radio ---- */

/* Read and change name, mode, class and security. The address cannot be set. */
int32_t BTGetLocalInfo(BtLocalRecord* info);
int32_t BTSetLocalInfo(const BtLocalRecord* info);

/* Stores the present settings, for every later initialisation to apply. */
int32_t BTRegisterLocalInfo(void);

/* Whether the radio may wake the terminal: 0 or 1. */
int32_t BTGetWakeOnStatus(int32_t* enabled);
int32_t BTSetWakeOnStatus(int32_t enabled);

/* The page-scan repetition mode, and the scan type: 1 interlaced, 0 standard. */
int32_t BTGetConnectionParameter(int32_t* mode, int32_t* scan_type);
int32_t BTSetConnectionParameter(int32_t mode, int32_t scan_type);

/* Frequency hopping: a BtAfhStatus, and for BT_AFH_HOST_MAP a map of BT_AFH_MAP_SIZE bytes (which may be null when
 * reading). Byte 0 holds channels 72 to 78 and byte 9 channels 0 to 7; at least 20 must be set. */
int32_t BTGetAFHStatus(int32_t* status, uint8_t* map);
int32_t BTSetAFHStatus(int32_t status, const uint8_t* map);

/* ---- Discovery and bonding ---- */

/* Looks for devices for the given time and counts them. */
int32_t BTInquiry(int32_t* count, int32_t duration_ms);

/* Fills `count` records from the last inquiry, each with a status of its own. A device whose name cannot be read is
 * named by its address. BT_NO_INQUIRY: there has been none. Only the oldest models use `handles`, one for each
 * record; elsewhere it may be null. */
int32_t BTGetDeviceInfo(BtDeviceRecord* records, uint32_t count, const uint32_t* handles);

/* Asks the device with that address for its name and class. */
int32_t BTGetDeviceName(BtDeviceRecord* record, const char16_t* address);

/* Only on the oldest models: the handle of the device that `key` names. */
int32_t BTGetDeviceHandle(uint32_t* handle, const char16_t* key);

/* Asks the device with the record's address for its profiles. */
int32_t BTGetServiceInfo(BtDeviceRecord* record);

/* Sets the PIN for pairing: up to 16 ASCII characters; null or empty for none. */
int32_t BTSetPassKey(const char16_t* pin);

/* Bonds anew with the device, or for a null record with the port's default device. */
int32_t BTTrustDevice(BtDeviceRecord* record, const char16_t* port);

/* ---- The device store ---- */

/* Adds the device, or updates the one whose address is spelt the same. */
int32_t BTRegisterDeviceInfo(BtDeviceRecord* record);

/* Finds the device with the address `key`, or those whose names begin with it, or for null all. `count` is the
 * array's capacity, and then the number found. Null records only count. BT_STORE_EMPTY: no device is stored. */
int32_t BTSearchDeviceInfo(BtDeviceRecord* records, uint32_t* count, const char16_t* key);

/* Removes the device and every default that names it. BT_NOT_STORED: there is no such device. */
int32_t BTDeleteDeviceInfo(BtDeviceRecord* record);

/* Reads the port's default device. BT_STORE_EMPTY: it has none. */
int32_t BTGetDefaultDeviceInfo(BtDeviceRecord* record, const char16_t* port);

/* Makes a stored device the port's default from the next initialisation on; null clears it. Except for PAN the
 * device is asked for its channel. */
int32_t BTSetDefaultDevice(BtDeviceRecord* record, const char16_t* port);

/* Binds the device, or for null the default device, to the port until the next initialisation. */
int32_t BTSelectDevice(BtDeviceRecord* record, const char16_t* port);

/* ---- Serial ---- */

/* Opens the port of a BtSerialType. BT_SERIAL_CLIENT calls the selected device (BT_NOT_SELECTED without one);
 * BT_SERIAL_SHARED waits for a device to call. The other failures are the BT_PORT codes. */
int32_t BTConnectSerial(int32_t type, uint32_t timeout_ms, uint32_t read_timeout_ms);
int32_t BTDisconnectSerial(void);

/* Move bytes, and put out how many. A read ends early, as a success, at its time-out. */
int32_t BTSendSerialData(const void* data, uint32_t size, uint32_t* written);
int32_t BTReceiveSerialData(void* data, uint32_t size, uint32_t* read);

/* ---- PAN ---- */

/* Whether PAN is enabled: 0 or 1. */
int32_t BTGetPANStatus(int32_t* enabled);
int32_t BTSetPANStatus(int32_t enabled);

/* Connects to the selected access point: BT_NOT_SELECTED, BT_TIMED_OUT or a BT_PAN code. */
int32_t BTConnectPAN(uint32_t timeout_ms);
int32_t BTDisconnectPAN(void);

/* ---- Headset ---- */

/* Starts to connect to the selected headset and returns at once; the connection status shows the outcome. */
int32_t BTConnectHeadset(void);
int32_t BTDisconnectHeadset(void);

/* 1: sound goes through the headset, 0: it does not. BT_FAILED: no headset is connected. */
int32_t BTGetSoundPath(int32_t* path);
int32_t BTSetSoundPath(int32_t path);

/* Each gain is 0 to 15. BT_FAILED: no headset is connected. */
int32_t BTGetHeadsetGain(int32_t* speaker, int32_t* microphone);
int32_t BTSetHeadsetGain(int32_t speaker, int32_t microphone);

/* Whether headsets may connect by themselves: 0 or 1. */
int32_t BTGetHeadsetServerStatus(int32_t* running);
int32_t BTSetHeadsetServerStatus(int32_t running);

/* ---- OBEX. With the setting "NoObex" these give BT_OBEX_OFF. ---- */

/* The inbox: an absolute path of up to 260 characters. `capacity` counts characters, the NUL included. Received
 * files go to a new inbox from the next initialisation on. */
int32_t BTGetOBEXFolder(char16_t* folder, uint32_t capacity);
int32_t BTSetOBEXFolder(const char16_t* folder);

/* Sends a file to the selected device and waits for the end. A relative name is in the inbox. `type` is 1, 3, 5, 6
 * or 255. BT_FAILED: there is no such file. */
int32_t BTSendOBEXFile(const char16_t* file, int32_t type);

#ifdef __cplusplus
}
#endif

#endif /* RADIOHAL_H_ */
