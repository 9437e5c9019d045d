/* PairKit.dll: Bluetooth over the RXBT stack kit. Applications reach it through RadioHal.dll.
 *
 * One thread of one process drives it. Every function returns BT_OK or a BtCode: BT_WRONG_STATE before initialisation
 * and while the stack restarts, BT_DISABLED after a restart that took too long, BT_BAD_ARGUMENT for a null pointer or a
 * value out of range. A port is "COM6", "BTP1", "BTP2", "PAN1", "OBEX" or "HSAG". */
#ifndef PAIRKIT_H_
#define PAIRKIT_H_

#include "bttypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Life cycle ---- */

/* Powers the radio, blanks the fixed PIN, selects the ports' default devices and applies the stored local settings.
 * It takes a second. BT_WRONG_STATE: it was done already. BT_OTHER_INSTANCE: another process, or the stack's
 * manager, has the radio. */
int32_t PairKit_Initialize(void);

/* Closes the serial port, restores the fixed PIN and turns the radio off. It waits up to ten seconds for a restart
 * of the stack. After a failure a further call goes on from there. */
int32_t PairKit_DeInitialize(void);

/* A BtLibraryStatus. It works in every state. */
int32_t PairKit_GetLibraryStatus(int32_t* status);

/* The BtConnection bits. */
int32_t PairKit_GetConnectionStatus(int32_t* status);

/* ---- The local radio ---- */

/* Read and change name, mode, class and security. The address cannot be set. */
int32_t PairKit_GetLocalInfo(_btlocalinfo* info);
int32_t PairKit_SetLocalInfo(const _btlocalinfo* info);

/* Stores the present settings, for every later initialisation to apply. */
int32_t PairKit_RegisterLocalInfo(void);

/* Whether the radio may wake the terminal: 0 or 1. */
int32_t PairKit_GetWakeOnStatus(int32_t* enabled);
int32_t PairKit_SetWakeOnStatus(int32_t enabled);

/* The page-scan repetition mode, and the scan type: 1 interlaced, 0 standard. */
int32_t PairKit_GetConnectionParameter(int32_t* mode, int32_t* scan_type);
int32_t PairKit_SetConnectionParameter(int32_t mode, int32_t scan_type);

/* Frequency hopping: a BtAfhStatus, and for BT_AFH_HOST_MAP a map of BT_AFH_MAP_SIZE bytes (which may be null when
 * reading). Byte 0 holds channels 72 to 78 and byte 9 channels 0 to 7; at least 20 must be set. */
int32_t PairKit_GetAFHStatus(int32_t* status, uint8_t* map);
int32_t PairKit_SetAFHStatus(int32_t status, const uint8_t* map);

/* ---- Discovery and bonding ---- */

/* Looks for devices for the given time and counts them. */
int32_t PairKit_Inquiry(int32_t* count, int32_t duration_ms);

/* Fills `count` records from the last inquiry, each with a status of its own. A device whose name cannot be read is
 * named by its address. BT_NO_INQUIRY: there has been none. */
int32_t PairKit_GetDeviceInfo(_btdeviceinfo* records, uint32_t count);

/* Asks the device with that address for its name and class. */
int32_t PairKit_GetDeviceName(_btdeviceinfo* record, const char16_t* address);

/* Asks the device with the record's address for its profiles. */
int32_t PairKit_GetServiceInfo(_btdeviceinfo* record);

/* Sets the PIN for pairing: up to 16 ASCII characters; null or empty for none. */
int32_t PairKit_SetPassKey(const char16_t* pin);

/* Bonds anew with the device, or for a null record with the port's default device. */
int32_t PairKit_TrustDevice(const _btdeviceinfo* record, const char16_t* port);

/* ---- The device store ---- */

/* Adds the device, or updates the one whose address is spelt the same. */
int32_t PairKit_RegisterDeviceInfo(const _btdeviceinfo* record);

/* Finds the device with the address `key`, or those whose names begin with it, or for null all. `count` is the
 * array's capacity, and then the number found. Null records only count. BT_STORE_EMPTY: no device is stored. */
int32_t PairKit_SearchDeviceInfo(_btdeviceinfo* records, uint32_t* count, const char16_t* key);

/* Removes the device and every default that names it. BT_NOT_STORED: there is no such device. */
int32_t PairKit_DeleteDeviceInfo(const _btdeviceinfo* record);

/* Reads the port's default device. BT_STORE_EMPTY: it has none. */
int32_t PairKit_GetDefaultDeviceInfo(_btdeviceinfo* record, const char16_t* port);

/* Makes a stored device the port's default from the next initialisation on; null clears it. Except for PAN the
 * device is asked for its channel. */
int32_t PairKit_SetDefaultDevice(const _btdeviceinfo* record, const char16_t* port);

/* Binds the device, or for null the default device, to the port until the next initialisation. */
int32_t PairKit_SelectDevice(const _btdeviceinfo* record, const char16_t* port);

/* ---- Serial ---- */

/* Opens the port of a BtSerialType. BT_SERIAL_CLIENT calls the selected device (BT_NOT_SELECTED without one);
 * BT_SERIAL_SHARED waits for a device to call. The other failures are the BT_PORT codes. */
int32_t PairKit_ConnectSerial(int32_t type, uint32_t timeout_ms, uint32_t read_timeout_ms);
int32_t PairKit_DisconnectSerial(void);

/* Move bytes, and put out how many. A read ends early, as a success, at its time-out. */
int32_t PairKit_SendSerialData(const void* data, uint32_t size, uint32_t* written);
int32_t PairKit_ReceiveSerialData(void* data, uint32_t size, uint32_t* read);

/* ---- PAN ---- */

/* Whether PAN is enabled: 0 or 1. */
int32_t PairKit_GetPANStatus(int32_t* enabled);
int32_t PairKit_SetPANStatus(int32_t enabled);

/* Connects to the selected access point: BT_NOT_SELECTED, BT_TIMED_OUT or a BT_PAN code. */
int32_t PairKit_ConnectPAN(uint32_t timeout_ms);
int32_t PairKit_DisconnectPAN(void);

/* ---- Headset ---- */

/* Starts to connect to the selected headset and returns at once; the connection status shows the outcome. */
int32_t PairKit_ConnectHeadset(void);
int32_t PairKit_DisconnectHeadset(void);

/* 1: sound goes through the headset, 0: it does not. BT_FAILED: no headset is connected. */
int32_t PairKit_GetSoundPath(int32_t* path);
int32_t PairKit_SetSoundPath(int32_t path);

/* Each gain is 0 to 15. BT_FAILED: no headset is connected. */
int32_t PairKit_GetHeadsetGain(int32_t* speaker, int32_t* microphone);
int32_t PairKit_SetHeadsetGain(int32_t speaker, int32_t microphone);

/* Whether headsets may connect by themselves: 0 or 1. */
int32_t PairKit_GetHeadsetServerStatus(int32_t* running);
int32_t PairKit_SetHeadsetServerStatus(int32_t running);

/* ---- OBEX. With the setting "NoObex" these give BT_OBEX_OFF. ---- */

/* The inbox: an absolute path of up to 260 characters. `capacity` counts characters, the NUL included. Received
 * files go to a new inbox from the next initialisation on. */
int32_t PairKit_GetOBEXFolder(char16_t* folder, uint32_t capacity);
int32_t PairKit_SetOBEXFolder(const char16_t* folder);

/* Sends a file to the selected device and waits for the end. A relative name is in the inbox. `type` is 1, 3, 5, 6
 * or 255. BT_FAILED: there is no such file. */
int32_t PairKit_SendOBEXFile(const char16_t* file, int32_t type);

#ifdef __cplusplus
}
#endif

#endif /* PAIRKIT_H_ */
