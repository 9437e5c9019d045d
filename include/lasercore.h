/* LaserCore.dll: the laser barcode reader of the newer models. It has the functions of obr.h and these.
 * Applications reach it through ScanHal.dll. */
#ifndef LASERCORE_H_
#define LASERCORE_H_

#include "obr.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { OBR_CALIBRATION_SIZE = 48, OBR_TEST_SCAN_SIZE = 4216 };

/* ---- Taking reads, with or without a session ---- */

/* How many bytes and reads are waiting. */
int32_t OBRGetStat(int32_t* bytes, int32_t* reads);

/* ---- The settings file, "\FlashDisk\System Settings\OBRDRV.ini" ---- */

/* The same with the caller's image: an OBROptionBlock, followed by an OBRCustomiseBlock if `size` has room for it.
 * Keys that the file lacks keep the image's values; without a file it receives the built-in ones. OBR_BAD_ARGUMENT:
 * `size` is too small. */
int32_t OBRSettingDataToConfigFile(const void* image, uint32_t size);
int32_t OBRConfigFileToSettingData(void* image, uint32_t size);
/* The same with the options alone, which reading changes only when it returns 0. */
int32_t OBRTableToConfigFile(const OBROptionBlock* options);
int32_t OBRConfigFileToTable(OBROptionBlock* options);

/* ---- Single options ---- */

/* Fields of OBROptionBlock, under the rules of those in obr.h. */
/* filter. */
int32_t OBRGetFilterFunction(int32_t* value);
int32_t OBRSetFilterFunction(int32_t value);
/* swing. */
int32_t OBRGetSwing(int32_t* value);
int32_t OBRSetSwing(int32_t value);

/* ---- The decoder's record of one symbology ---- */

/* OBR_CUSTOMISE_RECORD_SIZE bytes of the working OBRCustomiseBlock. A setter gives OBR_SESSION_OPEN during a
 * session. */
int32_t OBRGetCode39Customise(uint8_t* record);
int32_t OBRSetCode39Customise(const uint8_t* record);
int32_t OBRGetNW7Customise(uint8_t* record);
int32_t OBRSetNW7Customise(const uint8_t* record);
int32_t OBRGetAddonCustomise(uint8_t* record);
int32_t OBRSetAddonCustomise(const uint8_t* record);
int32_t OBRGetWPCCustomise(uint8_t* record);
int32_t OBRSetWPCCustomise(const uint8_t* record);
int32_t OBRGetUPCECustomise(uint8_t* record);
int32_t OBRSetUPCECustomise(const uint8_t* record);
int32_t OBRGetIDFCustomise(uint8_t* record);
int32_t OBRSetIDFCustomise(const uint8_t* record);
int32_t OBRGetITFCustomise(uint8_t* record);
int32_t OBRSetITFCustomise(const uint8_t* record);
int32_t OBRGetCode93Customise(uint8_t* record);
int32_t OBRSetCode93Customise(const uint8_t* record);
int32_t OBRGetCode128Customise(uint8_t* record);
int32_t OBRSetCode128Customise(const uint8_t* record);
int32_t OBRGetMSICustomise(uint8_t* record);
int32_t OBRSetMSICustomise(const uint8_t* record);
int32_t OBRGetIATACustomise(uint8_t* record);
int32_t OBRSetIATACustomise(const uint8_t* record);
int32_t OBRGetRSS14Customise(uint8_t* record);
int32_t OBRSetRSS14Customise(const uint8_t* record);
int32_t OBRGetRSSLimitedCustomise(uint8_t* record);
int32_t OBRSetRSSLimitedCustomise(const uint8_t* record);
int32_t OBRGetRSSExpandedCustomise(uint8_t* record);
int32_t OBRSetRSSExpandedCustomise(const uint8_t* record);

/* ---- Maintenance ---- */

/* Has the driver write its log. This and the scan test mode work with or without a session. */
int32_t OBRIntLogRequest(void);
int32_t OBRSetScanTestMode(int32_t mode);
int32_t OBRGetScanTestMode(int32_t* mode);
/* OBR_CALIBRATION_SIZE bytes. This and the next three give OBR_DRIVER_ERROR without a session. */
int32_t OBRGetCalibration(uint8_t* data);
int32_t OBRLaserOn(void);
int32_t OBRLaserOff(void);
/* Fills 4 + OBR_TEST_SCAN_SIZE * count bytes. OBR_BAD_ARGUMENT: the count is negative or too large. */
int32_t OBRScanTest(int32_t count, void* samples);
/* The driver's own customise block. These and all that follow give OBR_NO_SESSION without one. */
int32_t OBRSetCustomise(const void* block, uint32_t size);
int32_t OBRGetCustomise(void* block, uint32_t size);
/* The five parameters of the swing. */
int32_t OBRSetSwingParameter(int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5);
int32_t OBRGetSwingParameter(int32_t* p1, int32_t* p2, int32_t* p3, int32_t* p4, int32_t* p5);
/* The driver's margin check and read-twice mode. */
int32_t OBRSetMarginCheckControl(uint8_t control);
int32_t OBRGetMarginCheckControl(uint8_t* control);
int32_t OBRSetReadTwiceMode(int32_t mode);
int32_t OBRGetReadTwiceMode(int32_t* mode);
/* Decodes the 32-bit samples from `start` to `end` into up to OBR_DATA_SIZE bytes. OBR_BAD_ARGUMENT: there are more
 * than 1024, or `end` lies before `start`. */
int32_t OBRDecode(const void* start, const void* end, uint8_t* data, int16_t* length);

#ifdef __cplusplus
}
#endif

#endif /* LASERCORE_H_ */
