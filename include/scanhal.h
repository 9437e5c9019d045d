/* ScanHal.dll: the laser barcode reader on any model, and the library that applications link. It has the functions
 * of obr.h and these. On a model without a laser all give OBR_NOT_SUPPORTED. */
#ifndef SCANHAL_H_
#define SCANHAL_H_

#include "obr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Taking reads, with or without a session ---- */

/* How many bytes and reads are waiting. */
int32_t OBRGetStatus(int32_t* bytes, int32_t* reads);

/* ---- The options as a whole ---- */

/* Makes the model's factory settings the working ones. OBR_SESSION_OPEN. */
int32_t OBRSetDefaultSymbologyEx(void);

/* ---- Single options ---- */

/* Fields of OBROptionBlock, under the rules of those in obr.h. */
/* filter. */
int32_t OBRGetFilter(int32_t* value);
int32_t OBRSetFilter(int32_t value);
/* swing. [not on the old models] */
int32_t OBRGetSwingAngle(int32_t* value);
int32_t OBRSetSwingAngle(int32_t value);

/* ---- Maintenance ---- */

/* Has the driver write its log, with or without a session. */
int32_t OBRSaveLogFile(void);

/* ---- For later reader libraries of the QM063 and the QM047; with LaserCore they give OBR_NOT_SUPPORTED ---- */

/* The arguments reach that library as they are. */
int32_t OBRGetScannerInfo(void* info);
int32_t OBRSetNW7OptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                          int32_t output_check);
int32_t OBRGetAvailableOptions(OBROptionBlock* options, int32_t first, int32_t second);
int32_t OBRSaveConfigFileEx(const OBROptionBlock* options, int32_t argument);
int32_t OBRLoadConfigFileEx(OBROptionBlock* options, int32_t argument);

#ifdef __cplusplus
}
#endif

#endif /* SCANHAL_H_ */
